package com.common.android.systemfunction;

import catgame.test.Recorder;

public class ZBSystemFunction {
    static { Recorder.loadGame(); }

    private native void nativeInit();
    private native void nativeDestroy();
    private native void nativeOnRatingResult();

    public void register() { Recorder.onHostThread(this::nativeInit); }
    public void destroy() { Recorder.onHostThread(this::nativeDestroy); }
    public void fireRatingResult() { Recorder.onHostThread(this::nativeOnRatingResult); }

    public void sendMailByIntent(String subject, String body) { Recorder.call("sendMailByIntent", subject, body); }
    public void popAlertDialog(String message, String second) { Recorder.call("popAlertDialog", message, second); }
    public void makeToast(String text) { Recorder.call("makeToast", text); }
    public void showMoreGame() { Recorder.call("showMoreGame"); }
    public void showPrivacy() { Recorder.call("showPrivacy"); }
    public void go2MarketDetail() { Recorder.call("go2MarketDetail"); }
    public void rating() { Recorder.call("rating"); }
    public void contactUs() { Recorder.call("contactUs"); }
    public void sendEmailAndAssetPic(String s, String b, String p) { Recorder.call("sendEmailAndAssetPic", s, b, p); }
    public void sendEmailAndFilePic(String s, String b, String p) { Recorder.call("sendEmailAndFilePic", s, b, p); }
    public String getSdCardPath() {
        Recorder.call("getSdCardPath");
        return Recorder.answerString("getSdCardPath");
    }
    public boolean checkNetworkAvailable() {
        Recorder.call("checkNetworkAvailable");
        return Recorder.answerBoolean("checkNetworkAvailable");
    }
    public boolean isTabletAvailable() {
        Recorder.call("isTabletAvailable");
        return Recorder.answerBoolean("isTabletAvailable");
    }
    public float densityScale() {
        Recorder.call("densityScale");
        return Recorder.answerFloat("densityScale");
    }
    public void newsBlast() { Recorder.call("newsBlast"); }
    public void refreshDCIM(String path) { Recorder.call("refreshDCIM", path); }
    public int listAssetFiles(String folder) {
        Recorder.call("listAssetFiles", folder);
        return Recorder.answerInt("listAssetFiles");
    }
    public void setMultipleTouchEnabled(boolean enabled) { Recorder.call("setMultipleTouchEnabled", enabled); }
    public boolean isMultipleTouchEnabled() {
        Recorder.call("isMultipleTouchEnabled");
        return Recorder.answerBoolean("isMultipleTouchEnabled");
    }
    public String getAppVersionString() {
        Recorder.call("getAppVersionString");
        return Recorder.answerString("getAppVersionString");
    }
    public String getPackageName() {
        Recorder.call("getPackageName");
        return Recorder.answerString("getPackageName");
    }
    public void showPromotionDetail(String promotion) { Recorder.call("showPromotionDetail", promotion); }
}
