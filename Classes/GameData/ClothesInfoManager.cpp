#include "GameData/ClothesInfoManager.h"

#include "GameData/CatalogueLoader.h"
#include "Progression/AchievementManager.h"

namespace {

const char* const kClothesTable = "configs/clothes.csv";
const char* const kSkinType = "skin";

}  // namespace

ClothesInfoManager::ClothesInfoManager() { catalogue::loadById(kClothesTable, _clothesInfoMap); }

ClothesInfoManager::~ClothesInfoManager() = default;

std::vector<ClothesInfo*> ClothesInfoManager::getAllClothesInfo() {
    return catalogue::select(_clothesInfoMap, [](ClothesInfo* item) { return item->get_type() != kSkinType; });
}

std::vector<ClothesInfo*> ClothesInfoManager::getClothes(const std::string& type) {
    return catalogue::select(_clothesInfoMap, [&type](ClothesInfo* item) { return item->get_type() == type; });
}

ClothesInfo* ClothesInfoManager::getClothesInfo(int clothesId) { return catalogue::find(_clothesInfoMap, clothesId); }

ClothesInfo* ClothesInfoManager::getClothesInfo(const std::string& type, int index) {
    std::vector<ClothesInfo*> items = getClothes(type);
    if (index < 1 || index > static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(index - 1)];
}

std::vector<ClothesInfo*> ClothesInfoManager::getUnlockedClothes() {
    return catalogue::select(_clothesInfoMap, [](ClothesInfo* item) { return item->isUnlock(); });
}

std::vector<ClothesInfo*> ClothesInfoManager::getLockedClothes() {
    return catalogue::select(_clothesInfoMap, [](ClothesInfo* item) { return !item->isUnlock(); });
}

int ClothesInfoManager::getUnlockedClothesNum() { return static_cast<int>(getUnlockedClothes().size()); }

void ClothesInfoManager::unlockClothes(int clothesId) {
    ClothesInfo* item = getClothesInfo(clothesId);
    if (!item) return;
    item->unlock();
    SingleTon<AchievementManager>::getInstance()->increaseAchievementOperationCount(
        AchievementManager::kClothesUnlocked, 1);
}
