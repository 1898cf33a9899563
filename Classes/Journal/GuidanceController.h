#pragma once
// The one entry point of the scripted tutorials: starts a table's overlay over the running scene once,
// carries it across a scene change, forwards the game's step reports and tells a screen when it ends.
// Every screen asks isProgramGuiding to hold back while a tutorial runs.
#include <functional>
#include <string>

#include "BroloFramework/StateReport.h"
#include "eng/Ref.h"

class GuidanceLayer;

class GuidanceController : public StateReport {
public:
    static constexpr int kOverlayZOrder = 65555;  // above every screen and popup
    static constexpr const char* kFirstRunTable = "configs/guidance_cfg.csv";
    static constexpr const char* kLevelUpTable = "configs/upgrade_guidance.csv";
    static constexpr const char* kOpeningTable = "configs/cat_born_guidance_cfg.csv";

    // Created on first use and never destroyed: screens may still ask during process exit.
    static GuidanceController* getInstance();

    virtual std::function<void()> getOnGuidanceEnded() const { return onEnded_; }
    // Runs at the end of every later tutorial until replaced; a screen clears it before it goes away.
    virtual void setOnGuidanceEnded(const std::function<void()>& callback) { onEnded_ = callback; }

    // Starts the table's tutorial unless it is done or one already runs (that start is dropped, not
    // queued); true when it started.
    bool startGuidance(const std::string& file);
    // Reads the table's steps ahead of a start that will follow, unless it is done.
    void prepareGuidance(const std::string& file);
    // The done flag "key_init_guidance_" + table path, false when absent.
    bool isGuidanceEnd(const std::string& file) const;
    bool isProgramGuiding() const { return guiding_; }
    // Takes the overlay off its scene, keeping its state, before a scene change.
    void pauseGuidance();
    // Puts a paused overlay on the running scene and shows its step again.
    void resumeGuidance();
    // The game finished step n (1-based); dropped unless that step is on show.
    void setStepCompleted(int n);
    // The overlay's end handler.
    void gameGuidanceEnded();

    GuidanceLayer* getGuidanceLayer() const { return overlay_.get(); }
    // The running tutorial's table, its step, whether it shows and where its hand points; asked of the
    // controller, as a paused overlay is off stage.
    void reportState(StateSink& sink) const override;

    // Tests stand in for a running tutorial with the flag alone.
    void setProgramGuiding(bool guiding) { guiding_ = guiding; }
    // Drops the overlay, the flag and the end callback.
    void resetForTests();

protected:
    GuidanceController() = default;
    virtual ~GuidanceController() = default;

private:
    static GuidanceController* m_pInstance;
    eng::RefPtr<GuidanceLayer> overlay_;
    bool guiding_ = false;
    std::function<void()> onEnded_;
};
