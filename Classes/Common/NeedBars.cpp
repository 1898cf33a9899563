/*
 * Looks up the four need nodes of a layout once, then redraws them on demand from the cat's
 * attributes. update() pairs each stored node with its value by position and hands both to
 * showValue(), which searches the node for its parts on each call and so needs no NeedBars object.
 * light() touches the light child alone and leaves the values as they are.
 */
#include "Common/NeedBars.h"

#include <cstring>
#include <string>

#include "BroloFramework/Utils/ViewFinder.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Sprite.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"

namespace {

constexpr const char* kBar = "plan";
constexpr const char* kBackground = "main_plan_bg_1";
constexpr const char* kPercent = "percent";
constexpr const char* kLight = "light";
constexpr const char* kLowBarImage = "ui_public/main/sub/main_plan_bg2.png";
constexpr const char* kBarImage = "ui_public/main/sub/main_plan_bg.png";

}  // namespace

NeedBars::NeedBars(eng::Node* layout) {
    if (!layout) return;
    for (size_t i = 0; i < nodes_.size(); ++i)
        nodes_[i] = broloFramework::findViewByName<eng::Node*>(layout, kNeedNames[i]);
}

void NeedBars::update() const {
    const RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    // Node and value meet only by index, so this order must follow kNeedNames: slot 2 is
    // "cleaness" in both.
    const int values[] = {cat->getMood(), cat->getHunger(), cat->getCleaness(), cat->getSleepiness()};
    for (size_t i = 0; i < nodes_.size(); ++i) showValue(nodes_[i], values[i]);
}

void NeedBars::showValue(eng::Node* node, int value) {
    if (!node) return;
    using broloFramework::findViewByName;
    if (auto* bar = findViewByName<eng::ui::LoadingBar*>(node, kBar)) bar->setPercent(static_cast<float>(value));
    // The comparison is strict, so a value equal to kNeedLowBelow still shows the normal
    // background.
    if (auto* background = findViewByName<eng::Sprite*>(node, kBackground))
        background->setTexture(value < RoleAttributeManager::kNeedLowBelow ? kLowBarImage : kBarImage);
    if (auto* text = findViewByName<eng::ui::Text*>(node, kPercent)) text->setString(std::to_string(value) + "%");
}

void NeedBars::light(const char* needName) const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]) continue;
        // A null needName is tested before strcmp, which must not receive it.
        if (eng::Node* light = nodes_[i]->getChildByName(kLight))
            light->setVisible(needName && std::strcmp(needName, kNeedNames[i]) == 0);
    }
}
