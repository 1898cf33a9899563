#include "Common/PopupSupport.h"

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/ui/Timeline.h"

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

void playThenLoop(eng::ui::Timeline* timeline, const std::string& first, const std::string& then) {
    if (!timeline) return;
    timeline->setLastFrameCallFunc([timeline, then] {
        timeline->clearLastFrameCallFunc();
        timeline->play(then, true);
    });
    timeline->play(first, false);
}

void playOutThenRemove(StudioLayer* layer) {
    eng::ui::Timeline* timeline = layer->getTimeline();
    if (!timeline || !timeline->isAnimationInfoExists("out")) {
        // Without the animation nothing would ever take the popup away.
        layer->removeFromParent();
        return;
    }
    timeline->setLastFrameCallFunc([layer, timeline] {
        timeline->clearLastFrameCallFunc();
        layer->removeFromParent();
    });
    timeline->play("out", false);
}

}  // namespace popup
