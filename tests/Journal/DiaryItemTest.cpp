/*
 * Puts single diary pages on the stage and reveals them, either by reporting a scratched share
 * directly or by rubbing with a simulated finger. An unlocked, unread page takes touches, plays a
 * looped sound while it is rubbed and opens once more than sixty per cent of its cover is gone.
 * Opening stores the page as viewed, tells the callback and the diary's listeners once and stops
 * the sound. The audio log is emptied by each reading, so the order of the readings decides what a
 * check sees.
 */
#include <gtest/gtest.h>

#include "Component/smearnode/SmearNode.h"
#include "GameData/CatInfoManager.h"
#include "JournalFixture.h"
#include "Journal/DiaryItem.h"
#include "eng/EventDispatcher.h"
#include "eng/Sprite.h"
#include "eng/TouchInput.h"
#include "support/StageQueries.h"

namespace {

using journaltest::kDayOnePage;
using journaltest::kDayTwoPage;
using journaltest::kDayZeroPage;

class DiaryItemTest : public journaltest::JournalTest {
protected:
    // The "new" mark a player sees on an unread page.
    static bool marked(DiaryItem* item) {
        // The mark is known by its picture, so a change of that file's name has to be made here
        // too.
        for (eng::Sprite* sprite : testsupport::allOnStage<eng::Sprite>(item))
            if (sprite->getResourceName() == "ui/public/new_icon.png") return true;
        return false;
    }
    // The scratch cover still over the page.
    static bool covered(DiaryItem* item) {
        // False both for a hidden cover and for one already removed. Right after the reveal it is
        // hidden but still a child.
        SmearNode* cover = testsupport::findOnStage<SmearNode>(item);
        return cover && cover->isVisible();
    }
    // Gives null when the page cannot be built. All pages of a test share one viewed counter.
    DiaryItem* page(int id) {
        DiaryItem* item = DiaryItem::create(diary()->getInfoById(id));
        if (!item) return nullptr;
        item->setPosition(320, 480);
        item->setDiaryViewedCallback([this] { ++viewedCalls; });
        scene()->addChild(item);
        return item;
    }
    static size_t listeners(DiaryItem* item) {
        return eng::Director::getInstance()->getEventDispatcher()->getListenerCountForTarget(item);
    }
    // Copies the log before clearing it, so each call returns only what was played since the
    // previous one.
    static std::vector<std::string> audioCalls() {
        auto calls = eng::SimpleAudioEngine::getInstance()->calls();
        eng::SimpleAudioEngine::getInstance()->clearCalls();
        return calls;
    }
    static bool has(const std::vector<std::string>& calls, const std::string& call) { return played(calls, call); }
    // Touches the page's middle and moves the finger right by `by`.
    static eng::Vec2 pressAndRub(DiaryItem* item, float by) {
        // The finger stays down on return, and the caller has to lift it at the returned point.
        const eng::Vec2 centre = eng::test::worldCentre(item);
        eng::input::touchBegin(0, centre.x, centre.y);
        eng::input::touchMove(0, centre.x + by, centre.y);
        return {centre.x + by, centre.y};
    }
    // Rubs the finger across the page in rows, a tick between moves.
    static void scratchRows(DiaryItem* item, int rows) {
        const eng::Rect box = item->getBoundingBox();
        for (int r = 0; r < rows; ++r) {
            // Each stroke runs through the middle of its row: two rows lie at 0.25 and 0.75 of the
            // height.
            const float y = box.getMinY() + box.size.height * (r + 0.5f) / rows;
            // One unit inside both edges, so that the stroke begins and ends on the page.
            eng::input::drag({box.getMinX() + 1, y}, {box.getMaxX() - 1, y}, 8);
        }
    }
    int viewedCalls = 0;
};

TEST_F(DiaryItemTest, ThePageFollowsItsStateAndTheChosenLook) {
    diary()->viewDiary(kDayOnePage);
    struct Case { int id; bool cover, mark, touch; };
    // Cover and touch do not go together: a locked page is covered but takes no touches, and has
    // no mark either.
    const Case kCases[] = {
        {kDayZeroPage, true, true, true},     // unlocked, not viewed
        {kDayOnePage, false, false, false},   // viewed
        {kDayTwoPage, true, false, false},    // still locked
    };
    for (const auto& c : kCases) {
        DiaryItem* item = page(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        // The scale fits the page to a width of 490, whatever the size of its background.
        EXPECT_FLOAT_EQ(item->getContentSize().width * item->getScaleX(), 490.0f);
        EXPECT_EQ(testsupport::findOnStage<SmearNode>(item) != nullptr, c.cover) << c.id;
        EXPECT_EQ(marked(item), c.mark) << c.id;
        EXPECT_EQ(listeners(item) > 0, c.touch) << c.id;
        item->removeFromParent();
    }
    // Pages built after a change of look show that look.
    CatInfoManager::getInstance()->setCurrentSeletCatID(10104);
    addImage("content/dairy/80001/10104.png", 100, 100);
    DiaryItem* item = page(kDayZeroPage);
    ASSERT_NE(item, nullptr);
    bool found = false;
    for (eng::Node* child : item->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (!sprite || sprite->getResourceName().find("80001/10104.png") == std::string::npos) continue;
        found = true;
        EXPECT_EQ(sprite->getPosition(), eng::Vec2(291, 488));
    }
    EXPECT_TRUE(found);
}

TEST_F(DiaryItemTest, ALockedPageIgnoresTouchesAndAPageWithoutBackgroundIsNotBuilt) {
    DiaryItem* locked = page(kDayTwoPage);
    ASSERT_NE(locked, nullptr);
    // Ten rows are more than the scratch test below needs to open an unlocked page, so the
    // unchanged state comes from the lock.
    scratchRows(locked, 10);
    EXPECT_FALSE(diary()->isDiaryViewed(kDayTwoPage));
    EXPECT_FALSE(has(audioCalls(), "playEffect sounds/ui/write.mp3 loop=1"));

    // An info that exists but has no pictures for its id is turned down just as null is.
    DiaryInfo unknown;
    unknown.set_id(89999);
    EXPECT_EQ(DiaryItem::create(&unknown), nullptr);
    EXPECT_EQ(DiaryItem::create(nullptr), nullptr);
}

TEST_F(DiaryItemTest, RevealingPassesSixtyPerCentOnce) {
    DiaryItem* item = page(kDayZeroPage);
    ASSERT_NE(item, nullptr);
    SmearNode* cover = testsupport::findOnStage<SmearNode>(item);
    ASSERT_NE(cover, nullptr);
    // The limit itself is not enough: exactly 0.6 leaves the cover on and the page unread.
    item->onSmearNodeDrawing(0.6f);
    EXPECT_TRUE(covered(item));
    EXPECT_FALSE(diary()->isDiaryViewed(kDayZeroPage));

    journaltest::DiaryCounter counter(diary());
    item->onSmearNodeDrawing(0.61f);
    // Drawing may report again after the reveal; the counts of 1 below show that the second report
    // is ignored.
    item->onSmearNodeDrawing(0.62f);
    EXPECT_FALSE(covered(item));
    EXPECT_EQ(viewedCalls, 1);
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(diary()->isDiaryViewed(kDayZeroPage));
    // The viewed state is written out at once and does not wait for a later save.
    EXPECT_TRUE(store()->unflushedKeys().empty());
    // Touches end with the reveal, although the cover node stays among the children for a while.
    EXPECT_EQ(listeners(item), 0u);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_TRUE(has(audioCalls(), "stopAllEffects"));

    // The hidden cover goes after half a second, its faded snapshot after one.
    const size_t withSnapshot = item->getChildrenCount();
    runFor(0.55);
    EXPECT_EQ(item->getChildrenCount(), withSnapshot - 1);
    runFor(0.5);
    EXPECT_EQ(item->getChildrenCount(), withSnapshot - 2);

    // Built again, the page stays revealed.
    DiaryItem* again = page(kDayZeroPage);
    EXPECT_EQ(testsupport::findOnStage<SmearNode>(again), nullptr);
}

TEST_F(DiaryItemTest, ScratchingWipesTheCoverUntilThePageOpens) {
    DiaryItem* item = page(kDayZeroPage);
    ASSERT_NE(item, nullptr);
    // A tap-sized rub keeps the mark but plays the looped sound until the finger lifts.
    const eng::Vec2 lifted = pressAndRub(item, 4);
    EXPECT_TRUE(marked(item));
    eng::input::touchEnd(0, lifted.x, lifted.y);
    // Read only after the lift, so that the start of the loop and its stop are in the same list.
    const auto tapCalls = audioCalls();
    EXPECT_TRUE(has(tapCalls, "playEffect sounds/ui/write.mp3 loop=1"));
    EXPECT_EQ(tapCalls.back(), "stopAllEffects");

    // A touch beside the page is not claimed.
    eng::input::touchBegin(0, 5, 5);
    eng::input::touchEnd(0, 5, 5);
    EXPECT_FALSE(has(audioCalls(), "playEffect sounds/ui/write.mp3 loop=1"));

    // Each row of strokes crosses one row of the cover's 10 x 10 grid.
    scratchRows(item, 2);
    EXPECT_FALSE(marked(item));
    EXPECT_TRUE(covered(item));
    EXPECT_LT(testsupport::findOnStage<SmearNode>(item)->getPrecentCount(), 61);
    // Seven strokes cross seven different grid rows, among them the two already wiped. That makes
    // about 70 per cent, so the page opens.
    scratchRows(item, 7);
    EXPECT_FALSE(covered(item));
    EXPECT_EQ(viewedCalls, 1);
    EXPECT_TRUE(diary()->isDiaryViewed(kDayZeroPage));
}

TEST_F(DiaryItemTest, APageLeavingMidScratchStopsTheLoopedSound) {
    DiaryItem* item = page(kDayZeroPage);
    ASSERT_NE(item, nullptr);
    const eng::Vec2 finger = pressAndRub(item, 30);
    // Drops the start of the loop, so the exact comparison below sees nothing but what the removal
    // causes.
    audioCalls();
    item->removeFromParent();
    EXPECT_EQ(audioCalls(), std::vector<std::string>{"stopAllEffects"});
    // The finger lifts after its page is gone, which must do no harm, and no touch is left open
    // for later tests.
    eng::input::touchEnd(0, finger.x, finger.y);
}

}  // namespace
