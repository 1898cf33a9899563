package com.moxeta.library.ovik.ads;

import catgame.test.AdsHost;
import catgame.test.Recorder;

public class MXAdsManager extends AdsHost {
    static { Recorder.loadGame(); }

    public native void navtiveInit();
    public native void onAdsLoaded(int kind);
    public native void onAdsClicked(int kind);
    public native void onAdsFailed(int kind, String error);
    public native void onAdsExpanded(int kind);
    public native void onAdsCollapsed(int kind);
    public native void onAdsRewarded(String placement, int amount, boolean skipped);
}
