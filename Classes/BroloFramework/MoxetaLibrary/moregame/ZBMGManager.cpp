/*
 * Puts a listener-based interface over MXMoreGameVelmoJNI. Icon and page calls are passed on
 * directly, while a reward from the wall is turned into text, moved to the engine's thread and
 * sent to the registered delegates.
 */
#include "BroloFramework/MoxetaLibrary/moregame/ZBMGManager.h"

#include "BroloFramework/MoxetaLibrary/EngineThread.h"
#include "BroloFramework/MoxetaLibrary/moregame/MXMoreGameVelmoJNI.h"

// The shared pointer owns a small cell holding this, not the manager itself, so it never deletes
// the manager.
ZBMGManager::ZBMGManager() : self_(std::make_shared<ZBMGManager*>(this)) {}

ZBMGManager::~ZBMGManager() = default;

void ZBMGManager::showMoreGameIcon(int x, int y, int width, int height) {
    MXMoreGameVelmoJNI::getInstance()->showMoreGameIcon(x, y, 60, 60);
}

void ZBMGManager::hideMoreGameIcon() { MXMoreGameVelmoJNI::getInstance()->hideMoreGameIcon(); }

bool ZBMGManager::hasMoreGameIcon() { return MXMoreGameVelmoJNI::getInstance()->hasMoreGameIcon(); }

bool ZBMGManager::hasMoreGame() { return MXMoreGameVelmoJNI::getInstance()->hasMoreGame(); }

void ZBMGManager::showMoreGame() { MXMoreGameVelmoJNI::getInstance()->showMoreGame(); }

bool ZBMGManager::hasIntegralWall() { return MXMoreGameVelmoJNI::getInstance()->hasIntegralWall(); }

void ZBMGManager::showIntegralWall() {
    std::weak_ptr<ZBMGManager*> weak = self_;
    MXMoreGameVelmoJNI::getInstance()->showIntegralWall([weak](int amount) {
        // The listener list belongs to the engine's thread; the reward arrives on the host's.
        std::string text = std::to_string(amount);
        runInEngineThread([weak, text]() {
            // Locking keeps only that cell alive. The manager must therefore be destroyed on the
            // engine's thread, where it cannot vanish between this check and the dispatch.
            std::shared_ptr<ZBMGManager*> manager = weak.lock();
            if (manager) (*manager)->dispatchDelegateEvent(&MXMoreGameDelegate::onIntegralWallRewarded, text);
        });
    });
}
