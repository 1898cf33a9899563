package catgame.test;

/** The methods both ads hosts offer; the flavours declare the natives under their own names. */
public abstract class AdsHost {
    public abstract void navtiveInit();
    public abstract void onAdsLoaded(int kind);
    public abstract void onAdsClicked(int kind);
    public abstract void onAdsFailed(int kind, String error);
    public abstract void onAdsExpanded(int kind);
    public abstract void onAdsCollapsed(int kind);
    public abstract void onAdsRewarded(String placement, int amount, boolean skipped);

    public void register() { Recorder.onHostThread(this::navtiveInit); }
    /** Registers again and again on a host thread that runs beside the caller; join it with the result. */
    public Thread registerRepeatedly(int times) {
        Thread thread = new Thread(() -> { for (int i = 0; i < times; ++i) navtiveInit(); }, "HostThread");
        thread.start();
        return thread;
    }
    public void fireLoaded(int kind) { Recorder.onHostThread(() -> onAdsLoaded(kind)); }
    public void fireClicked(int kind) { Recorder.onHostThread(() -> onAdsClicked(kind)); }
    public void fireFailed(int kind, String error) { Recorder.onHostThread(() -> onAdsFailed(kind, error)); }
    public void fireExpanded(int kind) { Recorder.onHostThread(() -> onAdsExpanded(kind)); }
    public void fireCollapsed(int kind) { Recorder.onHostThread(() -> onAdsCollapsed(kind)); }
    public void fireRewarded(String placement, int amount, boolean skipped) {
        Recorder.onHostThread(() -> onAdsRewarded(placement, amount, skipped));
    }

    public void preloadAllAds() { Recorder.call("preloadAllAds"); }
    public void showBannerAds(String placement) { Recorder.call("showBannerAds", placement); }
    public void showNative(int a, int b, int w, int h, String placement) { Recorder.call("showNative", a, b, w, h, placement); }
    public void hideNative() { Recorder.call("hideNative"); }
    public void showInterstitialAds(String placement) { Recorder.call("showInterstitialAds", placement); }
    public void showCrosspromoAds() { Recorder.call("showCrosspromoAds"); }
    public boolean showRewardedAds(String placement) {
        Recorder.call("showRewardedAds", placement);
        return Recorder.answerBoolean("showRewardedAds");
    }
    public void setBannerAdsVisibility(boolean visible) { Recorder.call("setBannerAdsVisibility", visible); }
    public void removeBannerAds() { Recorder.call("removeBannerAds"); }
    public void setLayout(int layout) { Recorder.call("setLayout", layout); }
    public void setDebugMode(boolean debug) { Recorder.call("setDebugMode", debug); }
    public void setAdsActive(boolean active) { Recorder.call("setAdsActive", active); }
    public boolean isRewardAdsAvailable(String placement) {
        Recorder.call("isRewardAdsAvailable", placement);
        return Recorder.answerBoolean("isRewardAdsAvailable");
    }
    public boolean needShowAdsTips() {
        Recorder.call("needShowAdsTips");
        return Recorder.answerBoolean("needShowAdsTips");
    }
    public boolean isAdsVersionPack() {
        Recorder.call("isAdsVersionPack");
        return Recorder.answerBoolean("isAdsVersionPack");
    }
}
