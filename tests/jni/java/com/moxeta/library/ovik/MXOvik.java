package com.moxeta.library.ovik;

import catgame.test.Recorder;

public class MXOvik {
    static { Recorder.loadGame(); }

    private native void nativeInit();

    public void register() { Recorder.onHostThread(this::nativeInit); }

    public boolean showRatingentrance() {
        Recorder.call("showRatingentrance");
        return Recorder.answerBoolean("showRatingentrance");
    }
    public void showChannelMoreGames() { Recorder.call("showChannelMoreGames"); }
    public void showUserCenter() { Recorder.call("showUserCenter"); }
    public boolean getSwitchState(String name) {
        Recorder.call("getSwitchState", name);
        return Recorder.answerBoolean("getSwitchState:" + name);
    }
}
