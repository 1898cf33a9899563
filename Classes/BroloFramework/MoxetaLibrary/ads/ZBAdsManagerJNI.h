#pragma once
// The Java ads host: its methods, and its events handed to the engine's thread once the engine is ready.
#include <jni.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class ZBAdsManagerJNI {
public:
    static ZBAdsManagerJNI* getInstance();

    bool init(JNIEnv* env, jobject host);

    void preload();
    void showBannerAds(const char* placement);
    void showNativeAds(int first, int second, int width, int height, const char* placement);
    void hideNativeAds();
    void showInterstitialAds(const char* placement);
    void showCrosspromoAds();
    bool showRewardedAds(const char* placement);
    // Stored while a host is there; the host answers through onExitCallback.
    void showExit(std::function<void(bool)> callback);
    void setVisible(bool visible);
    void removeBannerAds();
    void setLayout(int layout);
    void setDebugMode(bool debug);
    void setAdsActive(bool active);
    bool isRewardAvailable(const char* placement);
    bool needShowAdsTips();
    bool isAdsVersionPack();
    void show(int adsType) {}

    void setEngineReady(bool ready) { engineReady_.store(ready); }
    bool isEngineReady() const { return engineReady_.load(); }

    // Host's thread: dropped until the engine is ready, then dispatched on the engine's thread.
    void onAdsLoaded(int adsType);
    void onAdsLoadFailed(int adsType, std::string error);
    void onAdsClicked(int adsType);
    void onAdsExpanded(int adsType);
    void onAdsCollapsed(int adsType);
    void onAdsRewarded(std::string placement, int amount, bool skipped);
    // Host's thread, not gated.
    void onExitCallback(bool exit);

private:
    ZBAdsManagerJNI();
    void post(std::function<void()> event);

    std::atomic<bool> engineReady_{false};
    std::mutex exitMutex_;
    std::function<void(bool)> exitCallback_;
    JavaHost host_;
};
