/*
 * Lets C++ show and query the Java host's more-games icon, page and integral wall, and brings the
 * wall's reward back. nativeInit attaches the host; after that each call first asks reachable
 * whether its method was found, then goes through JavaHost. The reward takes the other direction:
 * showIntegralWall stores a callback, and integralWallReward, called from Java, runs it on the
 * calling thread. A mutex guards the callback because the two sides may be on different threads.
 */
#include "BroloFramework/MoxetaLibrary/moregame/MXMoreGameVelmoJNI.h"

namespace {

// Indexes into the list from moreGameMethods; a new entry needs the same place in both, or calls
// would go to another method.
enum Method : size_t {
    kShowMoreGameIcon,
    kHasMoreGameIcon,
    kHideMoreGameIcon,
    kShowMoreGame,
    kHasMoreGame,
    kShowIntegralWall,
    kHasIntegralWall,
};

std::vector<JavaMethod> moreGameMethods() {
    return {
        {"showMoreGameIcon", "(IIII)V",
         "JNI get Java method showMoreGameIcon(int width, int height, int x, int y) Failed!"},
        {"hasMoreGameIcon", "()Z", "JNI get Java method _hasMoreGameIcon() Failed!"},
        {"hideMoreGameIcon", "()V", "JNI get Java method _hideMoreGameIcon() Failed!"},
        {"showMoreGame", "()V", "JNI get Java method showMoreGame() Failed!"},
        {"hasMoreGame", "()Z", "JNI get Java method _hasMoreGame() Failed!"},
        {"showIntegralWall", "()V", "JNI get Java method _showIntegralWall() Failed!"},
        {"hasIntegralWall", "()Z", "JNI get Java method _hasIntegralWall() Failed!"},
    };
}

}  // namespace

MXMoreGameVelmoJNI::MXMoreGameVelmoJNI() : host_(moreGameMethods()) {}

MXMoreGameVelmoJNI* MXMoreGameVelmoJNI::getInstance() {
    static MXMoreGameVelmoJNI* instance = new MXMoreGameVelmoJNI();
    return instance;
}

bool MXMoreGameVelmoJNI::init(JNIEnv* env, jobject host) {
    // Stored here too: registering before every other bridge must not leave this one without a VM.
    JNIHelper::getInstance()->init(env);
    return host_.attach(env, host, JavaHost::KeepObject::AfterLookup, "get MXMoreGameVelmoJNI class Failed!",
                        "Cache JNI MXMoreGame jobject Failed!");
}

// Logs the given text and returns false when the method is not available, so a call without a host
// does nothing and the queries answer false.
bool MXMoreGameVelmoJNI::reachable(size_t method, const char* failure) const {
    if (host_.hasMethod(method)) return true;
    JNI_LOG("%s", failure);
    return false;
}

void MXMoreGameVelmoJNI::showMoreGameIcon(int x, int y, int width, int height) {
    if (reachable(kShowMoreGameIcon, "JNI call showMoreGameIcon(int width, int height, int x , int y) Failed!"))
        host_.callVoid(kShowMoreGameIcon, width, height, x, y);
}

bool MXMoreGameVelmoJNI::hasMoreGameIcon() {
    if (!reachable(kHasMoreGameIcon, "JNI call hasMoreGameIcon() Failed!")) return false;
    return host_.callBoolean(kHasMoreGameIcon, false);
}

void MXMoreGameVelmoJNI::hideMoreGameIcon() {
    if (reachable(kHideMoreGameIcon, "JNI call hideMoreGameIcon() Failed!")) host_.callVoid(kHideMoreGameIcon);
}

void MXMoreGameVelmoJNI::showMoreGame() {
    if (!reachable(kShowMoreGame, "JNI call showMoreGame() Failed!")) return;
    JNI_LOG("JNI call showMoreGame() ---->!");
    host_.callVoid(kShowMoreGame);
}

bool MXMoreGameVelmoJNI::hasMoreGame() {
    if (!reachable(kHasMoreGame, "JNI call hasMoreGame() Failed!")) return false;
    return host_.callBoolean(kHasMoreGame, false);
}

void MXMoreGameVelmoJNI::showIntegralWall(std::function<void(int)> onReward) {
    {
        // Stored before Java is called, so a reward that arrives at once finds its callback. A
        // later call replaces it. The lock ends before the Java call, which could otherwise block
        // a reward needing the same mutex.
        std::lock_guard<std::mutex> lock(callbackMutex_);
        onReward_ = std::move(onReward);
    }
    if (reachable(kShowIntegralWall, "JNI call showIntegralWall() Failed!")) host_.callVoid(kShowIntegralWall);
}

bool MXMoreGameVelmoJNI::hasIntegralWall() {
    if (!reachable(kHasIntegralWall, "JNI call hasIntegralWall() Failed!")) return false;
    return host_.callBoolean(kHasIntegralWall, false);
}

void MXMoreGameVelmoJNI::onIntegralWallReward(int amount) {
    JNI_LOG("JNI onIntegralWallReward");
    std::function<void(int)> callback;
    {
        std::lock_guard<std::mutex> lock(callbackMutex_);
        // Copied under the lock and run outside it: the callback may call showIntegralWall again
        // without deadlock, and a replacement on another thread cannot destroy it while it runs.
        // The stored one stays, so further rewards are delivered too.
        callback = onReward_;
    }
    if (!callback) return;
    JNI_LOG("JNI onIntegralWallReward in");
    callback(amount);
}

// JNI finds this function by its name, which spells out the Java package, class and method;
// renaming either side alone breaks the link.
extern "C" JNIEXPORT void JNICALL Java_com_moxeta_libvelmo_moregame_MXMoreGame_nativeInit(JNIEnv* env, jobject thiz) {
    MXMoreGameVelmoJNI::getInstance()->init(env, thiz);
}

extern "C" JNIEXPORT void JNICALL Java_com_moxeta_libvelmo_moregame_MXMoreGame_integralWallReward(JNIEnv*, jobject,
                                                                                                jint amount) {
    MXMoreGameVelmoJNI::getInstance()->onIntegralWallReward(amount);
}
