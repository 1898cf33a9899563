// The mini-game frame: records, payouts paid once, doubling by the reward flag, one popup at a time,
// modal popups and the work a leaving scene must do.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "Scene/miniGame/MiniGameBase.h"
#include "eng/EventListenerTouch.h"
#include "eng/EventDispatcher.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace {

using minigametest::MiniGameTest;

// The tests use a bare MiniGameBase without a game around it. Its popups go to the running scene,
// and their answers are collected in events.
class MiniGameBaseTest : public MiniGameTest {
protected:
    MiniGameBase::PopupCallback record() {
        // The callback keeps a pointer to the fixture and appends, so a second answer from the
        // same popup would show as an extra entry.
        return [this](MiniGameBaseEventType event) { events.push_back(event); };
    }
    template <class T>
    T* popupNode(const char* name) {
        // The search starts at this frame's popup and not at the scene, so nodes of a popup that
        // belongs to another frame are not found. Without a popup, or with a node of another type,
        // the result is null.
        eng::Node* root = frame.getPopupRoot();
        return root ? dynamic_cast<T*>(root->findByName(name)) : nullptr;
    }
    std::string text(const char* name) {
        // Numbers may be drawn by either widget type, so both are tried before the placeholder is
        // returned.
        if (auto* atlas = popupNode<eng::ui::TextAtlas>(name)) return atlas->getString();
        if (auto* label = popupNode<eng::ui::Text>(name)) return label->getString();
        return "<missing " + std::string(name) + ">";
    }
    static void reward(bool skipped) {
        // This stands in for the end of a rewarded video and reaches whatever delegates are
        // registered at that moment. It has an effect on a frame only while its result popup is
        // listening.
        ZBAdsManager::getInstance()->dispatchDelegateEvent(&MXAdsDelegate::onAdsRewarded,
                                                           static_cast<int>(kAdsTypeRewarded), std::string("double"), 1,
                                                           skipped);
    }
    size_t popupsOnStage() const {
        size_t count = 0;
        // Popups still playing their closing animation are counted too, so tests that expect 0 run
        // time first.
        for (eng::Node* child : scene()->getChildren())
            if (child->getName() == "game_suspend_root" || child->getName() == "game_complete_root") ++count;
        return count;
    }

    MiniGameBase frame;
    std::vector<MiniGameBaseEventType> events;
};

TEST_F(MiniGameBaseTest, AScoreEqualToTheBestIsANewRecord) {
    struct Case {
        const char* what;
        // Here -1 makes the test delete the key. A missing best reads as 0, so a first score of 0
        // equals it and is a record.
        int stored;  // -1: never played
        int score;
        bool record;
        int bestAfter;
    };
    const Case kCases[] = {
        {"first game, score 0", -1, 0, true, 0},
        {"equal to the best", 500, 500, true, 500},
        {"above the best", 500, 620, true, 620},
        {"below the best", 500, 499, false, 500},
    };
    const std::string key = "USER_RECORD_PREFIX_3";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto* store = eng::UserDefault::getInstance();
        store->deleteValueForKey(key.c_str());
        if (c.stored >= 0) store->setIntegerForKey(key.c_str(), c.stored);
        // Reading the sounds also empties the list, so the later call returns those of this popup
        // alone.
        effects();
        frame.showGameEndUI(kGameTypeMemoryCard, c.score, 0, 0, record());
        // The default of -1 proves that a first score of 0 is really written and not just read
        // back as a missing key.
        EXPECT_EQ(store->getIntegerForKey(key.c_str(), -1), c.bestAfter);
        EXPECT_EQ(MiniGameBase::getHighestScore(kGameTypeMemoryCard), c.bestAfter);
        EXPECT_EQ(popupNode<eng::Node>("Panel_10")->isVisible(), c.record);
        EXPECT_EQ(popupNode<eng::Node>("highest")->isVisible(), c.record);
        EXPECT_EQ(text("score_number"), std::to_string(c.score));
        EXPECT_EQ(text("highest_number"), std::to_string(c.bestAfter));
        const auto sounds = effects();
        EXPECT_TRUE(played(sounds, c.record ? "sounds/minigames/newrecord.mp3" : "sounds/minigames/gameover.mp3"));
        EXPECT_FALSE(played(sounds, c.record ? "sounds/minigames/gameover.mp3" : "sounds/minigames/newrecord.mp3"));
        // The popup of the previous case is still up when the next one is shown, so a count of 1
        // also shows that it was replaced.
        EXPECT_EQ(popupsOnStage(), 1u);
        EXPECT_EQ(frame.getPopupRoot()->getParent(), scene());
        // This is the largest 32-bit int, so no sibling can have a higher order.
        EXPECT_EQ(frame.getPopupRoot()->getLocalZOrder(), 2147483647);
    }
    // Each game type keeps its own best, under its own number.
    MiniGameBase::setHighestScore(kGameTypeCandy, 77);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("USER_RECORD_PREFIX_1"), 77);
    EXPECT_EQ(MiniGameBase::getHighestScore(kGameTypeCakeTower), 0);
    EXPECT_EQ(MiniGameBase::getHighestScore(kGameTypeMemoryCard), 500);
    // Records must have been flushed by now, not merely set in memory.
    EXPECT_TRUE(eng::UserDefault::getInstance()->unflushedKeys().empty());
    frame.leaveMiniGameStage();
}

