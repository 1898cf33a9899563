#pragma once
// The cat's profile card: a small preview of the cat as it looks and dresses now, its name, level
// and experience, and the ways to rename it and choose its look.
#include "BroloFramework/LayerBase/View/StudioLayer.h"

class CatInfo;

namespace eng {
class SkeletonAnimation;
}

class CatInfoLayer : public StudioLayer {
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
    void close();

    bool isClosing() const { return closing_; }

private:
    void initPreview();
    void setNameText(const std::string& name);

    CatInfo* catInfo_ = nullptr;                  // the catalogue's, not owned
    eng::SkeletonAnimation* preview_ = nullptr;  // a child of "cat_container"
    // The first close wins; taps during "out" are ignored.
    bool closing_ = false;
};
