/*
 * Connects the ads facade with the Java ads host in both directions. Outgoing requests go through
 * host_, which looks up a method by its Method index and falls back to a default when the host or
 * the method is absent. Incoming events enter through the exported native functions on the host's
 * thread, pass the engineReady_ gate in post and run on the engine's thread, where they reach the
 * listeners. The exit answer is the exception: it runs its stored callback directly on the thread
 * that delivers it. init has to run before requests have any effect.
 */
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManagerJNI.h"

#include "BroloFramework/MoxetaLibrary/EngineThread.h"
#include "BroloFramework/MoxetaLibrary/ads/ZBAdsManager.h"

namespace {

// Each value is an index into the list from adsMethods, so both must keep the same order:
// kShowNative is 2 and has to match the third entry. A new method goes into both at the same
// position.
enum Method : size_t {
    kPreloadAllAds,
    kShowBannerAds,
    kShowNative,
    kHideNative,
    kShowInterstitialAds,
    kShowCrosspromoAds,
    kShowRewardedAds,
    kSetBannerAdsVisibility,
    kRemoveBannerAds,
    kSetLayout,
    kSetDebugMode,
    kSetAdsActive,
    kIsRewardAdsAvailable,
    kNeedShowAdsTips,
    kIsAdsVersionPack,
};

// Signatures must fit the C++ arguments of the calls below, since JavaHost packs int as I, bool as
// Z and text as a String without checking them against the signature. "(IIIILjava/lang/String;)V"
// takes four ints and a string and returns nothing. Order matters for a host that lacks a method
// as well, because the lookup stops there: without showNative, entries 0 and 1 work and the rest
// stay unset.
std::vector<JavaMethod> adsMethods() {
    return {
        {"preloadAllAds", "()V", "JNI get Java method preload Failed!"},
        {"showBannerAds", "(Ljava/lang/String;)V", "JNI get Java method showBannerAds Failed!"},
        {"showNative", "(IIIILjava/lang/String;)V", "JNI get Java method showNative Failed!"},
        {"hideNative", "()V", "JNI get Java method hideNative Failed!"},
        {"showInterstitialAds", "(Ljava/lang/String;)V", "JNI get Java method showInterstitialAds Failed!"},
        {"showCrosspromoAds", "()V", "JNI get Java method showCrosspromoAds Failed!"},
        {"showRewardedAds", "(Ljava/lang/String;)Z", "JNI get Java method showRewardedAds Failed!"},
        {"setBannerAdsVisibility", "(Z)V", "JNI get Java method setBannerAdsVisibility Failed!"},
        {"removeBannerAds", "()V", "JNI get Java method removeBannerAds Failed!"},
        {"setLayout", "(I)V", "JNI get Java method setLayout Failed!"},
        {"setDebugMode", "(Z)V", "JNI get Java method setDebugMode Failed!"},
        {"setAdsActive", "(Z)V", "JNI get Java method setAdsActive Failed!"},
        {"isRewardAdsAvailable", "(Ljava/lang/String;)Z", "JNI get Java method isRewardAdsAvailable Failed!"},
        {"needShowAdsTips", "()Z", "JNI get Java method _methodneedShowAdsTips Failed!"},
        {"isAdsVersionPack", "()Z", "JNI get Java method _methodIsAdsVersionPack Failed!"},
    };
}

}  // namespace

// Starts with the method list but no Java object, so requests made before init do nothing or
// return their default.
ZBAdsManagerJNI::ZBAdsManagerJNI() : host_(adsMethods()) {}

ZBAdsManagerJNI* ZBAdsManagerJNI::getInstance() {
    // The host's thread and the engine's thread both come through here; a function-local static is
    // initialised only once even then.
    static ZBAdsManagerJNI* instance = new ZBAdsManagerJNI();
    return instance;
}

bool ZBAdsManagerJNI::init(JNIEnv* env, jobject host) {
    // The VM has to be stored first: attach may need it to release a previous host's references,
    // and later calls need it to get an environment.
    JNIHelper::getInstance()->init(env);
    // BeforeLookup keeps the object even if a method is missing, so the methods found up to that
    // point remain callable although init returns false.
    return host_.attach(env, host, JavaHost::KeepObject::BeforeLookup, "initial JNI BannerAds class Failed!",
                        "Cache JNI jobject Java Failed!", "Cache JNI jobject Java _adsJava");
}

