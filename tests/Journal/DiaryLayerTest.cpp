/*
 * Opens the diary book on a test stage, works it through its own buttons and checks which controls
 * the page on show allows. open() stores the book in the fixture, and the other helpers search the
 * tree below it, so a test has to open the book first. After a page turn the helpers run a tick
 * before the test looks at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "JournalFixture.h"
#include "Journal/DiaryItem.h"
#include "Journal/DiaryLayer.h"
#include "eng/TouchInput.h"
#include "eng/ui/Layout.h"
#include "eng/ui/PageView.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace {

using journaltest::kDayOnePage;

class DiaryLayerTest : public journaltest::JournalTest {
protected:
    DiaryLayer* open() {
        book = DiaryLayer::show();
        tick();
        return book.get();
    }
    bool visible(const std::string& name) const {
        eng::Node* node = book->getRootNode()->findByName(name);
        return node && node->isVisible();
    }
    std::string day() const {
        return dynamic_cast<eng::ui::Text*>(book->getRootNode()->findByName("text_day"))->getString();
    }
    // The book's own view of pages: inside the layout's view of that kind, which is only its frame.
    eng::ui::PageView* pages() const {
        const std::vector<eng::ui::PageView*> views = testsupport::allOnStage<eng::ui::PageView>(book.get());
        return views.empty() ? nullptr : views.back();
    }
    // Null means that the current page has no content or that its first child is not a DiaryItem;
    // a page that could not be built reads this way. The book must be open and have its page view.
    DiaryItem* shownPage() const {
        eng::ui::Layout* page = pages()->getPage(pages()->getCurrentPageIndex());
        return page && page->getChildrenCount() ? dynamic_cast<DiaryItem*>(page->getChildren().at(0)) : nullptr;
    }
    void turn(const char* arrow) {
        // A failed assertion here leaves only turn(), so the test itself runs on to its next
        // check.
        ASSERT_TRUE(tap(arrow));
        tick();
    }
    // Held, so a closed book can still be asked whether it left.
    eng::RefPtr<DiaryLayer> book;
};

TEST_F(DiaryLayerTest, EveryPageInTurnWithItsHintAndTheButtonsOfARevealedPage) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(book->getLocalZOrder(), 2147483647);
    EXPECT_EQ(pages()->getPageCount(), static_cast<ssize_t>(diary()->getAllDiaryInfo().size()));
    // Unlocked and not revealed: no hint, no buttons.
    EXPECT_FALSE(visible("text_hint"));
    EXPECT_FALSE(visible("btn_save"));
    EXPECT_FALSE(visible("btn_previous"));
    ASSERT_NE(shownPage(), nullptr);
    shownPage()->onSmearNodeDrawing(0.61f);
    EXPECT_TRUE(visible("btn_save"));
    EXPECT_TRUE(visible("btn_share"));

    turn("btn_next");
    turn("btn_next");
    EXPECT_EQ(pages()->getCurrentPageIndex(), 2) << "the third page";
    EXPECT_TRUE(visible("text_hint"));
    EXPECT_EQ(day(), "2");
    EXPECT_FALSE(visible("btn_save"));
    EXPECT_TRUE(visible("btn_previous"));
    turn("btn_previous");
    EXPECT_FALSE(visible("text_hint"));
}

TEST_F(DiaryLayerTest, APageThatCannotBeBuiltShowsNoControls) {
    diary()->viewDiary(kDayOnePage);
    eng::FileUtils::getInstance()->clearOverlay();
    addPictures(kDayOnePage);
    ASSERT_NE(open(), nullptr);
    turn("btn_next");
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_FALSE(visible("btn_save"));
    EXPECT_FALSE(visible("text_hint"));
}

TEST_F(DiaryLayerTest, TheBackKeyIsConsumedAndCloseRemovesTheBook) {
    int asked = 0;
    BFLayer* below = BFLayer::create();
    // The handler returns true from its first call on, so it would consume the key. A count of 0
    // therefore shows that the book on top took it first.
    below->setBackFunc([&] { return ++asked > 0; });
    scene()->addChild(below);
    ASSERT_NE(open(), nullptr);
    eng::input::backKey();
    EXPECT_EQ(asked, 0);
    // The back key is swallowed without closing the book; btn_close does that.
    EXPECT_EQ(book->getParent(), scene());
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(book->getParent(), nullptr);
}

}  // namespace
