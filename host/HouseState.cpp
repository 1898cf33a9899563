#include "HouseState.h"

#include <map>

#include "BroloFramework/StateReport.h"
#include "Component/helper/BRHelper.h"
#include "DressUp/DressDataManager.h"
#include "GameData/CatInfoManager.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "Journal/GuidanceController.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/SicknessManager.h"
#include "Targets.h"

#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace host {
namespace {

using state::flag;
using state::number;

// The start screens come before the game reads its save: asking the managers then would build them early.
const char* const kStartScreens[] = {"DefaultScene", "MoxetaLoadingScene"};

// What the screens report; a field several report lists their values, depth first, joined by ",".
class ScreenFields : public StateSink {
public:
    void field(const std::string& name, const std::string& value) override {
        auto [it, added] = values_.emplace(name, value);
        if (!added) it->second += "," + value;
    }
    std::string operator[](const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? "-" : it->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// Asks every screen on stage, depth first.
void askScreens(const eng::Node* node, ScreenFields& fields) {
    if (const auto* report = dynamic_cast<const StateReport*>(node)) report->reportState(fields);
    for (const eng::Node* child : node->getChildren()) askScreens(child, fields);
}

// The lock overlay sits on the running scene or on one of its screens.
bool isLocked(const eng::Scene* scene) {
    if (scene->getChildByTag(BRHelper::kLockTag)) return true;
    for (const eng::Node* screen : scene->getChildren())
        if (screen->getChildByTag(BRHelper::kLockTag)) return true;
    return false;
}

// The screen a scene shows: its first child that is not a camera, else the scene itself.
eng::Node* screenOf(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (!dynamic_cast<eng::Camera*>(child)) return child;
    return scene;
}

std::string ownedFoods() {
    std::string text;
    for (const auto& [id, count] : FoodInfoManager::getInstance()->getOwnedFoodRecord())
        text += (text.empty() ? "" : ",") + id + ":" + std::to_string(count);
    return text.empty() ? "none" : text;
}

// What the cat wears by part, as the dress file keeps it.
std::string dress() {
    std::string text;
    for (const auto& [part, id] : DressDataManager::getInstance()->getLatestDressData())
        text += (text.empty() ? "" : ",") + part + ":" + std::to_string(id);
    return text.empty() ? "none" : text;
}

}  // namespace

StateFields collectState() {
    StateFields fields;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* screen = scene ? screenOf(scene) : nullptr;
    const std::string shown = screen ? className(screen) : "-";
    fields.emplace_back("scene", shown);
    // The framework's screen lock: an overlay that takes every touch while an animation plays out.
    fields.emplace_back("locked", flag(scene && isLocked(scene)));
    if (!screen) return fields;
    for (const char* start : kStartScreens)
        if (shown == start) return fields;

    ScreenFields screens;
    askScreens(scene, screens);
    GuidanceController::getInstance()->reportState(screens);
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    fields.emplace_back("room", screens["room"]);
    fields.emplace_back("camera_x", screens["camera_x"]);
    fields.emplace_back("mood", std::to_string(cat->getMood()));
    fields.emplace_back("hunger", std::to_string(cat->getHunger()));
    fields.emplace_back("cleaness", std::to_string(cat->getCleaness()));
    fields.emplace_back("sleepiness", std::to_string(cat->getSleepiness()));
    fields.emplace_back("droppings", std::to_string(cat->getShitCount()));
    fields.emplace_back("golden", std::to_string(cat->getGoldenShitCount()));
    fields.emplace_back("level", std::to_string(cat->getCurrentLevel()));
    fields.emplace_back("exp", number(cat->getCurrentExp()));
    fields.emplace_back("sleeping", flag(cat->getIsRoleSleeping()));
    fields.emplace_back("behaviour", RoleStateMachine::getInstance()->getCurrentStateID());
    fields.emplace_back("sickness", std::to_string(SicknessManager::getInstance()->getCurrentSickStatus()));
    fields.emplace_back("coins", std::to_string(purse->getGoldValue()));
    fields.emplace_back("diamonds", std::to_string(purse->getDiamondValue()));
    fields.emplace_back("foods", ownedFoods());
    fields.emplace_back("dress", dress());
    fields.emplace_back("cat_look", std::to_string(CatInfoManager::getInstance()->getCurrentCatInfo()
                                                       ? CatInfoManager::getInstance()->getCurrentCatInfo()->get_id()
                                                       : 0));
    // The rest in the order scripts print them; the house, the yard, the games, the cure and the journal
    // screens each report theirs.
    static const char* const kScreenFields[] = {
        "request", "journal", "guidance", "guidance_step", "guidance_shown", "guidance_target",
        "cat_x", "cat_y", "facing", "track", "animation", "pickup", "walking", "eating", "walk_arrow",
        "candy_moves", "candy_score", "candy_missions", "candy_board", "candy_ready",
        "memory_board", "memory_face_up", "memory_pairs", "memory_score", "memory_energy",
        "cake_layers", "cake_score", "cake_drop", "cake_combo", "cake_coins", "cake_diamonds",
        "fruit_lives", "fruit_score", "fruit_in_air", "fruit_wave_left",
        "cure_step", "cure_progress",
    };
    for (const char* name : kScreenFields) fields.emplace_back(name, screens[name]);
    return fields;
}

}  // namespace host
