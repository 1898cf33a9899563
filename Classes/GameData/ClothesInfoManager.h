#pragma once
// The cat's clothes, listed by dress part, and their unlocking.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BroloFramework/SingleTon.h"
#include "GameData/ClothesInfo.h"

class ClothesInfoManager : public SingleTon<ClothesInfoManager> {
public:
    ClothesInfoManager();
    ~ClothesInfoManager() override;

    // Every item but the cat's looks ("skin").
    std::vector<ClothesInfo*> getAllClothesInfo();
    // Items whose type equals the text exactly, ascending id.
    std::vector<ClothesInfo*> getClothes(const std::string& type);
    ClothesInfo* getClothesInfo(int clothesId);
    // The index-th item of that type, counted from 1; null outside 1 to the count.
    ClothesInfo* getClothesInfo(const std::string& type, int index);
    std::vector<ClothesInfo*> getUnlockedClothes();
    std::vector<ClothesInfo*> getLockedClothes();
    int getUnlockedClothesNum();
    // Counts achievement 1101 on every call for a known id, even when already unlocked.
    void unlockClothes(int clothesId);

private:
    std::map<int, std::unique_ptr<ClothesInfo>> _clothesInfoMap;
};
