// The side menu: the level bar, its buttons and the photo of the house.
#include "HouseFixture.h"
#include "House/CatGameUILayer.h"
#include "Journal/CollectionPage.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/RenderTexture.h"
#include "eng/Sprite.h"
#include "GameData/TaskInfo.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Widget.h"
#include "support/StageQueries.h"

namespace housetest {
namespace {

// Opens the whole house and works the side menu inside it, mostly by handing finished touches to
// the menu's click handler. Results are read from the widgets by name, from the flash layers under
// the menu's UI layer and from the photos the menu keeps. Stored values such as the level have to
// be written before openHouse, while the logo and the capture callbacks are set on the menu
// afterwards. A photo is ready only after the flash has run and the composites are finished.
class CatGameUILayerTest : public HouseTest {
protected:
    CatGameUILayer* menu() const { return testsupport::findOnStage<CatGameUILayer>(house.get()); }
    eng::ui::LoadingBar* levelBar() const {
        return dynamic_cast<eng::ui::LoadingBar*>(menu()->findByName("class_progress"));
    }
    // Goes straight to the handler, so neither the button's place nor its visibility matters. A
    // failed ASSERT here leaves only this helper, and the calling test runs on.
    void click(const char* name) {
        auto* button = dynamic_cast<eng::ui::Widget*>(menu()->findByName(name));
        ASSERT_TRUE(button) << name;
        menu()->onButtonClick(button, eng::ui::Widget::TouchEventType::ENDED);
    }
    // Each colour layer directly under the UI layer adds 1, any other child adds 0.
    int flashes() const {
        int count = 0;
        for (eng::Node* child : menu()->getUILayer()->getChildren()) count += dynamic_cast<eng::LayerColor*>(child) != nullptr;
        return count;
    }
};

// The share is exp / target * 100, so 30 of 100 gives 30. With no experience the level decides:
// above 0 the cat has just risen and the bar goes to 100, at level 0 it stays at 0. A target of
// zero or below takes that same path, whatever the experience.
TEST_F(CatGameUILayerTest, LevelBarTargetIsTheShareOfTheNextLevelOrFullRightAfterARise) {
    struct Case {
        float exp;
        int target, level;
        float percent;
    };
    const Case kCases[] = {
        {30, 100, 1, 30}, {0, 100, 2, 100}, {0, 100, 0, 0},
        // No target (the top row, or no table): no division, the rule on the level decides.
        {50, 0, 1, 100}, {50, 0, 0, 0}, {50, -5, 0, 0},
    };
    for (const Case& c : kCases)
        EXPECT_FLOAT_EQ(CatGameUILayer::levelBarTarget(c.exp, c.target, c.level), c.percent)
            << c.exp << "/" << c.target << " at level " << c.level;
}

TEST_F(CatGameUILayerTest, RightAfterALevelUpTheBarFillsInASecondAndEmptiesInTheNext) {
    // Written before the house opens; the ASSERT below confirms that the attribute manager took
    // the level up.
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 2);
    openHouse();
    ASSERT_EQ(RoleAttributeManager::getInstance()->getCurrentLevel(), 2);
    // Filling takes one second, so half of it shows about 50. The tolerance of 2 allows for the
    // time being cut into frames.
    runFor(0.5);
    EXPECT_NEAR(levelBar()->getPercent(), 50, 2);
    runFor(0.5);
    EXPECT_NEAR(levelBar()->getPercent(), 100, 2);
    // Brings the total to 2.05 s, just beyond the second that empties the bar, so the value must
    // be exactly 0.
    runFor(1.05);
    EXPECT_FLOAT_EQ(levelBar()->getPercent(), 0);
}

TEST_F(CatGameUILayerTest, ALevelZeroCatWithoutExperienceKeepsAnEmptyBar) {
    eng::UserDefault::getInstance()->setIntegerForKey("KEY_CURRENT_LEVEL", 0);
    openHouse();
    // One second is when the bar of a cat that has just risen stands full, so an empty bar here
    // shows that no fill was started.
    runFor(1);
    EXPECT_FLOAT_EQ(levelBar()->getPercent(), 0);
}

TEST_F(CatGameUILayerTest, EveryClickGoesOnToTheHouseAfterTheMenu) {
    openHouse();
    auto* more = menu()->findByName("btn_moregame");
    EXPECT_FALSE(more->isVisible()) << "no more-games page without the remote switch";
    // The house acts on the names it knows, whoever sent them.
    auto* button = dynamic_cast<eng::ui::Widget*>(house->findByName("btn_hunger"));
    // The hunger button belongs to the house, yet it is given to the menu's handler. Arriving in
    // the dining room proves that the menu passes on a click it has no use for itself.
    menu()->onButtonClick(button, eng::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(house->getCurrentSceneType(), broloFramework::SceneType_DiningRoom);
}

TEST_F(CatGameUILayerTest, DiaryButtonOpensTheCollectionBook) {
    openHouse();
    click("btn_diary");
    // Searched from the running scene, so the check does not depend on which layer the book is
    // attached to.
    EXPECT_TRUE(eng::Director::getInstance()->getRunningScene()->findByName(CollectionPage::kNodeName));
}

TEST_F(CatGameUILayerTest, PhotosDifferOnlyByTheLogoAndOneCaptureRunsAtATime) {
    openHouse();
    eng::RefPtr<eng::Sprite> logo(eng::Sprite::create());
    // The sprite has no picture, so it is given a size of 40 by 20 to take up room in the photo.
    logo->setTextureRect(eng::Rect(0, 0, 40, 20));
    menu()->setLogo(logo.get());
    int before = 0, after = 0;
    menu()->setBeforeCapture([&] { ++before; });
    menu()->setAfterCapture([&] { ++after; });
    click("btn_photos");
    // Comes with no frame in between, while the first flash is still up. The callback counts of 1
    // below also show that this tap was dropped and not queued.
    click("btn_photos");
    EXPECT_EQ(flashes(), 1) << "a tap during the flash starts no second photo";
    runFor(0.4);
    EXPECT_EQ(flashes(), 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // Must come before the checks below: the end of the flash does not yet mean that the photos
    // exist.
    eng::RenderTexture::finishComposites();  // the photos are composited off the frame
    EXPECT_FALSE(menu()->isCapturing());
    ASSERT_TRUE(menu()->getPhoto() && menu()->getPhotoWithLogo());
    EXPECT_NE(menu()->getPhoto(), menu()->getPhotoWithLogo());
    // Equal widths show that the logo is laid over the picture and does not widen it.
    EXPECT_EQ(menu()->getPhoto()->getWidth(), menu()->getPhotoWithLogo()->getWidth());
}

TEST_F(CatGameUILayerTest, WithoutALogoBothPhotosAreOne) {
    openHouse();
    menu()->setLogo(nullptr);
    click("btn_photos");
    runFor(0.4);
    eng::RenderTexture::finishComposites();
    ASSERT_TRUE(menu()->getPhoto());
    // Without a logo both getters give the same image object, not two equal copies.
    EXPECT_EQ(menu()->getPhoto(), menu()->getPhotoWithLogo());
}

}  // namespace
}  // namespace housetest

namespace housetest {
namespace {

TEST_F(CatGameUILayerTest, TaskBadgeCountsTodaysFinishedTasksAndMarksAllFive) {
    openHouse();
    std::vector<TaskInfo*> today = TaskManager::getInstance()->getTodoList();
    // The loop indexes up to today[4] and expects "/5" in the text, so any other number of tasks
    // has to stop the test here.
    ASSERT_EQ(today.size(), 5u);
    for (size_t finished = 4; finished <= 5; ++finished) {
        // The second round marks the first four tasks again. They still count once each, so the
        // text reads 5/5.
        for (size_t i = 0; i < finished; ++i) TaskManager::getInstance()->setTaskFinishedWithTaskID(today[i]->get_id(), true);
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(menu()->findByName("Text_1"))->getString(), std::to_string(finished) + "/5");
        // The mark stays hidden at 4 of 5 and shows only when the last task is done.
        EXPECT_EQ(menu()->findByName("btn_task_c")->isVisible(), finished == 5);
    }
}

}  // namespace
}  // namespace housetest
