/*
 * Opens the collection book on the stage, works it through its arrows, tabs and close button, and
 * reads back its texts, its visible controls and the content of its pages. The book fills the
 * shown page and its neighbours and empties those further off, so what a page holds depends on the
 * turns made before. open() has to come first, since the other helpers reach everything through
 * the book it stores. Controls are read after a frame has passed, because the page view reports a
 * turn only then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GameData/CatInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "JournalFixture.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryItem.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Layout.h"
#include "eng/ui/PageView.h"
#include "eng/ui/Text.h"
#include "support/StageQueries.h"

namespace {

using journaltest::kDayZeroPage;

class CollectionPageTest : public journaltest::JournalTest {
protected:
    // The callback counts closings in the fixture, so a test can tell one call from none or two.
    // The tick gives the new book a frame before anything is read.
    CollectionPage* open(CollectionType kind) {
        book = CollectionPage::showCollectionPage(kind, 100, [this] { ++closed; });
        tick();
        return book;
    }
    eng::Node* node(const std::string& name) const { return book->getRootNode()->findByName(name); }
    std::string text(const std::string& name) const {
        auto* label = dynamic_cast<eng::ui::Text*>(node(name));
        return label ? label->getString() : "<none>";
    }
    // A missing node counts as hidden, so an expected false does not prove that the node exists.
    bool visible(const std::string& name) const { return node(name) && node(name)->isVisible(); }
    bool selected(const std::string& name) const {
        auto* box = dynamic_cast<eng::ui::CheckBox*>(node(name));
        return box && box->isSelected();
    }
    // Null for an index whose page has not been added yet.
    eng::ui::Layout* page(int index) const { return testsupport::findOnStage<eng::ui::PageView>(book)->getPage(index); }
    // Gives 0 both for a page not added yet and for one that was emptied.
    size_t filled(int index) const { return page(index) ? page(index)->getChildrenCount() : 0; }
    // Turns the page with the arrow and lets the view report it.
    void turn(const char* arrow) {
        // A failed assertion leaves only this helper; the calling test goes on with the page
        // unturned.
        ASSERT_TRUE(tap(arrow));
        tick();
    }
    // Null when the page is missing or empty, or when its first child is not a diary page.
    DiaryItem* diaryPage(int index) const {
        return page(index) && page(index)->getChildrenCount() ? dynamic_cast<DiaryItem*>(page(index)->getChildren().at(0))
                                                               : nullptr;
    }
    // An empty string means that there is no marker; "?" means a marker without its number label.
    std::string badge() const {
        eng::Node* dot = node("btn_diary")->getChildByTag(GameUtils::kMarkerTag);
        if (!dot) return "";
        auto* label = dynamic_cast<eng::ui::Text*>(dot->findByName("dot_number"));
        return label ? label->getString() : "?";
    }

    // Not owned: closing the book removes it from the scene, so the pointer must not be used after
    // that.
    CollectionPage* book = nullptr;
    int closed = 0;
};

TEST_F(CollectionPageTest, OnlyThePagesNextToTheShownOneHoldContent) {
    const int entries = static_cast<int>(DecorateDataManager::getInstance()->getAllDecorateData().size());
    // Rounds up to whole pages of six: 20 entries give (20 + 5) / 6 = 4, and 18 give 3. The test
    // needs four because it looks at index 3.
    const int pages = (entries + 5) / 6;
    ASSERT_GE(pages, 4);
    ASSERT_NE(open(kCollectionFurniture), nullptr);
    // At the start just the first page and its neighbour exist; later ones are added as the reader
    // moves on.
    EXPECT_EQ(testsupport::findOnStage<eng::ui::PageView>(book)->getPageCount(), 2);
    EXPECT_EQ(filled(0), 6u);
    EXPECT_EQ(filled(1), 6u);
    EXPECT_EQ(text("txt_page"), "1/" + std::to_string(pages));
    EXPECT_EQ(text("txt_number"), std::to_string(CollectionDataManager::getInstance()->getUnlockedCollectionCount()) +
                                      "/" + std::to_string(entries));
    EXPECT_FALSE(visible("btn_previous"));
    EXPECT_TRUE(visible("btn_next"));
    EXPECT_FALSE(visible("btn_save"));
    EXPECT_FALSE(visible("text_hint"));

    turn("btn_next");
    EXPECT_EQ(text("txt_page"), "2/" + std::to_string(pages));
    EXPECT_EQ(filled(2), 6u);
    EXPECT_TRUE(visible("btn_previous"));
    turn("btn_next");
    // The page at index 2 is shown now, so its neighbours are 1 and 3, and index 0 is emptied.
    EXPECT_EQ(filled(0), 0u);
    // The fourth page begins after 18 entries. With 20 entries it holds 2; with 24 or more it is
    // full.
    EXPECT_EQ(filled(3), entries > 24 ? 6u : static_cast<size_t>(entries - 18));
    turn("btn_previous");
    turn("btn_previous");
    EXPECT_EQ(text("txt_page"), "1/" + std::to_string(pages));
    // Going back fills the first page again and empties the fourth.
    EXPECT_EQ(filled(0), 6u);
    EXPECT_EQ(filled(3), 0u);
    EXPECT_FALSE(visible("btn_previous"));
}

TEST_F(CollectionPageTest, CellsFillTwoColumnsFromTheTopWithTheirOwnedMark) {
    ASSERT_NE(open(kCollectionCat), nullptr);
    const auto cats = CollectionDataManager::getInstance()->getCollectionDataByType(kCollectionCat);
    eng::ui::Layout* first = page(0);
    ASSERT_NE(first, nullptr);
    const eng::Size area = first->getContentSize();
    ASSERT_EQ(first->getChildrenCount(), std::min<size_t>(6, cats.size()));
    for (size_t i = 0; i < first->getChildrenCount(); ++i) {
        eng::Node* cell = first->getChildren().at(i);
        const float iconHeight = cell->findByName("icon")->getContentSize().height;
        // Even cells stand at a quarter of the width and odd ones at three quarters: a width of
        // 400 gives 100 and 300.
        EXPECT_FLOAT_EQ(cell->getPositionX(), area.width / 4 + area.width / 2 * static_cast<float>(i % 2)) << i;
        // Integer division gives the row, and a row is ten units higher than the icon. With an
        // icon of 90, cell 3 is in row 1, so its middle lies 1.5 * 100 = 150 below the top.
        EXPECT_FLOAT_EQ(cell->getPositionY(), area.height - (static_cast<float>(i / 2) + 0.5f) * (iconHeight + 10)) << i;
        // The owned state shows twice, in the box's selection and in the label's visibility, while
        // the title is there for locked cats too.
        EXPECT_EQ(dynamic_cast<eng::ui::CheckBox*>(cell->findByName("bg"))->isSelected(), cats[i]->getIsOwend()) << i;
        EXPECT_EQ(cell->findByName("lable")->isVisible(), cats[i]->getIsOwend()) << i;
        EXPECT_EQ(dynamic_cast<eng::ui::Text*>(cell->findByName("txt_title"))->getString(), cats[i]->getName());
    }
}

TEST_F(CollectionPageTest, TabsRebuildOnlyOnAChange) {
    ASSERT_NE(open(kCollectionCat), nullptr);
    EXPECT_TRUE(selected("btn_cat"));
    eng::ui::Layout* before = page(0);
    // Takes the effects logged so far out of the way, so the next reading covers only the tap.
    effects();
    ASSERT_TRUE(tap("btn_cat"));
    // A tap would normally flip a check box; the open tab has to stay selected all the same.
    EXPECT_TRUE(selected("btn_cat"));
    // The same layout object means that the pages were not built anew.
    EXPECT_EQ(page(0), before);
    EXPECT_TRUE(effects().empty());

    // A look bought while the book is open shows as owned when its tab is built again.
    CatInfoManager::getInstance()->unlockCat(10104);
    ASSERT_TRUE(tap("btn_clothes"));
    EXPECT_TRUE(selected("btn_clothes"));
    EXPECT_FALSE(selected("btn_cat"));
    // The counter counts the clothes now, a total the cats do not share.
    auto* collection = CollectionDataManager::getInstance();
    const int clothes = collection->getCollectionTotalCount(kCollectionClothes);
    // With equal totals the label could not show which kind it counts.
    ASSERT_NE(clothes, collection->getCollectionTotalCount(kCollectionCat));
    EXPECT_EQ(text("txt_number"), std::to_string(collection->getUnlockedCollectionCount()) + "/" + std::to_string(clothes));
    EXPECT_TRUE(played(effects(), "sound/ui/bt_common.mp3"));
    ASSERT_TRUE(tap("btn_cat"));
    bool owned = false;
    // This request reads the cache and rebuilds nothing, so the flag can be true only because the
    // tab change rebuilt the list.
    for (CollectionInfo* cat : CollectionDataManager::getInstance()->getCollectionDataByType(kCollectionCat))
        if (cat->getID() == 10104) owned = cat->getIsOwend();
    EXPECT_TRUE(owned);
}

TEST_F(CollectionPageTest, TheDiaryTabHintsSavesAndKeepsItsBadge) {
    ASSERT_NE(open(kCollectionDiary), nullptr);
    // Installed a day ago: two pages unlocked and unread.
    EXPECT_EQ(badge(), "2");
    // A diary entry takes a page of its own, where the other kinds put six on one.
    EXPECT_EQ(text("txt_page"), "1/" + std::to_string(diary()->getAllDiaryInfo().size()));
    EXPECT_FALSE(visible("text_hint"));
    EXPECT_FALSE(visible("btn_save"));
    ASSERT_NE(diaryPage(0), nullptr);
    EXPECT_EQ(page(2), nullptr);

    // Just over the sixty per cent that reveal a page. It is read from then on, and the badge
    // drops by one.
    diaryPage(0)->onSmearNodeDrawing(0.61f);
    EXPECT_EQ(badge(), "1");
    // The book's reveal callback does nothing: the buttons follow at the next page event.
    EXPECT_FALSE(visible("btn_save"));
    // The second page is unlocked but still covered, so there is nothing to save; the third is
    // locked and shows the hint instead.
    turn("btn_next");
    EXPECT_FALSE(visible("btn_save"));
    turn("btn_next");
    EXPECT_TRUE(visible("text_hint"));
    EXPECT_EQ(text("text_day"), "2");
    // Back on the first page, the page event finds it revealed and brings out both buttons.
    turn("btn_previous");
    turn("btn_previous");
    EXPECT_TRUE(visible("btn_save"));
    EXPECT_TRUE(visible("btn_share"));
    EXPECT_FALSE(visible("text_hint"));

    // The neighbour can be revealed without being shown, because its content is already built.
    // With no unread page left the marker goes away, rather than showing 0.
    diaryPage(1)->onSmearNodeDrawing(0.61f);
    EXPECT_EQ(badge(), "");
}

TEST_F(CollectionPageTest, ADiaryPageThatCannotBeBuiltShowsNoControls) {
    // A page already viewed would show its save and share buttons, so their absence below comes
    // from the page not being built.
    diary()->viewDiary(kDayZeroPage);
    eng::FileUtils::getInstance()->clearOverlay();
    addPictures(kDayZeroPage);
    ASSERT_NE(open(kCollectionDiary), nullptr);
    EXPECT_EQ(filled(0), 0u);
    EXPECT_FALSE(visible("btn_save"));
    EXPECT_FALSE(visible("btn_share"));
    EXPECT_FALSE(visible("text_hint"));
    // The failure stays with the one page; its neighbour is built as usual.
    EXPECT_NE(diaryPage(1), nullptr);
}

TEST_F(CollectionPageTest, ClosingRemovesTheBookThenCallsBack) {
    ASSERT_NE(open(kCollectionCat), nullptr);
    EXPECT_EQ(book->getName(), "CollectionPageCommonName");
    EXPECT_EQ(book->getLocalZOrder(), 100);
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene()->getChildByName("CollectionPageCommonName"), nullptr);
    // The closed book must not stay registered with the diary, which would go on calling a removed
    // page.
    EXPECT_EQ(diary()->delegateCount(), 0u);

    // A book without a callback closes too, and the count from the first one stays at 1.
    CollectionPage* quiet = CollectionPage::showCollectionPage(kCollectionCat, 100, nullptr);
    tick();
    ASSERT_TRUE(tap("btn_close"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    (void)quiet;
}

}  // namespace
