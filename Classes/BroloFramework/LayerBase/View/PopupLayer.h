#pragma once
// The base of the popups. What every popup does the same way lives here, so that each one keeps only
// its layout, its buttons and what they pay:
// - one answer: the first button that answers calls beginClosing() (or close()); every later touch,
//   ad event or timer sees isClosing() and does nothing;
// - the "in" / "standby" / "out" timeline, and "play out, then remove";
// - the top of the running scene (kTopZ), the close sound, the full-screen ad shown on leaving;
// - the ad events, heard only while on stage, shared with the other listeners or taken alone.
// Popups are made with eng::createWith<T>(...) around their own init.
#include <limits>
#include <string>

#include "BroloFramework/LayerBase/View/StudioLayer.h"
#include "BroloFramework/MoxetaLibrary/ads/MXAdsDelegate.h"

class PopupLayer : public StudioLayer, public MXAdsDelegate {
public:
    // Above every screen and overlay a screen adds.
    static constexpr int kTopZ = std::numeric_limits<int>::max();
    static constexpr const char* kCloseSound = "sounds/ui/close.mp3";
    static constexpr const char* kInAnimation = "in";
    static constexpr const char* kStandbyAnimation = "standby";
    static constexpr const char* kOutAnimation = "out";

    // Who hears the ad events while the popup is on stage.
    enum class AdListening {
        None,
        // Beside the screens below.
        Shared,
        // Alone: a popup that must hear the outcome of its own video.
        Exclusive,
    };

    void onEnter() override;
    void onExit() override;

    bool isClosing() const { return closing_; }

    // On the running scene, by default above everything; false, and nothing added, without one.
    bool showOnRunningScene(int z = kTopZ);

    // Takes the single answer: true the first time, false ever after.
    bool beginClosing();
    // The usual way out: the answer taken, the close sound, "out" then removal, the leaving ad.
    // False, and nothing done, when the popup is already closing.
    bool close();
    // "out" then removal, and the leaving ad; for popups that took the answer themselves.
    void leave();

    // Plays `first` once, then loops `loop`; nothing without a timeline or the animation.
    void playEntry(const std::string& first = kInAnimation, const std::string& loop = kStandbyAnimation);
    // Plays `out` once and removes the popup at its last frame; at once when the layout lacks it,
    // since nothing else would ever take the popup away.
    void playOutThenRemove(const std::string& out = kOutAnimation);

    static void playCloseSound();

protected:
    void setAdListening(AdListening listening) { adListening_ = listening; }
    // The full-screen ad leave() asks for; none when empty.
    void setLeavingAd(const std::string& placement) { leavingAd_ = placement; }
    const std::string& getLeavingAd() const { return leavingAd_; }

private:
    bool closing_ = false;
    bool listening_ = false;
    AdListening adListening_ = AdListening::None;
    std::string leavingAd_;
};