void ZBAdsManagerJNI::preload() {
    JNI_LOG("ZBAdsManagerJNI------------------->call preload!");
    // Only decides whether the second log line appears; callVoid does its own check for the host.
    if (!host_.hasObject()) return;
    JNI_LOG("ZBAdsManagerJNI------------------->call preload");
    host_.callVoid(kPreloadAllAds);
}

// A null placement reaches Java as an empty string, here and in the other calls that take one.
void ZBAdsManagerJNI::showBannerAds(const char* placement) { host_.callVoid(kShowBannerAds, placement); }

void ZBAdsManagerJNI::showNativeAds(int first, int second, int width, int height, const char* placement) {
    // The argument order has to follow the Java signature; four ints in a row would hide a swap
    // from the compiler.
    host_.callVoid(kShowNative, first, second, width, height, placement);
}

void ZBAdsManagerJNI::hideNativeAds() { host_.callVoid(kHideNative); }

void ZBAdsManagerJNI::showInterstitialAds(const char* placement) { host_.callVoid(kShowInterstitialAds, placement); }

void ZBAdsManagerJNI::showCrosspromoAds() { host_.callVoid(kShowCrosspromoAds); }

// Returns what Java answered, or false when the host or method is absent or the call threw.
bool ZBAdsManagerJNI::showRewardedAds(const char* placement) {
    return host_.callBoolean(kShowRewardedAds, false, placement);
}

// Only stores the callback, replacing any earlier one, and makes no Java call; it waits for
// onExitCallback. Without a host the callback is dropped and never runs.
void ZBAdsManagerJNI::showExit(std::function<void(bool)> callback) {
    if (!host_.hasObject()) return;
    // The answer can arrive on another thread while this one is writing.
    std::lock_guard<std::mutex> lock(exitMutex_);
    exitCallback_ = std::move(callback);
}

void ZBAdsManagerJNI::setVisible(bool visible) { host_.callVoid(kSetBannerAdsVisibility, visible); }

void ZBAdsManagerJNI::removeBannerAds() { host_.callVoid(kRemoveBannerAds); }

// The facade's LAYOUT_TYPE arrives as a plain int, so kLayoutBottom is sent as 1.
void ZBAdsManagerJNI::setLayout(int layout) { host_.callVoid(kSetLayout, layout); }

void ZBAdsManagerJNI::setDebugMode(bool debug) { host_.callVoid(kSetDebugMode, debug); }

void ZBAdsManagerJNI::setAdsActive(bool active) { host_.callVoid(kSetAdsActive, active); }

// False can mean "no reward" as well as "no host to ask".
bool ZBAdsManagerJNI::isRewardAvailable(const char* placement) {
    return host_.callBoolean(kIsRewardAdsAvailable, false, placement);
}

bool ZBAdsManagerJNI::needShowAdsTips() { return host_.callBoolean(kNeedShowAdsTips, false); }

bool ZBAdsManagerJNI::isAdsVersionPack() { return host_.callBoolean(kIsAdsVersionPack, false); }

// Called on the host's thread. The event runs after this returns, so it must own its data and not
// refer to the caller's locals.
void ZBAdsManagerJNI::post(std::function<void()> event) {
    // Events before the engine is ready are lost, never replayed.
    if (!engineReady_.load()) return;
    runInEngineThread(std::move(event));
}

namespace {

// The listeners first, then the facade's own callback, both on the engine's thread.
template <class Member, class Callback, class... Args>
std::function<void()> adsEvent(Member member, Callback ZBAdsManager::*callback, Args... args) {
    // Captures by value because the native call that delivered the arguments may be over by the
    // time this runs.
    return [=]() {
        ZBAdsManager* ads = ZBAdsManager::getInstance();
        ads->dispatchDelegateEvent(member, args...);
        // Calling an empty std::function would throw, and these callbacks are optional.
        if (ads->*callback) (ads->*callback)(args...);
    };
}

}  // namespace

// The kind is passed on as the host sent it, without a check against ADS_TYPE.
void ZBAdsManagerJNI::onAdsLoaded(int adsType) {
    post(adsEvent(&MXAdsDelegate::onAdsLoaded, &ZBAdsManager::onAdsLoadedCallback, adsType));
}

// A null error from Java has already become an empty string in the native entry point.
void ZBAdsManagerJNI::onAdsLoadFailed(int adsType, std::string error) {
    post(adsEvent(&MXAdsDelegate::onAdsLoadFailed, &ZBAdsManager::onAdsLoadFailedCallback, adsType, error));
}

