package com.moxeta.privacy;

import catgame.test.Recorder;

public class MXPrivacyManager {
    static { Recorder.loadGame(); }

    private native void nativeInit();
    private native void onAcceptPrivacy();

    public void register() { Recorder.onHostThread(this::nativeInit); }
    public void fireAccept() { Recorder.onHostThread(this::onAcceptPrivacy); }

    public boolean showLoginPrivacyDialog() {
        Recorder.call("showLoginPrivacyDialog");
        return Recorder.answerBoolean("showLoginPrivacyDialog");
    }
    public void showPrivacyDetail() { Recorder.call("showPrivacyDetail"); }
    public void showUserProtocolDetail() { Recorder.call("showUserProtocolDetail"); }
    public void showKidsPrivacyDetail() { Recorder.call("showKidsPrivacyDetail"); }
    public void showKidsUserProtocolDetail() { Recorder.call("showKidsUserProtocolDetail"); }
}
