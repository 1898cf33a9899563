#pragma once
// One diary page on screen: its background and the picture of the chosen cat look, under a cover
// until the page has been viewed. An unlocked page's cover is scratched away with a finger; past
// 0.6 of the cover the page counts as viewed and the rest of the cover fades out.
#include <functional>

#include "eng/EventListenerTouch.h"
#include "eng/Sprite.h"

class DiaryInfo;
class SmearNode;

class DiaryItem : public eng::Sprite {
public:
    using ViewedCallback = std::function<void()>;

    static constexpr float kPageWidth = 490.0f;
    static constexpr float kRevealAbove = 0.6f;  // of the cover's 10 x 10 grid; the 61st cell reveals
    static constexpr int kStampSpacing = 10;
    static constexpr float kMarkKeptWithin = 5.0f;  // a shorter move is a tap: the "new" mark stays

    // Null when the page background cannot be loaded.
    static DiaryItem* create(DiaryInfo* info);
    virtual bool init(DiaryInfo* info);

    void onEnter() override;
    void onExit() override;

    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);

    virtual ViewedCallback getDiaryViewedCallback() const { return diaryViewedCallback_; }
    virtual void setDiaryViewedCallback(const ViewedCallback& callback) { diaryViewedCallback_ = callback; }

    DiaryInfo* getDiaryInfo() const { return diaryInfo_; }
    // The coverage callback of the cover: touched cells / 100.
    void onSmearNodeDrawing(float fraction);

private:
    void createSmearNode();
    void initListener();
    void stopScratchSound();

    DiaryInfo* diaryInfo_ = nullptr;
    SmearNode* smearNode_ = nullptr;
    eng::Sprite* newIcon_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    bool revealed_ = false;
    bool scratching_ = false;
    ViewedCallback diaryViewedCallback_;
};
