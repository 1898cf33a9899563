/*
 * Checks the shipped tutorial tables against the code that uses them: they must load, and their
 * drag steps must be the ones the rooms report. The second test plays the level-up table on the
 * real popup, from its start to the tap that closes it.
 */
#include <gtest/gtest.h>

#include "BroloFramework/Utils/CSVParse.h"
#include "GuidanceFixture.h"
#include "Progression/UpgradeLayer.h"
#include "eng/ui/TapHarness.h"

namespace {

class GuidanceTablesTest : public guidetest::GuidanceTest {};

// The dining room reports step 4 and the bathroom steps 6 and 7; those must be the drags.
TEST_F(GuidanceTablesTest, TheShippedTablesReadAndTheRoomsReportsMatchTheFirstRunDrags) {
    for (const char* file : {GuidanceController::kFirstRunTable, GuidanceController::kLevelUpTable,
                             GuidanceController::kOpeningTable}) {
        SCOPED_TRACE(file);
        eng::RefPtr<GuidanceLayer> layer(GuidanceLayer::create(file));
        ASSERT_NE(layer.get(), nullptr);
    }
    eng::RefPtr<broloFramework::CSVParse> table =
        broloFramework::CSVParse::create(GuidanceController::kFirstRunTable, false);
    // The count includes the header, so this table has ten steps and row n is step n.
    ASSERT_EQ(table->getRows(), 11);
    for (int row = 1; row < table->getRows(); ++row) {
        GuidanceCfg cfg;
        cfg.initFromCSV(table.get(), row);
        const bool reported = row == 4 || row == 6 || row == 7;
        EXPECT_EQ(cfg.getEvent() == GuidanceCfg::kEventMove, reported) << "step " << row;
        EXPECT_FALSE(cfg.getDescrition().empty()) << "step " << row;
    }
}

TEST_F(GuidanceTablesTest, TheFirstLevelUpPopupPlaysItsTutorialToTheClose) {
    eng::FileUtils::getInstance()->addSearchPath("csb");
    eng::RefPtr<UpgradeLayer> popup(UpgradeLayer::create(1));
    ASSERT_NE(popup.get(), nullptr);
    scene()->addChild(popup.get(), 100);
    // Nothing here calls startGuidance(); adding the popup to the scene has started its tutorial.
    ASSERT_TRUE(controller()->isProgramGuiding());
    EXPECT_EQ(overlay()->getConfigFile(), GuidanceController::kLevelUpTable);
    runFor(3);
    eng::Node* close = popup->getRootNode()->findByName("btn_close");
    ASSERT_EQ(overlay()->getTargetNode(), close);
    // A single tap has to finish the last step and also press the button, so the popup leaves the
    // scene.
    eng::test::tapNode(close);
    runFor(0.5);
    EXPECT_FALSE(controller()->isProgramGuiding());
    EXPECT_TRUE(storedDone(GuidanceController::kLevelUpTable));
    EXPECT_EQ(popup->getParent(), nullptr);
}

}  // namespace
