#pragma once
// The bedroom: the cat in its nest under the room's front armature, and the light switch that puts
// it to sleep in the dark and wakes it again; while it sleeps the room suggests a mini-game.
#include "House/GameBaseLayer.h"
#include "Role/RoleAttributeManager.h"

class GameTipLayer;
namespace eng {
class Armature;
class LayerColor;
}  // namespace eng

class BedRoomLayer : public GameBaseLayer, public RoleAttributeChangeDelegate {
public:
    static constexpr const char* kLayout = "bedroom.csb";
    static constexpr const char* kFrontArmature = "bedroom1";
    static constexpr const char* kFrontArmatureFile = "animations/bedroom1/bedroom1.ExportJson";
    static constexpr const char* kLightSwitch = "btn_light";
    static constexpr const char* kTipKey = "delayShowGameTip";
    static constexpr const char* kGuideSleepKey = "guideSleep";
    static constexpr int kNestAnimation = 40002;
    static constexpr int kFallAsleepAnimation = 40001;
    static constexpr int kMaskZ = 99;
    static constexpr float kCatScale = 0.9f;

    static BedRoomLayer* create() { return eng::createWithInit<BedRoomLayer>(); }
    ~BedRoomLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;
    void beforeCaptureScreen() override;
    void afterCaptureScreen() override;
    void onRoleAttributeChanged(AttributeType type) override;

    void refreshDecorate();
    void createMaskLayer();
    void openLight();
    void closeLight();
    void onSpineAnimationEnd(int id, int loopCount);

private:
    void showGameTip();
    void setLightSwitch(bool off);
    void listenToCat(bool on);

    eng::Armature* roomArmature = nullptr;
    eng::LayerColor* maskLayer = nullptr;
    GameTipLayer* tipLayer = nullptr;
};
