package com.moxeta.libvelmo.moregame;

import catgame.test.Recorder;

public class MXMoreGame {
    static { Recorder.loadGame(); }

    private native void nativeInit();
    private native void integralWallReward(int amount);

    public void register() { Recorder.onHostThread(this::nativeInit); }
    public void fireReward(int amount) { Recorder.onHostThread(() -> integralWallReward(amount)); }

    public void showMoreGameIcon(int width, int height, int x, int y) { Recorder.call("showMoreGameIcon", width, height, x, y); }
    public boolean hasMoreGameIcon() {
        Recorder.call("hasMoreGameIcon");
        return Recorder.answerBoolean("hasMoreGameIcon");
    }
    public void hideMoreGameIcon() { Recorder.call("hideMoreGameIcon"); }
    public void showMoreGame() { Recorder.call("showMoreGame"); }
    public boolean hasMoreGame() {
        Recorder.call("hasMoreGame");
        return Recorder.answerBoolean("hasMoreGame");
    }
    public void showIntegralWall() { Recorder.call("showIntegralWall"); }
    public boolean hasIntegralWall() {
        Recorder.call("hasIntegralWall");
        return Recorder.answerBoolean("hasIntegralWall");
    }
}
