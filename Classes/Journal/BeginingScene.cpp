/*
 * Leads the player through the opening by letting each ending start the next step. The end of the
 * intro starts the waiting loop and turns touches on, a tap on the box plays the opening, and its
 * end starts the guidance. When the guidance ends, or does not start, the cat is named and the
 * living room replaces this scene. onAnimationEnd tells the steps apart by track number.
 * GuidanceController holds a callback into this scene in between, and ownsEndCallback_ records
 * that it has to be taken back.
 */
#include "Journal/BeginingScene.h"

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Care/NameChangeLayer.h"
#include "House/GameViewController.h"
#include "Journal/GuidanceController.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/spine/SkeletonAnimation.h"

namespace {

const char* const kBackground = "bg/beginning_bg.png";
const char* const kMusic = "sounds/bg/Happy Jingle.mp3";
const char* const kMeow = "sounds/cat/meow.mp3";
const char* const kIntro = "idle1";
const char* const kWaiting = "idle2";
const char* const kOpening = "idle3";
const char* const kOpened = "idle4";
const char* const kBoxOpenedEvent = "NoviceGuide_1";
const char* const kGuidanceEndedEvent = "NoviceGuide_2";
constexpr float kSkeletonDrop = 50;  // the box sits a little below the centre
constexpr int kWaitingTrack = 0;

}  // namespace

eng::Scene* BeginingScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (BeginingScene* layer = create()) scene->addChild(layer);
    return scene;
}

BeginingScene::~BeginingScene() = default;

bool BeginingScene::init() {
    if (!initWithCSBFile("")) return false;
    setBackground(kBackground);
    initRoleSpine();
    return true;
}

void BeginingScene::initRoleSpine() {
    skeleton_ = eng::SkeletonAnimation::createWithJsonFile(kSkeletonFile, kAtlasFile, 1.0f);
    if (!skeleton_) {
        eng::log("BeginingScene: no story skeleton %s", kSkeletonFile);
        return;
    }
    skeleton_->setPremultipliedAlpha(true);
    const eng::Size screen = broloFramework::SCREEN_SIZE;
    skeleton_->setPosition(screen.width / 2, screen.height / 2 - kSkeletonDrop);
    addChild(skeleton_);
    // Set before the first animation starts, because the intro's completion is what makes the box
    // tappable.
    skeleton_->setCompleteListener([this](int track, int loops) { onAnimationEnd(track, loops); });
    skeleton_->setAnimation(kIntroTrack, kIntro, false);
}

void BeginingScene::onEnter() {
    StudioLayer::onEnter();
    ZBAudioUtil::getInstance()->playBackGroundMusic(kMusic);
}

// The flag limits the clean-up to a callback this scene has set; one placed by another owner is
// left alone.
void BeginingScene::onExit() {
    StudioLayer::onExit();
    // The callback is bound to this scene, which may be gone before the tutorial ends.
    if (ownsEndCallback_) GuidanceController::getInstance()->setOnGuidanceEnded(nullptr);
    ownsEndCallback_ = false;
}

void BeginingScene::initListener() {
    // A second call must not add a second listener, which would open the box twice for one tap.
    if (listener_) return;
    listener_ = eng::EventListenerTouchOneByOne::create();
    // Each touch is claimed wherever it falls, so nothing below this listener gets one while it is
    // enabled. Whether the box was hit is decided only at the lift.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener_->onTouchMoved = [](eng::Touch*, eng::Event*) {};
    listener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    // A cancelled touch counts as a lift and opens the box if it ends inside it.
    listener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

bool BeginingScene::hitTest(const eng::Vec2& point) const {
    // The box is asked for at each touch, not stored. False without a skeleton, which is why
    // openBox can use skeleton_ unchecked.
    return skeleton_ && skeleton_->getSlotBoundingBox(kBoxSlot).containsPoint(point);
}

void BeginingScene::touchEnded(eng::Touch* touch, eng::Event*) {
    if (!hitTest(touch->getLocation())) return;
    openBox();
}

void BeginingScene::openBox() {
    ZBAudioUtil::getInstance()->playEffect(kMeow);
    skeleton_->setAnimation(kOpenTrack, kOpening, false);
    // From here on a tap can neither restart the opening nor send the event again.
    listener_->setEnabled(false);
    ZBAnalysis::getInstance()->sendEvent(kBoxOpenedEvent, "");
}

void BeginingScene::onAnimationEnd(int trackIndex, int loopCount) {
    // Later loops are ignored. The looping animations run on track 0 and match neither branch
    // below, as the intro has track 1202 and the opening 1201.
    if (loopCount >= 2) return;
    if (trackIndex == kIntroTrack) {
        skeleton_->setAnimation(kWaitingTrack, kWaiting, true);
        // Only now can the box be tapped; a touch during the intro has no listener here.
        initListener();
    } else if (trackIndex == kOpenTrack) {
        startOpeningGuidance();
        skeleton_->setAnimation(kWaitingTrack, kOpened, true);
    }
}

void BeginingScene::startOpeningGuidance() {
    GuidanceController* guidance = GuidanceController::getInstance();
    if (!guidance->startGuidance(GuidanceController::kOpeningTable)) {
        // Done before (or not startable): nothing would ever end it, so the naming comes now.
        askForName();
        return;
    }
    guidance->setOnGuidanceEnded([this] { onGuideEnd(); });
    // Raised together with the callback, so that leaving the scene mid-guidance clears it.
    ownsEndCallback_ = true;
}

void BeginingScene::onGuideEnd() {
    // Sent only when a guidance has really run to its end; the path that skips it goes straight to
    // askForName.
    ZBAnalysis::getInstance()->sendEvent(kGuidanceEndedEvent, "");
    // The controller lets go of this scene before the naming opens, so a later guidance cannot
    // come back here.
    GuidanceController::getInstance()->setOnGuidanceEnded(nullptr);
    ownsEndCallback_ = false;
    askForName();
}

void BeginingScene::askForName() {
    // No close button: the house opens once the cat has a name.
    NameChangeLayer::show([this](const std::string&) { openHouse(); }, false);
}

void BeginingScene::openHouse() {
    eng::Director::getInstance()->replaceScene(GameViewController::createScene(broloFramework::SceneType_LivingRoom));
}
