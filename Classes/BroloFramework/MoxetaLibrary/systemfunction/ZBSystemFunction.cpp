#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"

#include <cinttypes>
#include <cstdio>

#include "BroloFramework/MoxetaLibrary/systemfunction/android/SystemFunctionManager.h"
#include "BroloFramework/Utils/FileUtility.h"
#include "eng/Clock.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {
const char* const kSharePathKey = "ShareAndroid";
}

void ZBSystemFunction::sendEmail(const char* subject, const char* body) {
    SystemFunctionManager::getInstance()->sendEmail(subject, body);
}

void ZBSystemFunction::sendEmailAndFilePic(const char* subject, const char* body, const char* filePath) {
    SystemFunctionManager::getInstance()->sendEmailAndFilePic(subject, body, filePath);
}

void ZBSystemFunction::popAlertDialog(const char* message, const char* second) {
    SystemFunctionManager::getInstance()->popAlertDialog(message, second);
}

bool ZBSystemFunction::checkNetworkAvailable() { return SystemFunctionManager::getInstance()->checkNetworkAvailable(); }

bool ZBSystemFunction::isTablet() { return SystemFunctionManager::getInstance()->isTabletAvailable(); }

void ZBSystemFunction::saveToAlbum(eng::Image* image, std::function<void(bool)> callback, std::string folder) {
    std::string sdCard = getSDCardPath();
    // Without a storage path the file would land at the file-system root; without an image there is
    // nothing to write.
    if (sdCard.empty() || image == nullptr) {
        eng::log("saveToAlbum: no %s, nothing saved to %s", image == nullptr ? "image" : "storage path",
                 folder.c_str());
        if (callback) callback(false);
        return;
    }
    std::string folderPath = sdCard + "/" + folder;
    FileUtility::createDirectory(folderPath.c_str());

    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "%" PRId64 ".png", plat::Clock::nowMillis());
    // The same storage path as the folder: asking again could give another one.
    std::string fullPath = folderPath + "/" + fileName;
    eng::log("1234%s", fullPath.c_str());
    // The sharing bridge reads the path back; kept before the write, like the phone does.
    eng::UserDefault::getInstance()->setStringForKey(kSharePathKey, fullPath);

    bool saved = image->saveToFile(fullPath, false);
    if (callback) callback(saved);
    refreshDCIM(fullPath);
}

int ZBSystemFunction::listAssetFiles(const std::string& folder) {
    return SystemFunctionManager::getInstance()->listAssetFiles(folder);
}

void ZBSystemFunction::showMoreGame() { SystemFunctionManager::getInstance()->showMoreGame(); }

void ZBSystemFunction::showPrivacy() { SystemFunctionManager::getInstance()->showPrivacy(); }

void ZBSystemFunction::showNewsBlast(NewsBlastMode mode) {
    eng::log("%s", "virtual void ZBSystemFunction::showNewsBlast(NewsBlastMode)");
    SystemFunctionManager::getInstance()->doNewsBlast();
}

void ZBSystemFunction::refreshDCIM(const std::string& path) {
    eng::log("%s", "virtual void ZBSystemFunction::refreshDCIM(const string&)");
    SystemFunctionManager::getInstance()->refreshDCIM(path);
}

void ZBSystemFunction::rateUs() { SystemFunctionManager::getInstance()->rateUs(); }

void ZBSystemFunction::goToStoreAndRateUs() { SystemFunctionManager::getInstance()->rating(); }

void ZBSystemFunction::showPromotionDetail(std::string promotion) {
    SystemFunctionManager::getInstance()->showPromotionDetail(promotion);
}

void ZBSystemFunction::rating() { SystemFunctionManager::getInstance()->rating(); }

void ZBSystemFunction::go2MarketDetail(std::function<void()> callback) {
    SystemFunctionManager::getInstance()->go2MarketDetail(std::move(callback));
}

void ZBSystemFunction::contactUs() { SystemFunctionManager::getInstance()->contactUs(); }

float ZBSystemFunction::densityScale() { return SystemFunctionManager::getInstance()->densityScale(); }

void ZBSystemFunction::setMultipleTouchEnabled(bool enabled) {
    SystemFunctionManager::getInstance()->setMultipleTouchEnabled(enabled);
}

bool ZBSystemFunction::isMultipleTouchEnabled() { return SystemFunctionManager::getInstance()->isMultipleTouchEnabled(); }

std::string ZBSystemFunction::getAppVersionString() {
    return SystemFunctionManager::getInstance()->getAppVersionString();
}

std::string ZBSystemFunction::getPackageName() { return SystemFunctionManager::getInstance()->getPackageName(); }

std::string ZBSystemFunction::getSDCardPath() { return SystemFunctionManager::getInstance()->getSdCardPath(); }
