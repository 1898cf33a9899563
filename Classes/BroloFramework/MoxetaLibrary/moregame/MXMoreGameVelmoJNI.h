#pragma once
// The Java more-games host of the second publisher.
#include <jni.h>

#include <functional>
#include <mutex>

#include "BroloFramework/MoxetaLibrary/JavaHost.h"

class MXMoreGameVelmoJNI {
public:
    static MXMoreGameVelmoJNI* getInstance();

    bool init(JNIEnv* env, jobject host);
    // Sent to the host as width, height, x, y.
    void showMoreGameIcon(int x, int y, int width, int height);
    bool hasMoreGameIcon();
    void hideMoreGameIcon();
    void showMoreGame();
    bool hasMoreGame();
    void showIntegralWall(std::function<void(int)> onReward);
    bool hasIntegralWall();
    // Host's thread.
    void onIntegralWallReward(int amount);

private:
    MXMoreGameVelmoJNI();
    bool reachable(size_t method, const char* failure) const;

    JavaHost host_;
    std::mutex callbackMutex_;
    std::function<void(int)> onReward_;
};
