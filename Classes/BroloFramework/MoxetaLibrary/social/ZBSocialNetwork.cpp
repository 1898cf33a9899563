#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetwork.h"

#include "BroloFramework/MoxetaLibrary/social/ZBSocialNetworkJNI.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "eng/UserDefault.h"

ZBSocialNetwork* ZBSocialNetwork::getInstance() {
    static ZBSocialNetwork* instance = new ZBSocialNetwork();
    return instance;
}

std::function<void(int)> ZBSocialNetwork::getOnSocialNeworkResult() const {
    std::lock_guard<std::mutex> lock(callbackMutex_);
    return onResult_;
}

void ZBSocialNetwork::setOnSocialNeworkResult(std::function<void(int)> callback) {
    std::lock_guard<std::mutex> lock(callbackMutex_);
    onResult_ = std::move(callback);
}

void ZBSocialNetwork::shareWithImage(eng::Image* image) {
    ZBSystemFunction system;
    system.saveToAlbum(image, [](bool saved) {
        if (!saved) return;
        std::string path = eng::UserDefault::getInstance()->getStringForKey("ShareAndroid", "");
        if (!path.empty()) ZBSocialNetworkJNI::getInstance()->shareWithImage(path);
    }, "share");
}
