/*
 * Puts the cat's info card on a running stage and checks it against the stored state: level and
 * experience texts, the bar, the idle loop, the name, the preview's skin and the closing. A test
 * sets up user defaults or managers first, opens the card with open(), and then reads named
 * widgets, the texture cache, the log and the played sounds. The order matters, because the card
 * is compared with what was stored before it was shown. Cards, managers and the stage are shared
 * within a test, so a second card needs the first one removed.
 */
#include <string>
#include <vector>

#include "CareFixture.h"
#include "Care/CatInfoLayer.h"
#include "Care/NameChangeLayer.h"
#include "Care/SkinChooseScene.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace {

class CatInfoLayerTest : public caretest::CareTest {
protected:
    // Stored before the cat's attributes are first read.
    static void seedCat(int level, float exp) {
        setStored("KEY_CURRENT_LEVEL", level);
        // setStored has flushed the level already; the float is written directly and needs the
        // flush that follows it.
        eng::UserDefault::getInstance()->setFloatForKey("KEY_EXP_VALUE", exp);
        eng::UserDefault::getInstance()->flush();
    }
    static CatInfoLayer* open() {
        CatInfoLayer::show();
        tick();
        // Null when no card came up, so callers check the result before using it.
        auto shown = onStage<CatInfoLayer>();
        return shown.empty() ? nullptr : shown.back();
    }
    static std::string text(const std::string& name) {
        // A missing label gives a text that no expectation contains, so the comparison fails
        // instead of crashing.
        auto* label = find<eng::ui::Text*>(name);
        return label ? label->getString() : "(none)";
    }
    static std::string idleOf(eng::SkeletonAnimation* preview) {
        // Track 0 carries the idle loop; without a preview, an entry or an animation the name is
        // empty.
        const auto* entry = preview ? preview->getCurrent(0) : nullptr;
        return entry && entry->animation ? entry->animation->name : std::string();
    }
    static bool skinLoaded(int catId) {
        // One picture stands for the whole skin: id 10102 looks for content/skin/10102/body_1.png
        // in the cache.
        const std::string path = "content/skin/" + std::to_string(catId) + "/body_1.png";
        return eng::Director::getInstance()->getTextureCache()->getTextureForKey(path) != nullptr;
    }
};

struct LevelCase {
    int level;
    // The fraction is dropped before both text and bar: 37.9 of 100 reads "37/100" and fills 37,
    // not 37.9. Past the target the text keeps the excess, "900/780", while the bar stops at 100.
    float exp;
    const char* expText;
    float percent;
    const char* idle;
};
// Targets from the shipped level table: level 3 needs 100, level 1 nothing (an empty bar), and the top
// level keeps its own target, which the experience may pass.
const LevelCase kLevelCases[] = {
    {0, 0, "0/0", 0, "1cat_idle"},
    {2, 37.9f, "37/100", 37, "1cat_idle"},
    {9, 0, "0/380", 0, "1cat_idle"},
    {10, 0, "0/420", 0, "2cat_idle"},
    {20, 900, "900/780", 100, "3cat_idle"},
};

class CatInfoLevelTest : public CatInfoLayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(CatInfoLevelTest, TextsBarAndStageFollowTheCat) {
    const LevelCase& c = GetParam();
    seedCat(c.level, c.exp);
    CatInfoLayer* card = open();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text("level_number"), std::to_string(c.level));
    EXPECT_EQ(text("exp_number"), c.expText);
    auto* bar = find<eng::ui::LoadingBar*>("class_plan");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), c.percent);
    // The search starts at the card, so a skeleton elsewhere on the stage is not mistaken for the
    // preview.
    EXPECT_EQ(idleOf(testsupport::findOnStage<eng::SkeletonAnimation>(card)), c.idle);
}

INSTANTIATE_TEST_SUITE_P(Levels, CatInfoLevelTest, ::testing::ValuesIn(kLevelCases));