// The result popup is read when the game opens: the end builds that document, though a save at the end
// (here an overlay of a broken file) empties the layout cache first; a game opened later reads anew.
TEST_F(MiniGameBaseTest, TheResultPopupIsTheLayoutReadWhenTheGameOpened) {
    // This frame has to exist before the overlay is added, because it reads the layout when it is
    // constructed.
    MiniGameBase opened;
    eng::FileUtils::getInstance()->addOverlayFile("res-normal/csb/game_complete_2.csb", "");
    opened.showGameEndUI(kGameTypeMemoryCard, 10, 0, 0, record());
    ASSERT_NE(opened.getPopupRoot(), nullptr);
    EXPECT_EQ(opened.getPopupRoot()->getName(), "game_complete_root");
    EXPECT_EQ(popupsOnStage(), 1u);
    MiniGameBase later;
    later.showGameEndUI(kGameTypeMemoryCard, 10, 0, 0, record());
    // A layout that cannot be read gives no popup at all, and the one shown by the other frame
    // stays as it was.
    EXPECT_EQ(later.getPopupRoot(), nullptr);
    EXPECT_EQ(popupsOnStage(), 1u);
    opened.leaveMiniGameStage();
}

TEST_F(MiniGameBaseTest, ActionButtonsNameTheirEvent) {
    struct Case {
        const char* button;
        MiniGameBaseEventType event;
    };
    const Case kCases[] = {{"btn_play", kMiniGameResume},  {"btn_restart", kMiniGameRestart},
                           {"btn_replay", kMiniGameRestart}, {"btn_out", kMiniGameLeave},
                           {"btn_back", kMiniGameLeave}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        events.clear();
        // A popup answers once, so each case needs a new one.
        frame.showSuspendUI(record());
        // The button is not part of the popup; the handler goes by the name of the node it is
        // given.
        eng::RefPtr<eng::ui::Button> button(eng::ui::Button::create());
        button->setName(c.button);
        frame.onUINodeClick(button.get(), eng::ui::Widget::TouchEventType::BEGAN);
        EXPECT_TRUE(events.empty()) << "only the end of a touch acts";
        frame.onUINodeClick(button.get(), eng::ui::Widget::TouchEventType::ENDED);
        EXPECT_EQ(events, std::vector<MiniGameBaseEventType>{c.event});
    }
    // One second lets the closing animation end, after which the popup is removed.
    runFor(1.0);
    EXPECT_EQ(popupsOnStage(), 0u);
}

TEST_F(MiniGameBaseTest, APayoutIsCreditedOnceWhateverIsTappedAfterIt) {
    purse()->setGoldValue(10);
    frame.showGameEndUI(kGameTypeMemoryCard, 6500, 6, 2, record());
    EXPECT_EQ(text("number_c"), "/6");
    EXPECT_EQ(text("number_d"), "/2");
    // The popup gets time to open before its buttons are tapped.
    runFor(0.5);
    ASSERT_TRUE(tap("btn_replay"));
    // Pressed again while "out" plays, and the other action button too.
    ASSERT_TRUE(tap("btn_replay"));
    // The taps still land on the buttons, so what keeps the payout single is the frame ignoring
    // further answers, not the buttons being gone.
    ASSERT_TRUE(tap("btn_back"));
    EXPECT_EQ(events, std::vector<MiniGameBaseEventType>{kMiniGameRestart});
    // 10 + 6 = 16; a second credit would give 22.
    EXPECT_EQ(purse()->getGoldValue(), 16);
    EXPECT_EQ(purse()->getDiamondValue(), 2);
    // Answering the popup also ends its ads listening, without a call to leaveMiniGameStage.
    EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u);
    runFor(1.0);
    EXPECT_EQ(popupsOnStage(), 0u);

    // A pause popup afterwards has nothing left to pay.
    frame.showSuspendUI(record());
    runFor(0.5);
    ASSERT_TRUE(tap("btn_play"));
    EXPECT_EQ(purse()->getGoldValue(), 16);
    EXPECT_EQ(purse()->getDiamondValue(), 2);
    EXPECT_EQ(events.back(), kMiniGameResume);
}

