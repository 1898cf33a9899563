#pragma once
// The privacy policy, the user agreement, their children's versions and the consent dialog of the host.
#include <functional>

class MXPrivacyManager {
public:
    static MXPrivacyManager* getInstance();
    virtual ~MXPrivacyManager() = default;

    // A set callback runs once, on the host's thread, when the player accepts.
    bool showLoginPrivacyDialog(std::function<void()> onAccept);
    void showPrivacyDetail();
    void showUserProtocolDetail();
    void showKidsPrivacyDetail();
    void showKidsUserProtocolDetail();
    bool canPriacyPolicy() { return true; }

private:
    MXPrivacyManager() = default;
};
