#pragma once
// Choosing the cat's look: the looks browsed one by one on a large preview cat, the shown look's
// details, buying a locked look and making an unlocked one the cat's own.
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"

class CatInfo;
class VirtualCurrencyLayer;

namespace eng {
class Scene;
class SkeletonAnimation;
}  // namespace eng

class SkinChooseScene : public StudioLayer {
public:
    // The caller pushes the scene.
    static eng::Scene* createScene();
    static SkinChooseScene* create();
    bool init() override;
    ~SkinChooseScene() override;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;

    void changeSkin(bool previous);
    void changeSkinWithInfo(CatInfo* cat);
    void updateIntroduceNode(CatInfo* cat);
    // The look browsed to; the cat's own look before the first browse.
    CatInfo* getCurrentDisplayCatInfo() const;

private:
    void initRoleSpine();
    void buy();

    eng::SkeletonAnimation* preview_ = nullptr;  // owned by the tree
    std::vector<CatInfo*> looks_;
    int position_ = -1;
    bool panelShown_ = false;
    VirtualCurrencyLayer* currencyDisplay_ = nullptr;  // owned by the tree
};
