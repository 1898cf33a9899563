#include "BroloFramework/MoxetaLibrary/systemfunction/android/SystemFunctionManager.h"

namespace {

enum Method : size_t {
    kSendMailByIntent,
    kPopAlertDialog,
    kMakeToast,
    kShowMoreGame,
    kShowPrivacy,
    kGo2MarketDetail,
    kRating,
    kContactUs,
    kSendEmailAndAssetPic,
    kSendEmailAndFilePic,
    kGetSdCardPath,
    kCheckNetworkAvailable,
    kIsTabletAvailable,
    kDensityScale,
    kRateUs,
    kNewsBlast,
    kRefreshDCIM,
    kListAssetFiles,
    kSetMultipleTouchEnabled,
    kIsMultipleTouchEnabled,
    kGetAppVersionString,
    kGetPackageName,
    kShowPromotionDetail,
};

const char* const kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

std::vector<JavaMethod> systemMethods() {
    return {
        {"sendMailByIntent", "(Ljava/lang/String;Ljava/lang/String;)V", "get Method SendEmail id Failed!"},
        {"popAlertDialog", "(Ljava/lang/String;Ljava/lang/String;)V", "get Method popAlertDialog id Failed!"},
        {"makeToast", "(Ljava/lang/String;)V", "get Method makeToast id Failed!"},
        {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!"},
        {"showPrivacy", "()V", "get Method showPrivacy id Failed!"},
        {"go2MarketDetail", "()V", "get MethodGo2MarketDetail id Failed!"},
        {"rating", "()V", "get MethodRating id Failed!"},
        {"contactUs", "()V", "get MethodContactUs id Failed!"},
        {"sendEmailAndAssetPic", kThreeTexts, "get MethodSendEmailAndAssetPic id Failed!"},
        {"sendEmailAndFilePic", kThreeTexts, "get MethodSendEmailAndFilePic id Failed!"},
        {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!"},
        {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!"},
        {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!"},
        {"densityScale", "()F", "get MethodDensityScale id Failed!"},
        {"rating", "()V", "get MethodRateUs id Failed!"},
        {"newsBlast", "()V", "get MethodNewsBlast id Failed!"},
        {"refreshDCIM", "(Ljava/lang/String;)V", "get MethodRefreshDCIM id Failed!"},
        {"listAssetFiles", "(Ljava/lang/String;)I", "get MethodListAsset id Failed!"},
        {"setMultipleTouchEnabled", "(Z)V", "get MethodSetMultipleTouchEnabled id Failed!"},
        {"isMultipleTouchEnabled", "()Z", "get MethodIsMultipleTouchEnabled id Failed!"},
        {"getAppVersionString", "()Ljava/lang/String;", "get MethodGetAppVersionString id Failed!"},
        {"getPackageName", "()Ljava/lang/String;", "get MethodGetPackageName id Failed!"},
        {"showPromotionDetail", "(Ljava/lang/String;)V", "get MethodShowPromotionDetail id Failed!"},
    };
}

void traceCall(const char* name) { JNI_LOG("%s %s", __FILE__, name); }

}  // namespace

SystemFunctionManager::SystemFunctionManager() : host_(systemMethods()) {}

SystemFunctionManager* SystemFunctionManager::getInstance() {
    // One instance for the life of the process, so a teardown never frees it under a running call.
    static SystemFunctionManager* instance = new SystemFunctionManager();
    return instance;
}

void SystemFunctionManager::destroy() { getInstance()->reset(); }

void SystemFunctionManager::reset() {
    host_.release();
    std::lock_guard<std::mutex> lock(callbackMutex_);
    ratingCallback_ = nullptr;
}

bool SystemFunctionManager::init(JNIEnv* env, jobject host) {
    JNI_LOG("%s", "bool SystemFunctionManager::init(JNIEnv*, jobject)");
    return host_.attach(env, host, JavaHost::KeepObject::AfterLookup, "get STSystemFunction class Failed!",
                        "Cache stSFJava Failed!");
}

bool SystemFunctionManager::reachable(size_t method, const char* name) const {
    if (host_.hasMethod(method)) return true;
    JNI_LOG("SystemFunctionManager::%s() failed!", name);
    return false;
}

void SystemFunctionManager::sendEmail(const char* subject, const char* body) {
    if (reachable(kSendMailByIntent, "sendEmail")) host_.callVoid(kSendMailByIntent, subject, body);
}

void SystemFunctionManager::sendEmailAndAssetPic(std::string subject, std::string body, std::string assetPath) {
    if (reachable(kSendEmailAndAssetPic, "sendEmailAndAssetPic"))
        host_.callVoid(kSendEmailAndAssetPic, subject, body, assetPath);
}

void SystemFunctionManager::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    if (reachable(kSendEmailAndFilePic, "sendEmailAndFilePic"))
        host_.callVoid(kSendEmailAndFilePic, subject, body, filePath);
}

void SystemFunctionManager::popAlertDialog(const char* message, const char* second) {
    if (!host_.hasObject()) {
        JNI_LOG("SystemFunctionManager::%s() failed!", "popAlertDialog");
        return;
    }
    if (!host_.hasMethod(kPopAlertDialog)) {
        JNI_LOG("pop error!MethodPopAlertDialog is null");
        return;
    }
    host_.callVoid(kPopAlertDialog, message, second);
}

void SystemFunctionManager::makeToast(const char* text) {
    if (reachable(kMakeToast, "makeToast")) host_.callVoid(kMakeToast, text);
}

void SystemFunctionManager::showMoreGame() {
    if (reachable(kShowMoreGame, "showMoreGame")) host_.callVoid(kShowMoreGame);
}

void SystemFunctionManager::showPrivacy() {
    if (reachable(kShowPrivacy, "showPrivacy")) host_.callVoid(kShowPrivacy);
}

void SystemFunctionManager::go2MarketDetail(std::function<void()> callback) {
    if (!reachable(kGo2MarketDetail, "Go2MarketDetail")) return;
    if (callback) {
        std::lock_guard<std::mutex> lock(callbackMutex_);
        ratingCallback_ = std::move(callback);
    }
    host_.callVoid(kGo2MarketDetail);
}

void SystemFunctionManager::rating() {
    if (reachable(kRating, "rating")) host_.callVoid(kRating);
}

void SystemFunctionManager::rateUs() {
    if (reachable(kRateUs, "rateUs")) host_.callVoid(kRateUs);
}

void SystemFunctionManager::contactUs() {
    if (reachable(kContactUs, "ContactUs")) host_.callVoid(kContactUs);
}

std::string SystemFunctionManager::getSdCardPath() {
    if (!reachable(kGetSdCardPath, "getSdCardPath")) return "";
    return host_.callString(kGetSdCardPath);
}

bool SystemFunctionManager::checkNetworkAvailable() {
    if (!reachable(kCheckNetworkAvailable, "checkNetworkAvailable")) return true;
    return host_.callBoolean(kCheckNetworkAvailable, true);
}

bool SystemFunctionManager::isTabletAvailable() {
    if (!reachable(kIsTabletAvailable, "isTabletAvailable")) return true;
    return host_.callBoolean(kIsTabletAvailable, true);
}

float SystemFunctionManager::densityScale() {
    if (!reachable(kDensityScale, "densityScale")) return 0.0f;
    return host_.callFloat(kDensityScale, 0.0f);
}

void SystemFunctionManager::doNewsBlast() {
    if (!reachable(kNewsBlast, "doNewsBlast")) return;
    traceCall("doNewsBlast");
    host_.callVoid(kNewsBlast);
}

void SystemFunctionManager::refreshDCIM(const std::string& path) {
    if (!reachable(kRefreshDCIM, "refreshDCIM")) return;
    traceCall("refreshDCIM");
    host_.callVoid(kRefreshDCIM, path);
}

int SystemFunctionManager::listAssetFiles(const std::string& folder) {
    if (!reachable(kListAssetFiles, "listAssetFiles")) return 0;
    traceCall("listAssetFiles");
    return host_.callInt(kListAssetFiles, 0, folder);
}

void SystemFunctionManager::setMultipleTouchEnabled(bool enabled) {
    if (!reachable(kSetMultipleTouchEnabled, "setMultipleTouchEnabled")) return;
    traceCall("setMultipleTouchEnabled");
    host_.callVoid(kSetMultipleTouchEnabled, enabled);
}

bool SystemFunctionManager::isMultipleTouchEnabled() {
    if (!reachable(kIsMultipleTouchEnabled, "isMultipleTouchEnabled")) return false;
    return host_.callBoolean(kIsMultipleTouchEnabled, false);
}

std::string SystemFunctionManager::getAppVersionString() {
    if (!reachable(kGetAppVersionString, "getAppVersionString")) return "";
    return host_.callString(kGetAppVersionString);
}

std::string SystemFunctionManager::getPackageName() {
    if (!reachable(kGetPackageName, "getPackageName")) return "";
    return host_.callString(kGetPackageName);
}

void SystemFunctionManager::showPromotionDetail(const std::string& promotion) {
    if (!reachable(kShowPromotionDetail, "showPromotionDetail")) return;
    traceCall("showPromotionDetail");
    host_.callVoid(kShowPromotionDetail, promotion);
}

void SystemFunctionManager::OnRatingResult() {
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(callbackMutex_);
        callback = ratingCallback_;
    }
    // Called outside the lock: the game's callback may store a new one.
    if (callback) callback();
}

extern "C" JNIEXPORT void JNICALL Java_com_common_android_systemfunction_ZBSystemFunction_nativeInit(JNIEnv* env,
                                                                                                   jobject thiz) {
    JNI_LOG("%s", "Java_com_common_android_systemfunction_ZBSystemFunction_nativeInit");
    JNIHelper::getInstance()->init(env);
    SystemFunctionManager::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL Java_com_common_android_systemfunction_ZBSystemFunction_nativeDestroy(JNIEnv*,
                                                                                                      jobject) {
    SystemFunctionManager::destroy();
}

extern "C" JNIEXPORT void JNICALL
Java_com_common_android_systemfunction_ZBSystemFunction_nativeOnRatingResult(JNIEnv*, jobject) {
    SystemFunctionManager::getInstance()->OnRatingResult();
}
