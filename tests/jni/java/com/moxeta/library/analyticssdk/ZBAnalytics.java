package com.moxeta.library.analyticssdk;

import catgame.test.Recorder;
import java.util.HashMap;
import java.util.TreeMap;

public class ZBAnalytics {
    static { Recorder.loadGame(); }

    private native void nativeInit();

    public void register() { Recorder.onHostThread(this::nativeInit); }

    public void sendEvent(String name, String value, String extra) { Recorder.call("sendEvent", name, value, extra); }
    public void sendEvent(String name, String value, HashMap<String, String> parameters) {
        // Sorted, so the record does not depend on hashing.
        Recorder.call("sendEventMap", name, value, parameters.getClass().getName(), new TreeMap<>(parameters));
    }
    public void setDebugMode(boolean debug) { Recorder.call("setDebugMode", debug); }
    public void endSession() { Recorder.call("endSession"); }
    public boolean getDebugMode() {
        Recorder.call("getDebugMode");
        return Recorder.answerBoolean("getDebugMode");
    }
}
