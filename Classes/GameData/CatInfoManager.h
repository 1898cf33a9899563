#pragma once
// The cat's selectable looks and the look the player chose.
#include <map>
#include <memory>
#include <vector>

#include "BroloFramework/SingleTon.h"
#include "GameData/CatInfo.h"

class CatInfoManager : public SingleTon<CatInfoManager> {
public:
    static constexpr int kDefaultCatId = 10101;

    // Reads the table; the process instance comes from getInstance().
    CatInfoManager();
    ~CatInfoManager() override;

    // Null when the catalogue lacks the stored look.
    CatInfo* getCurrentCatInfo();
    void setCurrentSeletCatID(int catId);
    std::vector<CatInfo*> getAllCatInfo();
    std::vector<CatInfo*> getUnlockedCats();
    std::vector<CatInfo*> getLockedCats();
    int getUnlockedCatNum();
    CatInfo* getCatInfo(int catId);
    void unlockCat(int catId);

private:
    std::map<int, std::unique_ptr<CatInfo>> _catInfoMap;
};
