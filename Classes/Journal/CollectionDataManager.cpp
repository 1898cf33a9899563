/*
 * Turns the records of the cat, diary, clothes and furniture managers into uniform entries and
 * keeps one list per kind in a map. A request builds the list if it is missing, hands out plain
 * pointers into it and counts the owned entries on the way. Owned states are copied when a list is
 * built, so a later unlock shows only after rebuildCollectionData. One counter serves all kinds
 * and is overwritten by each request.
 */
#include "Journal/CollectionDataManager.h"

#include <cstdio>

#include "GameData/CatInfoManager.h"
#include "GameData/ClothesInfoManager.h"
#include "GameData/DecorateDataManager.h"
#include "Journal/DiaryManager.h"

namespace {

const char* const kCachePrefix = "type_prefix_";
const char* const kCatIcon = "ui_public/diary/icon/cat/%d.png";
const char* const kClothesIcon = "ui_public/diary/icon/costume/%d.png";
const char* const kFurnitureIcon = "ui_public/diary/icon/furniture/%d.png";

std::string iconPath(const char* format, int id) {
    char path[128];
    // The write is bounded by the buffer. The longest of the three formats needs 46 characters
    // with a 32-bit id, so nothing is cut; id 7 as a cat gives "ui_public/diary/icon/cat/7.png".
    std::snprintf(path, sizeof path, format, id);
    return path;
}

std::unique_ptr<CollectionInfo> entry(long id, CollectionType type, bool owned) {
    auto info = std::make_unique<CollectionInfo>();
    info->setID(id);
    info->setType(type);
    info->setIsOwend(owned);
    return info;
}

// The shop items (clothes, furniture): id, name, icon and owned flag.
template <class Record>
std::unique_ptr<CollectionInfo> itemEntry(Record* record, CollectionType type, const char* iconFormat) {
    // Cats pass through here too: the template asks only for get_id, get_name and isUnlock.
    auto info = entry(record->get_id(), type, record->isUnlock());
    info->setName(record->get_name());
    info->setIconPath(iconPath(iconFormat, record->get_id()));
    return info;
}

}  // namespace

CollectionDataManager::~CollectionDataManager() = default;

std::string CollectionDataManager::cacheKey(int type) { return kCachePrefix + std::to_string(type); }

CollectionDataManager::Entries CollectionDataManager::build(CollectionType type) {
    Entries out;
    switch (type) {
        case kCollectionCat: {
            auto* cats = CatInfoManager::getInstance();
            // Read once and written into each entry: with 3 of 10 cats unlocked, all ten entries
            // carry 3.
            const int collected = cats->getUnlockedCatNum();
            for (CatInfo* cat : cats->getAllCatInfo()) {
                auto info = itemEntry(cat, type, kCatIcon);
                info->setCollectedNumber(collected);
                out.push_back(std::move(info));
            }
            break;
        }
        case kCollectionDiary: {
            auto* diary = DiaryManager::getInstance();
            // Unlocks every page that has come due (and notifies) before the flags are read.
            diary->getAllUnlockedDiaryNum();
            // Diary entries get no name or icon; whoever shows a page looks its record up by id.
            for (DiaryInfo* page : diary->getAllDiaryInfo()) out.push_back(entry(page->get_id(), type, page->isUnlock()));
            break;
        }
        case kCollectionClothes: {
            auto* clothes = ClothesInfoManager::getInstance();
            const int collected = clothes->getUnlockedClothesNum();
            for (ClothesInfo* item : clothes->getAllClothesInfo()) {
                auto info = itemEntry(item, type, kClothesIcon);
                info->setCollectedNumber(collected);
                out.push_back(std::move(info));
            }
            break;
        }
        case kCollectionFurniture:
            for (DecorateInfo* item : DecorateDataManager::getInstance()->getAllDecorateData())
                out.push_back(itemEntry(item, type, kFurnitureIcon));
            break;
    }
    return out;
}

std::vector<CollectionInfo*> CollectionDataManager::getCollectionDataByType(CollectionType type) {
    const std::string key = cacheKey(type);
    auto found = cache_.find(key);
    // An empty result is cached as well and not built again until it is dropped.
    if (found == cache_.end()) found = cache_.emplace(key, build(type)).first;
    std::vector<CollectionInfo*> out;
    out.reserve(found->second.size());
    // Counted afresh even for a cached list, so the number belongs to the list being returned.
    // Flags of yes, no, yes give 2.
    ownedCount_ = 0;
    for (const auto& info : found->second) {
        // The entries live on the heap, so these pointers survive the map growing with other
        // kinds.
        out.push_back(info.get());
        if (info->getIsOwend()) ++ownedCount_;
    }
    return out;
}

std::vector<CollectionInfo*> CollectionDataManager::rebuildCollectionData(CollectionType type) {
    // This frees the old entries first, so pointers from an earlier request for the kind are dead
    // afterwards.
    clearCachedData(type);
    return getCollectionDataByType(type);
}

int CollectionDataManager::getCollectionTotalCount(CollectionType type) const {
    // A lookup that builds nothing. Locked entries count too.
    auto found = cache_.find(cacheKey(type));
    return found == cache_.end() ? 0 : static_cast<int>(found->second.size());
}

void CollectionDataManager::clearCachedData(int type) {
    // Kinds start at 1, which leaves 0 free to mean all. ownedCount_ is not touched and keeps the
    // last request's number.
    if (type == 0) {
        cache_.clear();
        return;
    }
    cache_.erase(cacheKey(type));
}
