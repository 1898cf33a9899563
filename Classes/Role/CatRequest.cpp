/*
 * Turns sickness and needs into one wish: the first pressing need wins, and only a contented cat
 * gets a weighted random one.
 */
#include "Role/CatRequest.h"

#include <iterator>

#include "Role/RoleAttributeManager.h"
#include "Role/SicknessManager.h"

namespace catrequest {

namespace {

// Adds 35 + 10 + 10 + 10 + 35 = 100 at compile time, so a changed chance that breaks the total
// stops the build.
constexpr int chancesTotal() {
    int total = 0;
    for (const Chance& chance : kContentedChances) total += chance.percent;
    return total;
}
static_assert(chancesTotal() == kDrawMax, "a contented cat always wishes for something");

bool low(int need) { return need < RoleAttributeManager::kNeedLowBelow; }

}  // namespace

Needs current() {
    const RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    Needs needs;
    needs.sick = SicknessManager::getInstance()->isInIllStatus();
    needs.hunger = cat->getHunger();
    needs.cleaness = cat->getCleaness();
    needs.sleepiness = cat->getSleepiness();
    return needs;
}

Request choose(const Needs& needs, const std::function<int()>& draw) {
    if (needs.sick) return kCure;
    if (low(needs.hunger)) return kFood;
    if (low(needs.sleepiness)) return kSleep;
    if (low(needs.cleaness)) return kBath;
    const int r = draw();
    int upTo = 0;
    for (const Chance& chance : kContentedChances) {
        // The running total goes 35, 45, 55, 65, 100: a draw of 50 passes the first two and stops
        // at 55, kClothes.
        upTo += chance.percent;
        if (r <= upTo) return chance.request;
    }
    return kContentedChances[std::size(kContentedChances) - 1].request;
}

}  // namespace catrequest
