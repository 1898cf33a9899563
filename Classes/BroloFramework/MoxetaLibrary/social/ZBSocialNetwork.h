#pragma once
// Hands an image of the game to the phone's share sheet, through the gallery folder "share".
#include <functional>
#include <mutex>

namespace eng {
class Image;
}

class ZBSocialNetwork {
public:
    static ZBSocialNetwork* getInstance();
    virtual ~ZBSocialNetwork() = default;
    // A copy, safe to call while another thread replaces the callback.
    virtual std::function<void(int)> getOnSocialNeworkResult() const;
    virtual void setOnSocialNeworkResult(std::function<void(int)> callback);

    void shareWithImage(eng::Image* image);

private:
    ZBSocialNetwork() = default;
    mutable std::mutex callbackMutex_;
    std::function<void(int)> onResult_;
};
