#include "BroloFramework/MoxetaLibrary/moregame/ZBMGManager.h"

#include "BroloFramework/MoxetaLibrary/EngineThread.h"
#include "BroloFramework/MoxetaLibrary/moregame/MXMoreGameVelmoJNI.h"

void ZBMGManager::showMoreGameIcon(int x, int y, int width, int height) {
    MXMoreGameVelmoJNI::getInstance()->showMoreGameIcon(x, y, 60, 60);
}

void ZBMGManager::hideMoreGameIcon() { MXMoreGameVelmoJNI::getInstance()->hideMoreGameIcon(); }

bool ZBMGManager::hasMoreGameIcon() { return MXMoreGameVelmoJNI::getInstance()->hasMoreGameIcon(); }

bool ZBMGManager::hasMoreGame() { return MXMoreGameVelmoJNI::getInstance()->hasMoreGame(); }

void ZBMGManager::showMoreGame() { MXMoreGameVelmoJNI::getInstance()->showMoreGame(); }

bool ZBMGManager::hasIntegralWall() { return MXMoreGameVelmoJNI::getInstance()->hasIntegralWall(); }

void ZBMGManager::showIntegralWall() {
    MXMoreGameVelmoJNI::getInstance()->showIntegralWall([this](int amount) {
        // The listener list belongs to the engine's thread; the reward arrives on the host's.
        std::string text = std::to_string(amount);
        runInEngineThread([this, text]() { dispatchDelegateEvent(&MXMoreGameDelegate::onIntegralWallRewarded, text); });
    });
}