void ZBAdsManagerJNI::onAdsClicked(int adsType) {
    post(adsEvent(&MXAdsDelegate::onAdsClicked, &ZBAdsManager::onAdsClickedCallback, adsType));
}

void ZBAdsManagerJNI::onAdsExpanded(int adsType) {
    post(adsEvent(&MXAdsDelegate::onAdsExpanded, &ZBAdsManager::onAdsExpandedCallback, adsType));
}

void ZBAdsManagerJNI::onAdsCollapsed(int adsType) {
    post(adsEvent(&MXAdsDelegate::onAdsCollapsed, &ZBAdsManager::onAdsCollapsedCallback, adsType));
}

void ZBAdsManagerJNI::onAdsRewarded(std::string placement, int amount, bool skipped) {
    // Built by hand because the two receivers take different arguments, which adsEvent can't
    // express. For a reward of 5 at "shop", listeners get (3571, "shop", 5, false) and the
    // facade's callback gets ("shop", 5, false).
    post([placement, amount, skipped]() {
        ZBAdsManager* ads = ZBAdsManager::getInstance();
        ads->dispatchDelegateEvent(&MXAdsDelegate::onAdsRewarded, static_cast<int>(kAdsTypeRewarded), placement,
                                   amount, skipped);
        if (ads->onAdsRewardedCallback) ads->onAdsRewardedCallback(placement, amount, skipped);
    });
}

// Bypasses post, so it ignores engineReady_ and runs the callback on the calling thread; a
// callback that touches engine objects has to hand that work over itself, for example with
// runInEngineThread. The callback stays stored afterwards, so another answer runs it again.
void ZBAdsManagerJNI::onExitCallback(bool exit) {
    JNI_LOG("ZBAdsManagerJNI::onExitCallback");
    std::function<void(bool)> callback;
    {
        std::lock_guard<std::mutex> lock(exitMutex_);
        // Copied under the lock and run outside it, so the callback may call showExit without
        // deadlocking on exitMutex_.
        callback = exitCallback_;
    }
    if (!callback) return;
    JNI_LOG("ZBAdsManagerJNI::onExitCallback---->in");
    callback(exit);
}

// Both flavours of the Java ads host register the same natives; the second also answers the exit prompt.
#define ZB_ADS_NATIVES(prefix)                                                                            \
    extern "C" JNIEXPORT void JNICALL prefix##_navtiveInit(JNIEnv* env, jobject thiz) {                    \
        ZBAdsManagerJNI::getInstance()->init(env, thiz);                                                   \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsLoaded(JNIEnv*, jobject, jint adsType) {              \
        ZBAdsManagerJNI::getInstance()->onAdsLoaded(adsType);                                              \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsClicked(JNIEnv*, jobject, jint adsType) {             \
        ZBAdsManagerJNI::getInstance()->onAdsClicked(adsType);                                             \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsFailed(JNIEnv* env, jobject, jint adsType, jstring error) { \
        ZBAdsManagerJNI::getInstance()->onAdsLoadFailed(adsType, JNIHelper::toStdString(env, error));      \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsExpanded(JNIEnv*, jobject, jint adsType) {            \
        ZBAdsManagerJNI::getInstance()->onAdsExpanded(adsType);                                            \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsCollapsed(JNIEnv*, jobject, jint adsType) {           \
        ZBAdsManagerJNI::getInstance()->onAdsCollapsed(adsType);                                           \
    }                                                                                                      \
    extern "C" JNIEXPORT void JNICALL prefix##_onAdsRewarded(JNIEnv* env, jobject, jstring placement,      \
                                                             jint amount, jboolean skipped) {              \
        ZBAdsManagerJNI::getInstance()->onAdsRewarded(JNIHelper::toStdString(env, placement), amount,      \
                                                      skipped == JNI_TRUE);                                \
    }

// The prefix spells the Java package and class, with underscores for dots, and JNI finds each
// function by that full name. Renaming the Java class, its package or a native method, navtiveInit
// included, breaks the link. Both expansions feed the same singleton, so the host that registered
// last receives the requests.
ZB_ADS_NATIVES(Java_com_moxeta_library_ovik_ads_MXAdsManager)
ZB_ADS_NATIVES(Java_com_moxeta_libvelmo_ads_MXAdsManager)

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_libvelmo_ads_MXAdsManager_onExitCallback(JNIEnv*, jobject,
                                                                                           jboolean exit) {
    // Turns the Java boolean into a C++ bool; only JNI_TRUE counts as a yes.
    ZBAdsManagerJNI::getInstance()->onExitCallback(exit == JNI_TRUE);
}
