#pragma once
// The Java host of the phone services. Torn down by the host's nativeDestroy, which only drops the
// references and the callback: the engine's thread may be inside a call at that moment.
#include <jni.h>

#include <functional>
#include <mutex>
#include <string>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class SystemFunctionManager {
public:
    static SystemFunctionManager* getInstance();
    static void destroy();

    bool init(JNIEnv* env, jobject host);

    void sendEmail(const char* subject, const char* body);
    void sendEmailAndAssetPic(std::string subject, std::string body, std::string assetPath);
    void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    void popAlertDialog(const char* message, const char* second);
    void makeToast(const char* text);
    void showMoreGame();
    void showPrivacy();
    void showOfficalWebsite() {}
    void go2MarketDetail(std::function<void()> callback);
    void rating();
    void rateUs();
    void contactUs();
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void doNewsBlast();
    void refreshDCIM(const std::string& path);
    int listAssetFiles(const std::string& folder);
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled();
    std::string getAppVersionString();
    std::string getPackageName();
    void showPromotionDetail(const std::string& promotion);

    // Host's thread: runs the stored rating callback, which stays stored.
    void OnRatingResult();

private:
    SystemFunctionManager();
    // Logs the failure line when the host or the method is missing.
    bool reachable(size_t method, const char* name) const;
    void reset();

    JavaHost host_;
    mutable std::mutex callbackMutex_;
    std::function<void()> ratingCallback_;
};
