#pragma once
// The cat's profile card: a small preview of the cat as it looks and dresses now, its name, level
// and experience, and the ways to rename it and choose its look.
#include "BroloFramework/LayerBase/View/PopupLayer.h"

class CatInfo;

namespace eng {
class SkeletonAnimation;
}

class CatInfoLayer : public PopupLayer {
public:
    static void show();
    static CatInfoLayer* create();
    bool init() override;
    void updateUI();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Consumed: the card stays open and the house does not hear it.
    bool onBackKeyDown() override { return true; }
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // "out", removal and the leaving ad, without the close sound: the close button plays that.
    void close();


private:
    void initPreview();
    void setNameText(const std::string& name);

    CatInfo* catInfo_ = nullptr;                  // the catalogue's, not owned
    eng::SkeletonAnimation* preview_ = nullptr;  // a child of "cat_container"
};
