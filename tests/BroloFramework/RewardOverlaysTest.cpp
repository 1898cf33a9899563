/*
 * Plays the reward popup, the celebration and the count-down frame by frame and checks what is on
 * screen, in which order, and when the callbacks run. Rewards and celebrations share one slot,
 * GameUtils::_tipNode: a reward that finds it taken waits in a queue, while a celebration that
 * finds a reward there is dropped. The count-down hangs under a node given by the caller and does
 * not use the slot. This state is static, so tests run the Director until the overlays have ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/TextAtlas.h"

namespace {

using overlaytest::OverlayTest;
using eng::Director;

constexpr const char* kCoin = "ui_public/public/award/coin_icon.png";
constexpr const char* kDiamond = "ui_public/public/award/diamond_icon.png";
// Longer than any overlay's "in" animation.
constexpr double kOverlayEnd = 2.0;

class RewardOverlaysTest : public OverlayTest {
protected:
    // The amount the popup on screen shows; empty when none shows.
    static std::string shownLabel() {
        // There are three outcomes: empty for a free slot, the amount for a reward, and "?" for an
        // overlay without the amount label, as a celebration is.
        if (!GameUtils::_tipNode) return "";
        auto* label = GameUtils::findViewByName<eng::ui::TextAtlas*>(GameUtils::_tipNode, "AtlasLabel_1");
        return label ? label->getString() : "?";
    }
    static size_t overlaysOnStage() {
        // Overlays are recognised by their z order, the largest 32-bit int; other children of the
        // scene are not counted.
        size_t count = 0;
        for (eng::Node* child : scene()->getChildren())
            if (child->getLocalZOrder() == 2147483647) ++count;
        return count;
    }
};

TEST_F(RewardOverlaysTest, RewardsAskedInOneFrameShowOneAfterAnotherInOrder) {
    GameUtils::showRewardGetAnimation(kCoin, 5);
    GameUtils::showRewardGetAnimation(kDiamond, 2);
    GameUtils::showRewardGetAnimation(kCoin, 120);
    EXPECT_TRUE(GameUtils::isRewardAnimationShowing);
    // Three were asked for; the first is shown at once and the other two wait.
    EXPECT_EQ(GameUtils::pendingRewardCount(), 2u);
    auto* icon = GameUtils::findViewByName<eng::Sprite*>(GameUtils::_tipNode, "icon");
    ASSERT_NE(icon, nullptr);
    // Every popup on screen, frame by frame, as the player sees them.
    std::vector<std::string> labels{shownLabel()};
    // 480 frames are 8 seconds at 60 a second, enough for three popups that each end within 2.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        Director::getInstance()->tick();
        // Notes changes only. A frame with a free slot between two popups would put an empty entry
        // between their amounts, so the list below also shows that each follows the last without a
        // gap.
        if (shownLabel() != labels.back()) labels.push_back(shownLabel());
        ASSERT_LE(overlaysOnStage(), 1u);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"/5", "/2", "/120", ""}));
    EXPECT_FALSE(GameUtils::isRewardAnimationShowing);
    EXPECT_EQ(overlaysOnStage(), 0u);
    const std::vector<std::string> played = effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/ui/get_coin.mp3"), 3);
}

TEST_F(RewardOverlaysTest, ACelebrationDuringARewardIsDroppedWithItsCallback) {
    int celebrated = 0;
    GameUtils::showRewardGetAnimation(kCoin, 5);
    GameUtils::showCelebrateAnimation(true, [&] { ++celebrated; });
    // Runs for 4 seconds, time enough for a celebration to appear after the reward if it had been
    // queued.
    Director::getInstance()->runFor(kOverlayEnd * 2);
    EXPECT_EQ(celebrated, 0);
    EXPECT_EQ(overlaysOnStage(), 0u);
}

TEST_F(RewardOverlaysTest, ARewardDuringACelebrationWaitsForItsEnd) {
    std::vector<std::string> order;
    // The callback records the label at the moment it runs, which shows what held the slot then.
    GameUtils::showCelebrateAnimation(true, [&] { order.push_back("celebrated:" + shownLabel()); });
    // The flag stands for rewards alone; a celebration holds the slot without setting it.
    EXPECT_FALSE(GameUtils::isRewardAnimationShowing);
    GameUtils::showRewardGetAnimation(kCoin, 9);
    EXPECT_EQ(GameUtils::pendingRewardCount(), 1u);
    EXPECT_EQ(overlaysOnStage(), 1u);
    Director::getInstance()->runFor(kOverlayEnd);
    // The callback ran while the celebration still held the slot; the reward followed at once.
    order.push_back("then:" + shownLabel());
    EXPECT_EQ(order, (std::vector<std::string>{"celebrated:?", "then:/9"}));
    EXPECT_EQ(overlaysOnStage(), 1u);
    Director::getInstance()->runFor(kOverlayEnd);
    EXPECT_EQ(overlaysOnStage(), 0u);
    EXPECT_EQ(GameUtils::_tipNode, nullptr);
}

TEST_F(RewardOverlaysTest, ASceneChangeForgetsThePopupAndTheQueueGoesOn) {
    GameUtils::showRewardGetAnimation(kCoin, 1);
    GameUtils::showRewardGetAnimation(kCoin, 2);
    // Replacing the scene takes the popup with it before its animation has ended. The slot must be
    // cleared, or it would point at a node that is gone, and the queue would wait for an end that
    // does not come.
    runScene();
    EXPECT_EQ(GameUtils::_tipNode, nullptr);
    Director::getInstance()->tick();
    // The waiting reward shows in the new scene without a new request.
    EXPECT_EQ(shownLabel(), "/2");
    EXPECT_EQ(overlaysOnStage(), 1u);
    Director::getInstance()->runFor(kOverlayEnd);
    EXPECT_FALSE(GameUtils::isRewardAnimationShowing);
}

TEST_F(RewardOverlaysTest, CountDownTicksOnItsFrameEventsAndThenStartsTheGame) {
    int started = 0;
    eng::Node* board = eng::Node::create();
    scene()->addChild(board);
    // The count-down is added to the board passed in, not to the running scene.
    GameUtils::showCountDownAnimation(board, [&] { ++started; });
    ASSERT_EQ(board->getChildrenCount(), 1u);
    // Frame 25 is reached after 25 frames.
    Director::getInstance()->runFrames(24);
    EXPECT_TRUE(effects().empty());
    // Two more frames make 26, one past the event, so the first tick must have sounded.
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/timecount.mp3"});
    Director::getInstance()->runFor(3.0);
    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/ui/timecount.mp3", "sounds/ui/timecount.mp3",
                                                   "sounds/ui/game_go.mp3"}));
    // The go sound comes before the end of the animation. The callback waits for that end, which
    // falls within the next second.
    EXPECT_EQ(started, 0);
    Director::getInstance()->runFor(1.0);
    EXPECT_EQ(started, 1);
    // The count-down removes itself, so the caller has nothing to clean up on the board.
    EXPECT_EQ(board->getChildrenCount(), 0u);
    // Other overlays are not affected by a count-down.
    EXPECT_EQ(GameUtils::_tipNode, nullptr);
}

TEST_F(RewardOverlaysTest, WithoutItsLayoutAnOverlayShowsNothingAndNothingStalls) {
    // Without search paths none of the layouts can be found.
    eng::FileUtils::getInstance()->setSearchPaths({});
    int celebrated = 0, started = 0;
    GameUtils::showRewardGetAnimation(kCoin, 1);
    GameUtils::showCelebrateAnimation(false, [&] { ++celebrated; });
    GameUtils::showCountDownAnimation(scene(), [&] { ++started; });
    EXPECT_FALSE(GameUtils::isRewardAnimationShowing);
    EXPECT_EQ(GameUtils::_tipNode, nullptr);
    // The callbacks run although nothing was shown, so a game waiting for the count-down still
    // starts, and the slot stays free for later rewards.
    EXPECT_EQ(celebrated, 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(eng::logContains("get.csb"));
}

}  // namespace

namespace {

TEST_F(RewardOverlaysTest, ShippedOverlayDocumentsReadWithoutWarnings) {
    for (const char* file : {"get.csb", "congratulate.csb", "mingames_count.csb", "dot.csb", "pop_hint.csb",
                             "pop_makefood.csb"}) {
        // Cleared for each file, so the lines searched below come from loading this one.
        eng::clearLog();
        eng::RefPtr<eng::Node> root(eng::ui::loadLayout(file));
        EXPECT_NE(root.get(), nullptr) << file;
        // Layout messages are matched by the file name followed by a colon; log lines about other
        // things do not fail the test.
        for (const std::string& line : eng::logLines())
            EXPECT_EQ(line.find(std::string(file) + ":"), std::string::npos) << line;
    }
}

}  // namespace
