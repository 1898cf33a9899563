/*
 * Wraps the audio, analytics and role singletons in short calls for the house, and opens the
 * dressing and cooking scenes. Both are pushed over the current scene; if one can't be created,
 * nothing is pushed and the screen stays as it is.
 */
#include "House/HouseScreen.h"

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Care/DressUpScene.h"
#include "Care/FoodMakeScene.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace house {

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

void sendEvent(const char* name) { ZBAnalysis::getInstance()->sendEvent(name, ""); }

bool isGuidenceEnd() { return RoleAttributeManager::getInstance()->isGuidenceEnd(); }

void openDressUp() {
    if (eng::Scene* scene = DressUpScene::createScene()) eng::Director::getInstance()->pushScene(scene);
}

void openCooking() {
    if (eng::Scene* scene = FoodMakeScene::createScene()) eng::Director::getInstance()->pushScene(scene);
}

}  // namespace house