TEST_F(CatInfoLayerTest, TheGivenNameWinsOverTheLooksName) {
    CatInfo* look = CatInfoManager::getInstance()->getCurrentCatInfo();
    ASSERT_NE(look, nullptr);
    CatInfoLayer* card = open();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text("name_txt"), look->get_name());
    EXPECT_EQ(text("description_txt"), look->get_description());
    // The old card has to leave, or the name lookup below could find its label instead of the new
    // one's.
    card->removeFromParent();

    RoleAttributeManager::getInstance()->setCatName("Mimi");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(text("name_txt"), "Mimi");
}

TEST_F(CatInfoLayerTest, RenamingShowsTheNewNameAtOnce) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(tap("btn_edit"));
    tick();
    auto naming = onStage<NameChangeLayer>();
    ASSERT_EQ(naming.size(), 1u);
    EXPECT_TRUE(find<eng::Node*>("btn_close")->isVisible());
    testsupport::findOnStage<eng::ui::EditBox>(naming[0])->setText("Tom");
    ASSERT_TRUE(tap("btn_exchange"));
    // No tick comes between the tap and this check, so the label has to change while the tap is
    // handled; the second that follows is for the naming layer to leave.
    EXPECT_EQ(text("name_txt"), "Tom");
    runFor(1);
    EXPECT_TRUE(onStage<NameChangeLayer>().empty());
    EXPECT_EQ(onStage<CatInfoLayer>().size(), 1u);
}

TEST_F(CatInfoLayerTest, ThePreviewWearsTheChosenLookOnEveryEntry) {
    CatInfoManager::getInstance()->setCurrentSeletCatID(10102);
    // Emptied here so that a missing animation in the log can come only from opening this card.
    eng::clearLog();
    CatInfoLayer* card = open();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(skinLoaded(10102));
    EXPECT_FALSE(eng::logContains("animation not found")) << "the preview's loops are on the skeleton";
    EXPECT_FLOAT_EQ(testsupport::findOnStage<eng::SkeletonAnimation>(card)->findSlot("bowl_1")->color.a, 0.0f);
    EXPECT_FLOAT_EQ(testsupport::findOnStage<eng::SkeletonAnimation>(card)->findSlot("toy_2_1")->color.a, 0.0f);
    EXPECT_FLOAT_EQ(testsupport::findOnStage<eng::SkeletonAnimation>(card)->getScale(), 0.4f);

    // The skin scene goes over the house; the card greets the look chosen there when it comes back.
    eng::Scene* house = scene();
    // Reading the sounds also empties the list, which leaves the button's click as the single
    // entry below.
    effects();
    ASSERT_TRUE(tap("btn_skin"));
    tick();
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/bt_common.mp3"});
    ASSERT_NE(scene(), house);
    EXPECT_FALSE(onStage<SkinChooseScene>().empty());
    CatInfoManager::getInstance()->setCurrentSeletCatID(10104);
    // The new look is not loaded while the card is covered, so finding it after popScene shows
    // that the return loaded it.
    EXPECT_FALSE(skinLoaded(10104));
    eng::Director::getInstance()->popScene();
    tick();
    ASSERT_EQ(scene(), house);
    EXPECT_EQ(onStage<CatInfoLayer>().size(), 1u);
    EXPECT_TRUE(skinLoaded(10104));
}

TEST_F(CatInfoLayerTest, TheCardClosesOnceAndKeepsTheBackKey) {
    CatInfoLayer* card = open();
    ASSERT_NE(card, nullptr);
    // The largest 32-bit int, so no sibling can have a higher order.
    EXPECT_EQ(card->getLocalZOrder(), 2147483647);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/bt_pop.mp3"});
    // The card reports the back key as handled but stays open, as the count after a full second
    // shows.
    EXPECT_TRUE(card->onBackKeyDown());
    runFor(1);
    ASSERT_EQ(onStage<CatInfoLayer>().size(), 1u);

    ASSERT_TRUE(tap("btn_close"));
    EXPECT_TRUE(card->isClosing());
    // These taps reach a card that is already closing; the single close sound shows that none of
    // them was acted on.
    tap("btn_close");
    tap("btn_edit");
    tap("btn_skin");
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/close.mp3"});
    runFor(1);
    EXPECT_TRUE(onStage<CatInfoLayer>().empty());
    EXPECT_TRUE(onStage<NameChangeLayer>().empty());
}

}  // namespace
