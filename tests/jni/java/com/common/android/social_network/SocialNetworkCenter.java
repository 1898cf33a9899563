package com.common.android.social_network;

import catgame.test.Recorder;

public class SocialNetworkCenter {
    static { Recorder.loadGame(); }

    private native void nativeInit();
    private native void nativeNetworkResult(int code);

    public void register() { Recorder.onHostThread(this::nativeInit); }
    public void fireResult(int code) { Recorder.onHostThread(() -> nativeNetworkResult(code)); }

    public void shareWithImage(String path) { Recorder.call("shareWithImage", path); }
}
