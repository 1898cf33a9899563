#include "GameData/CatInfoManager.h"

#include "GameData/CatalogueLoader.h"
#include "eng/UserDefault.h"

namespace {

const char* const kCatTable = "configs/cat_data.csv";
const char* const kSelectedCatKey = "SELETED_CAT_ID";

}  // namespace

CatInfoManager::CatInfoManager() { catalogue::loadById(kCatTable, _catInfoMap); }

CatInfoManager::~CatInfoManager() = default;

CatInfo* CatInfoManager::getCurrentCatInfo() {
    int catId = eng::UserDefault::getInstance()->getIntegerForKey(kSelectedCatKey, kDefaultCatId);
    return getCatInfo(catId);
}

void CatInfoManager::setCurrentSeletCatID(int catId) {
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kSelectedCatKey, catId);
    store->flush();
}

std::vector<CatInfo*> CatInfoManager::getAllCatInfo() { return catalogue::all(_catInfoMap); }

std::vector<CatInfo*> CatInfoManager::getUnlockedCats() {
    return catalogue::select(_catInfoMap, [](CatInfo* cat) { return cat->isUnlock(); });
}

std::vector<CatInfo*> CatInfoManager::getLockedCats() {
    return catalogue::select(_catInfoMap, [](CatInfo* cat) { return !cat->isUnlock(); });
}

int CatInfoManager::getUnlockedCatNum() { return static_cast<int>(getUnlockedCats().size()); }

CatInfo* CatInfoManager::getCatInfo(int catId) { return catalogue::find(_catInfoMap, catId); }

void CatInfoManager::unlockCat(int catId) {
    if (CatInfo* cat = getCatInfo(catId)) cat->unlock();
}
