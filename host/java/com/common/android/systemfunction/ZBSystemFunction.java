package com.common.android.systemfunction;

import catgame.host.Phone;

/** The phone's services: dialogs and pages are only recorded; the storage path is a folder of the save. */
public class ZBSystemFunction {
    static { Phone.loadGame(); }

    private native void nativeInit();
    private native void nativeDestroy();
    private native void nativeOnRatingResult();

    public void register() { Phone.onHostThread(this::nativeInit); }

    private static void call(String name, Object... args) { Phone.called(Phone.text(name, args)); }

    public void sendMailByIntent(String subject, String body) { call("sendMailByIntent", subject, body); }
    public void popAlertDialog(String message, String second) { call("popAlertDialog", message, second); }
    public void makeToast(String text) { call("makeToast", text); }
    public void showMoreGame() { call("showMoreGame"); }
    public void showPrivacy() { call("showPrivacy"); }
    /** The store page opens; the player comes back from it, and the host reports the rating. */
    public void go2MarketDetail() {
        call("go2MarketDetail");
        Phone.owe(this::nativeOnRatingResult);
    }
    public void rating() { call("rating"); }
    public void contactUs() { call("contactUs"); }
    public void sendEmailAndAssetPic(String s, String b, String p) { call("sendEmailAndAssetPic", s, b, p); }
    public void sendEmailAndFilePic(String s, String b, String p) { call("sendEmailAndFilePic", s, b, p); }
    public String getSdCardPath() { return Phone.sdCardPath(); }
    public boolean checkNetworkAvailable() { return true; }
    public boolean isTabletAvailable() { return false; }
    public float densityScale() { return 3.0f; }
    public void newsBlast() { call("newsBlast"); }
    public void refreshDCIM(String path) { call("refreshDCIM", path); }
    public int listAssetFiles(String folder) { return 0; }
    private boolean multipleTouch = false;
    public void setMultipleTouchEnabled(boolean enabled) { multipleTouch = enabled; }
    public boolean isMultipleTouchEnabled() { return multipleTouch; }
    public String getAppVersionString() { return "1.0"; }
    public String getPackageName() { return "catgame.desktop"; }
    public void showPromotionDetail(String promotion) { call("showPromotionDetail", promotion); }
}
