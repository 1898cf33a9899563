/*
 * Small steps shared by popups: building a food's picture path from its id, switching a node that
 * may be null, and attaching a popup to the running scene.
 */
#include "Common/PopupSupport.h"

#include "eng/Director.h"
#include "eng/Scene.h"

namespace popup {

std::string foodPicture(const std::string& foodId) { return "content/food/" + foodId + ".png"; }

void setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

bool addToRunningScene(eng::Node* popup, int z) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!popup || !scene) return false;
    scene->addChild(popup, z);
    return true;
}

}  // namespace popup
