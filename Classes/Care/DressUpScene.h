#pragma once
// Dressing the cat: a part chosen on a tab, its items browsed one by one on a large preview cat,
// the shown item's details, buying a locked item and wearing or taking off an unlocked one.
#include <map>
#include <string>
#include <vector>

#include "BroloFramework/LayerBase/View/StudioLayer.h"

class ClothesInfo;
class VirtualCurrencyLayer;

namespace eng {
class Scene;
class SkeletonAnimation;
}  // namespace eng

class DressUpScene : public StudioLayer {
public:
    // The caller pushes the scene.
    static eng::Scene* createScene();
    static DressUpScene* create();
    bool init() override;
    ~DressUpScene() override;

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    void onCheckBoxClick(eng::Ref* sender, CheckBoxType type) override;

    // Browse one item back (true) or forward (false) in the current part.
    void changeClothes(bool previous);
    // On the preview and in the details; null takes the current part off.
    void changeClothes(ClothesInfo* item);
    void updateIntroduceNode(ClothesInfo* item);
    // Null when no part is chosen or the part has no items.
    ClothesInfo* getCurrentDisplayClothesInfo() const;

    // Tabs are named by a four-character prefix and the part.
    static constexpr size_t kTabPrefix = 4;

private:
    void initDressUI();
    void initRoleSpine();
    void chooseTab(eng::ui::CheckBox* tab);
    void onSwitch(bool wear);
    void buy();
    eng::ui::CheckBox* findTab(const std::string& part) const;

    eng::SkeletonAnimation* preview_ = nullptr;  // owned by the tree
    std::vector<ClothesInfo*> items_;
    std::string part_;
    std::map<std::string, int> browsePositions_;
    eng::Node* dressLayout_ = nullptr;  // owned by the tree
    bool panelShown_ = false;
    VirtualCurrencyLayer* currencyDisplay_ = nullptr;  // owned by the tree
};
