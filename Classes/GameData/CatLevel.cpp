#include "GameData/CatLevel.h"

#include "BroloFramework/SingleTon.h"
#include "Role/RoleAttributeManager.h"

namespace catLevel {
namespace {

std::function<int()>& source() {
    static std::function<int()> replacement;
    return replacement;
}

}  // namespace

int current() {
    if (source()) return source()();
    return SingleTon<RoleAttributeManager>::getInstance()->getCurrentLevel();
}

void setSourceForTests(std::function<int()> replacement) { source() = std::move(replacement); }

}  // namespace catLevel
