/*
 * Loads the behaviour-state table once, in the constructor, and then answers lookups by name with
 * pointers to rows that the map goes on owning, so callers can edit a row but must not delete it.
 */
#include "Role/StateInfoManager.h"

#include "GameData/CatalogueLoader.h"
#include "GameData/StateInfo.h"
#include "eng/Log.h"

namespace {
const char* const kStateTable = "configs/state.csv";
}

StateInfoManager::StateInfoManager() {
    catalogue::forEachRecord<StateInfo>(kStateTable, [this](std::unique_ptr<StateInfo> row) {
        // The first of two rows with the same name stays.
        const std::string name = row->getStateName();
        states_.emplace(name, std::move(row));
    });
    if (states_.empty()) eng::log("StateInfoManager: no behaviour states in %s", kStateTable);
}

StateInfoManager::~StateInfoManager() = default;

StateInfo* StateInfoManager::getStateInfo(const char* name) const {
    // Checked first because building the std::string key from a null pointer is undefined.
    if (!name) return nullptr;
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.get();
}
