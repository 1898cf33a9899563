#pragma once
// Asks the player once to rate the game in the store and pays 200 coins for the rating. Offered only
// while the partner SDK allows it, the game is unrated and the player has not closed it in this run.
#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/StateReport.h"

extern const char* const KEY_RATED_FLAG;

class RatingGuideLayer : public PopupLayer, public StateReport {
public:
    // A journal screen on stage: "journal" names it.
    void reportState(StateSink& sink) const override { sink.field("journal", "RatingGuideLayer"); }

    static constexpr int kRatingReward = 200;

    // Null, and nothing shown, unless all three conditions hold.
    static RatingGuideLayer* showInNode(eng::Node* parent, int unused);
    static RatingGuideLayer* create(eng::Node* parent, int unused);
    ~RatingGuideLayer() override;
    virtual bool init(eng::Node* parent, int unused);

    void onEnter() override;
    void onExit() override;
    void onButtonClick(eng::Ref* sender, TouchType type) override;
    // The key goes on to the layer below.
    bool onBackKeyDown() override { return false; }

    void showRatingGuideLayer();
    void removeRatingBag();

    // The store page's result, from any thread and any number of times: the reward step runs once,
    // on the engine's thread, whether or not the popup is still there.
    static void showRatingReward();
    // A new run of the app: the prompt may show again after it was closed.
    static void resetForTests();

private:
    static void payRatingReward();
};
