#pragma once
// What the cat wears: one clothes item id per dress part (0 when taken off), kept in a property list.
#include <map>
#include <string>

#include "BroloFramework/SingleTon.h"
#include "eng/Value.h"

class DressDataManager : public SingleTon<DressDataManager> {
public:
    using DressData = std::map<std::string, long>;

    // Reads the dress file; the process instance comes from getInstance().
    DressDataManager();
    ~DressDataManager() override;

    // Rewrites the whole file at once.
    void saveUserLatestDressData(const std::string& part, long clothesId);
    DressData getLatestDressData();
    // Empty when the user key is absent.
    DressData getDressDataByID(const std::string& userKey);
    long getUserLatestDressData(const std::string& part);

private:
    eng::ValueMap _dressData;
};
