#pragma once
// Phone services of the Java host; build one on the stack around each use.
#include <functional>
#include <string>

namespace eng {
class Image;
}

enum NewsBlastMode {
    kNewsBlastLaunch = 0,
    kNewsBlastResume = 1,
};

class ZBSystemFunction {
public:
    virtual void sendEmail(const char* subject, const char* body);
    virtual void sendEmailAndFilePic(const char* subject, const char* body, const char* filePath);
    virtual void popAlertDialog(const char* message, const char* second);
    virtual bool checkNetworkAvailable();
    virtual bool isTablet();
    // Writes the image as "<ms>.png" into the folder under the SD card path; the callback gets the result.
    virtual void saveToAlbum(eng::Image* image, std::function<void(bool)> callback, std::string folder);
    virtual int listAssetFiles(const std::string& folder);
    virtual void showMoreGame();
    virtual void showPrivacy();
    virtual void showOfficalWebsite() {}
    virtual void showNewsBlast(NewsBlastMode mode);
    virtual void makeToast(const char* text) {}
    virtual void refreshDCIM(const std::string& path);
    virtual void rateUs();
    virtual void goToStoreAndRateUs();
    virtual void showPromotionDetail(std::string promotion);
    virtual void rating();
    // The host answers through its rating result, on the host's thread.
    virtual void go2MarketDetail(std::function<void()> callback);
    virtual void contactUs();
    virtual float densityScale();
    virtual void setMultipleTouchEnabled(bool enabled);
    virtual bool isMultipleTouchEnabled();
    virtual std::string getAppVersionString();
    virtual std::string getPackageName();

    std::string getSDCardPath();
};
