package com.moxeta.library.ovik.ads;

import catgame.host.Phone;

/** The ads host: answers from the phone's state, and ends each shown video as the script asked. */
public class MXAdsManager {
    static { Phone.loadGame(); }

    public native void navtiveInit();
    public native void onAdsLoaded(int kind);
    public native void onAdsClicked(int kind);
    public native void onAdsFailed(int kind, String error);
    public native void onAdsExpanded(int kind);
    public native void onAdsCollapsed(int kind);
    public native void onAdsRewarded(String placement, int amount, boolean skipped);

    private static MXAdsManager registered;

    public void register() {
        registered = this;
        Phone.onHostThread(this::navtiveInit);
    }

    /** A video became ready: the game hears it loaded. */
    public static void videoLoaded() {
        MXAdsManager host = registered;
        if (host != null) Phone.owe(() -> host.onAdsLoaded(Phone.VIDEO_KIND));
    }

    private static void asked(String name, Object... args) { Phone.askedAds(Phone.text(name, args)); }

    private static boolean answered(boolean answer, String name, Object... args) {
        Phone.askedAds(Phone.text(name, args) + " -> " + answer);
        return answer;
    }

    public void preloadAllAds() { asked("preloadAllAds"); }
    public void showBannerAds(String placement) { asked("showBannerAds", placement); }
    public void showNative(int a, int b, int w, int h, String placement) { asked("showNative", a, b, w, h, placement); }
    public void hideNative() { asked("hideNative"); }
    public void showInterstitialAds(String placement) { asked("showInterstitialAds", placement); }
    public void showCrosspromoAds() { asked("showCrosspromoAds"); }

    public boolean showRewardedAds(String placement) {
        if (!Phone.videoReady()) return answered(false, "showRewardedAds", placement);
        String end = Phone.takeNextEnd();
        if (end.equals("failed")) {
            Phone.owe(() -> onAdsFailed(Phone.VIDEO_KIND, "the video did not play"));
            return answered(false, "showRewardedAds", placement);
        }
        boolean skipped = end.equals("skipped");
        Phone.owe(() -> onAdsRewarded(placement, skipped ? 0 : 1, skipped));
        return answered(true, "showRewardedAds", placement + " [" + end + "]");
    }

    public void setBannerAdsVisibility(boolean visible) { asked("setBannerAdsVisibility", visible); }
    public void removeBannerAds() { asked("removeBannerAds"); }
    public void setLayout(int layout) { asked("setLayout", layout); }
    public void setDebugMode(boolean debug) { asked("setDebugMode", debug); }
    public void setAdsActive(boolean active) { asked("setAdsActive", active); }
    public boolean isRewardAdsAvailable(String placement) {
        return answered(Phone.videoReady(), "isRewardAdsAvailable", placement);
    }
    /** Reward buttons show their video hint. */
    public boolean needShowAdsTips() { return answered(true, "needShowAdsTips"); }
    /** This package carries ads. */
    public boolean isAdsVersionPack() { return answered(true, "isAdsVersionPack"); }
}
