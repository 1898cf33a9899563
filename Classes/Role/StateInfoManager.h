#pragma once
// The rows of the behaviour-state table, by behaviour name.
#include <map>
#include <memory>
#include <string>

#include "BroloFramework/SingleTon.h"

class StateInfo;

class StateInfoManager : public SingleTon<StateInfoManager> {
public:
    StateInfoManager();
    ~StateInfoManager() override;

    // Null when the table has no row of that name.
    StateInfo* getStateInfo(const char* name) const;

private:
    std::map<std::string, std::unique_ptr<StateInfo>> states_;
};
