/*
 * Turns a popup's answer into music and scene changes, and plays a hint layout that removes itself
 * when its animation ends. Neither function keeps state between calls; the game passes in its own
 * resume and scene factory.
 */
#include "Scene/miniGame/PhysicsGameSupport.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "eng/Director.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"

namespace physicsgame {

namespace {
constexpr const char* kClickSound = "sounds/ui/bt_common.mp3";
constexpr const char* kHintLayout = "hint.csb";
}  // namespace

void answerPopup(MiniGameBaseEventType event, const std::function<void()>& resume, eng::Scene* (*createScene)()) {
    ZBAudioUtil* audio = ZBAudioUtil::getInstance();
    audio->playEffect(kClickSound, false);
    eng::Director* director = eng::Director::getInstance();
    switch (event) {
        case kMiniGameResume:
            resume();
            audio->resumeBackgroundMusic();
            break;
        case kMiniGameRestart:
            audio->stopBackGroundMusic();
            // The new scene is built before the switch, so a null result leaves the running scene
            // in place.
            if (eng::Scene* scene = createScene()) director->replaceScene(scene);
            break;
        case kMiniGameLeave:
            audio->stopBackGroundMusic();
            director->popScene();
            break;
    }
}

eng::Node* showHintOnce(eng::Node* parent, const eng::Vec2& position, int z, const std::string& hidden) {
    eng::Node* hint = eng::ui::loadLayout(kHintLayout);
    if (!hint) return nullptr;
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(kHintLayout);
    // Both parts must load before the parent is touched, so a failure adds nothing to it.
    if (!timeline) return nullptr;
    hint->runAction(timeline);
    if (auto* node = broloFramework::findViewByName<eng::Node*>(hint, hidden)) node->setVisible(false);
    timeline->setLastFrameCallFunc([hint, timeline] {
        eng::RefPtr<eng::Node> hold(hint);
        timeline->clearLastFrameCallFunc();
        hint->removeFromParent();
    });
    timeline->play("in", false);
    hint->setPosition(position);
    parent->addChild(hint, z);
    // The parent drops the hint at the last frame, so a caller needing it longer must hold its own
    // reference.
    return hint;
}

}  // namespace physicsgame
