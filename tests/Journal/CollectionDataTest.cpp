/*
 * Checks the lists that the collection manager builds from the cat, clothes, furniture and diary
 * data, one entry per item with its icon, name and owned flag. A list is built at the first
 * request for its kind and then served from a cache until a rebuild is asked for. The unlocked
 * count follows the kind requested last, so each check of it has to come right after the request
 * it belongs to. Totals are kept per kind.
 */
#include <gtest/gtest.h>

#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfoManager.h"
#include "JournalFixture.h"
#include "Journal/CollectionDataManager.h"

namespace {

using journaltest::DiaryCounter;

class CollectionDataTest : public journaltest::JournalTest {
protected:
    static CollectionDataManager* data() { return CollectionDataManager::getInstance(); }
    // Counts the flags by hand, as a check on the manager's own count that does not depend on it.
    static int owned(const std::vector<CollectionInfo*>& list) {
        int n = 0;
        for (CollectionInfo* info : list) n += info->getIsOwend() ? 1 : 0;
        return n;
    }
    // Gives null for an id that is not listed; the tests that use the result directly rely on the
    // id being in the catalogue.
    static const CollectionInfo* find(const std::vector<CollectionInfo*>& list, long id) {
        for (CollectionInfo* info : list)
            if (info->getID() == id) return info;
        return nullptr;
    }
};

TEST_F(CollectionDataTest, EachKindListsItsCatalogueWithIconsAndOwnedFlags) {
    auto* cats = CatInfoManager::getInstance();
    auto* clothes = ClothesInfoManager::getInstance();
    // Zero means that the kind has not been built yet, not that its catalogue is empty.
    EXPECT_EQ(data()->getCollectionTotalCount(kCollectionCat), 0);

    const auto catList = data()->getCollectionDataByType(kCollectionCat);
    ASSERT_EQ(catList.size(), cats->getAllCatInfo().size());
    const CollectionInfo* first = find(catList, 10101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getIconPath(), "ui_public/diary/icon/cat/10101.png");
    EXPECT_EQ(first->getName(), cats->getCatInfo(10101)->get_name());
    EXPECT_TRUE(first->getIsOwend());
    // The collected number is the count for the whole kind, repeated on the entry, and not
    // something about this one cat.
    EXPECT_EQ(first->getCollectedNumber(), cats->getUnlockedCatNum());
    EXPECT_EQ(first->getColor(), eng::Color3B::WHITE);
    // Kept because the requests for clothes and furniture below change the manager's count.
    const int catsOwned = data()->getUnlockedCollectionCount();
    EXPECT_EQ(catsOwned, cats->getUnlockedCatNum());

    const auto clothesList = data()->getCollectionDataByType(kCollectionClothes);
    ASSERT_EQ(clothesList.size(), clothes->getAllClothesInfo().size());
    EXPECT_EQ(clothesList[0]->getIconPath(),
              "ui_public/diary/icon/costume/" + std::to_string(clothesList[0]->getID()) + ".png");
    EXPECT_EQ(data()->getUnlockedCollectionCount(), owned(clothesList));
    EXPECT_EQ(clothesList[0]->getCollectedNumber(), clothes->getUnlockedClothesNum());

    const auto furniture = data()->getCollectionDataByType(kCollectionFurniture);
    ASSERT_FALSE(furniture.empty());
    EXPECT_EQ(furniture[0]->getIconPath(),
              "ui_public/diary/icon/furniture/" + std::to_string(furniture[0]->getID()) + ".png");
    EXPECT_EQ(data()->getUnlockedCollectionCount(), owned(furniture));

    // Asking for the cats again gives the cats' owned count back.
    data()->getCollectionDataByType(kCollectionCat);
    EXPECT_EQ(data()->getUnlockedCollectionCount(), catsOwned);
    // A value outside the handled kinds gives an empty list instead of failing.
    EXPECT_TRUE(data()->getCollectionDataByType(static_cast<CollectionType>(9)).empty());
    // The clothes total is still there although other kinds were requested since.
    EXPECT_EQ(data()->getCollectionTotalCount(kCollectionClothes), static_cast<int>(clothesList.size()));
}

TEST_F(CollectionDataTest, ALookBoughtLaterShowsOwnedOnceTheKindIsRebuilt) {
    auto* cats = CatInfoManager::getInstance();
    ASSERT_FALSE(find(data()->getCollectionDataByType(kCollectionCat), 10104)->getIsOwend());
    // The unlock changes the cat data alone; the entry built above keeps its old flag.
    cats->unlockCat(10104);
    // The cache keeps the state of its build; the book rebuilds on opening and on every tab change.
    EXPECT_FALSE(find(data()->getCollectionDataByType(kCollectionCat), 10104)->getIsOwend());
    const auto rebuilt = data()->rebuildCollectionData(kCollectionCat);
    EXPECT_TRUE(find(rebuilt, 10104)->getIsOwend());
    // The rebuild renews the count on the entries along with the flags.
    EXPECT_EQ(rebuilt[0]->getCollectedNumber(), cats->getUnlockedCatNum());
}

TEST_F(CollectionDataTest, TheDiaryKindUnlocksDuePagesFirstAndToldOncePerPage) {
    // The counter has to listen before the request, because the request itself unlocks the pages.
    DiaryCounter counter(diary());
    const auto pages = data()->getCollectionDataByType(kCollectionDiary);
    // Installed a day ago: the day-0 and day-1 pages come due, each told once, before the list returns.
    EXPECT_EQ(counter.count, 2);
    ASSERT_EQ(pages.size(), diary()->getAllDiaryInfo().size());
    EXPECT_EQ(pages[0]->getID(), journaltest::kDayZeroPage);
    EXPECT_TRUE(pages[0]->getIsOwend());
    EXPECT_TRUE(pages[1]->getIsOwend());
    // With one day passed, the third page is not due yet, which leaves two owned out of the whole
    // list.
    EXPECT_FALSE(pages[2]->getIsOwend());
    // Diary entries carry neither a name nor an icon path, unlike the other kinds.
    EXPECT_TRUE(pages[0]->getName().empty());
    EXPECT_TRUE(pages[0]->getIconPath().empty());
    EXPECT_EQ(data()->getUnlockedCollectionCount(), 2);
}

}  // namespace