TEST_F(MiniGameBaseTest, TheRewardFlagSetsTheDoubledMark) {
    struct Case {
        const char* what;
        // The flags are sent in this order, one reward event for each.
        std::vector<bool> skippedFlags;
        bool doubled;
        const char* coinsLabel;
        int goldPaid, diamondsPaid;
    };
    const Case kCases[] = {
        {"no video", {}, false, "/5", 5, 1},
        {"a paid-out video", {false}, true, "/10", 10, 2},
        {"a skipped video", {true}, false, "/5", 5, 1},
        // The mark follows the latest event; the labels keep what they last showed.
        {"paid out, then skipped", {false, true}, false, "/10", 5, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        purse()->setGoldValue(0);
        purse()->setDiamondValue(0);
        frame.showGameEndUI(kGameTypeFruit, 10, 5, 1, record());
        // The events must follow the show, which is what registers the frame for them.
        for (bool skipped : c.skippedFlags) reward(skipped);
        EXPECT_EQ(frame.isDoubled(), c.doubled);
        EXPECT_EQ(text("number_c"), c.coinsLabel);
        runFor(0.5);
        ASSERT_TRUE(tap("btn_back"));
        // In the last case the label still reads 10 but 5 is paid: the payout goes by the mark at
        // the moment of the tap, not by the text.
        EXPECT_EQ(purse()->getGoldValue(), c.goldPaid);
        EXPECT_EQ(purse()->getDiamondValue(), c.diamondsPaid);
        // The mark is cleared with the payout. Otherwise a doubled case would carry over to the
        // next one, which uses the same frame.
        EXPECT_FALSE(frame.isDoubled());
    }
    runFor(1.0);
}

TEST_F(MiniGameBaseTest, AShowReplacesTheFramesEarlierPopupWithoutCallingItBack) {
    std::vector<MiniGameBaseEventType> pauseEvents;
    frame.showSuspendUI([&](MiniGameBaseEventType event) { pauseEvents.push_back(event); });
    runFor(0.5);
    // The game ends while its pause popup is up.
    frame.showGameEndUI(kGameTypeCakeTower, 100, 3, 0, record());
    // No time has run since the show, so the replaced popup must go at once, without a closing
    // animation.
    EXPECT_EQ(popupsOnStage(), 1u);
    EXPECT_EQ(frame.getPopupRoot()->getName(), "game_complete_root");
    runFor(0.5);
    ASSERT_FALSE(tap("btn_play")) << "the pause popup's buttons went with it";
    ASSERT_TRUE(tap("btn_back"));
    // The game was never told to resume, restart or leave by the pause popup, so the result popup
    // gives the single answer.
    EXPECT_TRUE(pauseEvents.empty());
    EXPECT_EQ(events, std::vector<MiniGameBaseEventType>{kMiniGameLeave});
    EXPECT_EQ(purse()->getGoldValue(), 3);
    runFor(1.0);
    EXPECT_EQ(popupsOnStage(), 0u);
}

TEST_F(MiniGameBaseTest, PopupsKeepTouchesOffTheGameBelow) {
    int reached = 0;
    auto* game = eng::Layer::create();
    scene()->addChild(game);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++reached;
        // Returning true claims the touch, as a game that reacts to it would.
        return true;
    };
    eng::Node::getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
    const auto touchAt = [](float x, float y) {
        eng::input::touchBegin(0, x, y);
        eng::input::touchEnd(0, x, y);
        tick();
    };
    touchAt(20, 20);
    // This first touch proves that the listener works, so an unchanged count later is due to the
    // popup.
    ASSERT_EQ(reached, 1);
    for (bool result : {false, true}) {
        SCOPED_TRACE(result ? "result popup" : "pause popup");
        if (result) {
            frame.showGameEndUI(kGameTypeMemoryCard, 0, 0, 0, record());
        } else {
            frame.showSuspendUI(record());
        }
        runFor(0.5);
        touchAt(20, 20);
        // The two points lie near opposite corners of the screen, so the popup has to block well
        // beyond its visible panel.
        touchAt(620, 940);
        EXPECT_EQ(reached, 1);
    }
    frame.leaveMiniGameStage();
}

TEST_F(MiniGameBaseTest, LeavingTheStageStopsListeningToAds) {
    frame.showGameEndUI(kGameTypeMemoryCard, 10, 1, 0, record());
    // Showing the result popup is what registers the frame as a delegate.
    EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 1u);
    frame.leaveMiniGameStage();
    EXPECT_EQ(ZBAdsManager::getInstance()->delegateCount(), 0u);
    // A reward arriving after the scene left pays nothing to nobody.
    reward(false);
    EXPECT_FALSE(frame.isDoubled());
}

}  // namespace
