/*
 * Drives the cat actor: its slots, animation cycles, touch, walking and feeding, while needs and
 * the sleeping flag are read from and written to RoleAttributeManager. An animation's track number
 * doubles as its label: playAnimation starts it on that track, and the handler installed by
 * setCompletion picks the next animation by that number. The idle, low-need, pick-up and eating
 * cycles each have a handler, and one is installed at a time. Resetting the skeleton's pose also
 * resets slot colours and attachments, so dressing and hiding have to be done again after it.
 */
#include "Role/Role.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/spine/SpineUtils.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/NodeTouchListener.h"
#include "DressUp/DressDataManager.h"
#include "DressUp/DressUtils.h"
#include "GameData/CatInfo.h"
#include "GameData/CatInfoManager.h"
#include "GameData/FoodInfo.h"
#include "Progression/TaskManager.h"
#include "Role/GrowthStage.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/RoleStates.h"
#include "Role/SicknessManager.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/spine/SkeletonAnimation.h"

const char* const Role::kCatGuideNodeName = "CatGuideNodeName";
const char* const Role::kBowlGuideNodeName = "BowlGuideNodeName";

namespace {

constexpr int kSkeletonZ = 10;
// One above the skeleton, so that the heart is drawn in front of the cat.
constexpr int kHeartZ = 11;
constexpr int kDefaultCatId = 10101;
constexpr int kDirtSlots = 8;
constexpr double kCleanWithoutDirt = 80.0;  // from this cleanliness on no dirt shows
constexpr float kBibSeconds = 6.0f;
constexpr const char* kHideBibKey = "hideBib";
constexpr const char* kEatEndKey = "CatEatAnimation";
constexpr const char* kFoodFadeKey = "CatFoodHideAnimation";
constexpr float kEatSeconds = 3.0f;
// Thirty steps of a tenth of a second fill the three seconds of kEatSeconds, so these values have
// to change together.
constexpr float kFoodFadePeriod = 0.1f;
constexpr float kFoodFadeStep = 1.0f / 30;  // the food is gone in three seconds
constexpr float kTouchSlop = 5.0f;          // lifts past this upward sum; a tap moves no further
constexpr float kFallSecondsPerPoint = 0.001f;
constexpr float kWalkSecondsPerPoint = 0.002f;
constexpr int kTaskFeed = 90101;
constexpr int kTaskPet = 90204;
constexpr int kPotionShop = 20400;
constexpr int kPotionHunger = 20401;
constexpr int kPotionClean = 20402;
constexpr int kPotionSleep = 20403;
constexpr int kPotionAll = 20404;
constexpr int kPotionGrowth = 20405;
constexpr long kGrowthPotionSeconds = 86400;
constexpr int kMoodPerTap = 1;
constexpr int kMoodPerTutorialTap = 100;
constexpr int kMoodPerLift = 1;
constexpr int kReactionSoundOdds = 3;  // one reaction in three meows
constexpr int kPlayableSleepiness = 29;
constexpr int kSleepableSleepiness = 80;
const eng::Vec2 kHeartOffset(20, 80);
const eng::Vec2 kCatGuidePosition(450, 400);
const eng::Size kCatGuideSize(200, 200);
const eng::Vec2 kBowlGuidePosition(550, 300);
const eng::Size kBowlGuideSize(50, 50);

constexpr const char* kAnimationLog = "----------------____animationName:---->%s";
constexpr const char* kHeartParticle = "particle/cat_heart.plist";
constexpr const char* kFoodPicture = "content/food/%d.png";
constexpr const char* kSoundFolder = "sounds/cat/";
constexpr const char* kSoundHunger = "sounds/cat/hunger.mp3";
constexpr const char* kSoundTired = "sounds/cat/exhausted.mp3";
constexpr const char* kSoundSitDown = "sounds/cat/sit_down.mp3";
constexpr const char* kSoundRandom1 = "sounds/cat/Demonstration.mp3";
constexpr const char* kSoundRandom2 = "sounds/cat/Spoiled.mp3";
constexpr const char* kSoundUnhappy = "sounds/cat/unhappy.mp3";
constexpr const char* kSoundEating = "sounds/cat/eating.mp3";
constexpr const char* kTutorialTapEvent = "NoviceGuide_3";

constexpr const char* kSlotFood = "food_1";
constexpr const char* kSlotShadow = "shadow";
constexpr const char* kSlotBib = "necklace_1";
constexpr const char* kSlotRedEyes = "Red_eyes";
constexpr const char* kSlotTail = "tail_1";
constexpr const char* kToySlotMark = "toy_";
const char* const kBowlSlots[] = {"bowl_1", "bowl_2"};
const char* const kNestSlots[] = {"nest_1", "nest_2"};
const char* const kClothesSlots[] = {"headwear_1", "coat_1", "coat_2", "taillace_1"};
// Hidden by default; hideExtraSlots takes a name off its list while an illness, the bib or a
// cure's dressing needs it.
const char* const kAlwaysHidden[] = {"disease_1", "disease_2", "disease_3", "unguent_1",  "unguent_2", "unguent_3",
                                     "Red_eyes",  "necklace_1", "snot_1",    "bandage_1", "eye_patch_1"};
const char* const kTetterSlots[] = {"disease_1", "disease_2", "disease_3"};
const char* const kColdSlot = "snot_1";
// The boxes of these parts together are the cat's touch area; a gap between them does not count as
// the cat.
const char* const kTouchSlots[] = {"body_1", "body_2", "face_1", "ear_1", "ear_2", "tail_1"};

const char* const kReactionHappy = "cat_happy_1";
const char* const kReactionDocile = "cat_Docile";
const char* const kReactionTail = "cat_nohappy_1";

// Shared by every actor, shuffled in place by each reaction.
std::vector<std::string>& happyList() {
    static std::vector<std::string> list{kReactionHappy, kReactionDocile};
    return list;
}

RoleAttributeManager* attributes() { return RoleAttributeManager::getInstance(); }

void playSound(const char* path) { ZBAudioUtil::getInstance()->playEffect(path, false); }

void removeName(std::vector<std::string>& names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

}  // namespace

Role* Role::create() { return eng::createWithInit<Role>(); }

Role::Role() = default;

Role::~Role() { nodetouch::release(touchListener); }

bool Role::init() {
    if (!Node::init()) return false;
    eng::spine::SkeletonData* data = GameUtils::getCatSpineData();
    if (!data) {
        eng::log("Role: no cat skeleton");
        return false;
    }
    roleSpine = eng::SkeletonAnimation::createWithData(data);
    if (!roleSpine) return false;
    roleSpine->setAtlas(GameUtils::catSpineAtlas);
    roleSpine->setPremultipliedAlpha(true);
    roleSpine->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    if (roleSpine->getParent()) roleSpine->removeFromParent();
    addChild(roleSpine, kSkeletonZ);

    hideExtraSlots();

    // A zero step builds the pose the box is measured on.
    roleSpine->update(0);
    // The node takes the skeleton's box as its size, and the skeleton stands at the middle of the
    // bottom edge: a box 400 wide puts it at x 200, y 0. The heart and the look direction are
    // worked out from the middle of this size.
    setContentSize(roleSpine->getBoundingBox().size);
    roleSpine->setPosition(getContentSize().width / 2, 0);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));

    flushCatDecoration();

    // The two guide nodes draw nothing; they carry a name, a size and a place, and as children
    // they move with the cat.
    catGuideNode = eng::Node::create();
    catGuideNode->setName(kCatGuideNodeName);
    catGuideNode->setContentSize(kCatGuideSize);
    catGuideNode->setPosition(kCatGuidePosition);
    addChild(catGuideNode);
    bowlGuideNode = eng::Node::create();
    bowlGuideNode->setName(kBowlGuideNodeName);
    bowlGuideNode->setContentSize(kBowlGuideSize);
    bowlGuideNode->setPosition(kBowlGuidePosition);
    addChild(bowlGuideNode);
    return true;
}

void Role::onEnter() {
    Node::onEnter();
    // The skin is applied on each entry and not in init, so a look chosen while the actor was off
    // the scene shows when it returns.
    CatInfo* look = CatInfoManager::getInstance()->getCurrentCatInfo();
    if (!look) eng::log("Role: the chosen cat look has no record; skinning the default look %d", kDefaultCatId);
    RoleAttributeManager::changeCatSkin(roleSpine, look ? look->get_id() : kDefaultCatId);
}

void Role::onExit() { Node::onExit(); }

// ---- Looks ----

void Role::flushCatDecoration() {
    // Hidden first, so that a garment taken off does not stay behind; the worn pieces follow, and
    // the dirt is worked out afresh.
    RoleAttributeManager::hideCatDecorateSlots(roleSpine);
    for (const auto& worn : DressDataManager::getInstance()->getLatestDressData()) {
        DressUtils::changeClothesWithSpine(roleSpine, worn.first,
                                           DressUtils::clothesImageBase(worn.first, worn.second), true);
    }
    flushDirtyAlpha();
}

// Dirt fades in as cleanliness drops below 80: 80 gives alpha 0, 40 gives 1 - 0.5 = 0.5, 20 gives
// 0.75 and 0 gives 1. The clamp keeps alpha from going below 0 for a cat cleaner than 80.
void Role::flushDirtyAlpha() {
    const double clean = attributes()->getCleaness() / kCleanWithoutDirt;
    const float alpha = 1.0f - std::clamp(static_cast<float>(clean), 0.0f, 1.0f);
    char slot[16];
    for (int i = 1; i <= kDirtSlots; ++i) {
        std::snprintf(slot, sizeof slot, "dirt_%d", i);
        SpineUtils::setSlotsAlpha(roleSpine, slot, alpha);
    }
}

void Role::hideExtraSlots() {
    // Whatever hides the food ends the eating with it, so later foods start a new one.
    unschedule(kEatEndKey);
    unschedule(kFoodFadeKey);
    isEating = false;
    if (!roleSpine) return;

    // The list starts with the food, the props of other rooms and the fixed set. Illness, bib and
    // cure dressing then take names off it, and what is left at the end gets alpha 0.
    std::vector<std::string> hidden{kSlotFood};
    if (!isInDiningRoom) hidden.insert(hidden.end(), std::begin(kBowlSlots), std::end(kBowlSlots));
    if (!isInBedRoom) hidden.insert(hidden.end(), std::begin(kNestSlots), std::end(kNestSlots));
    if (isInBathRoom) hidden.insert(hidden.end(), std::begin(kClothesSlots), std::end(kClothesSlots));
    hidden.insert(hidden.end(), std::begin(kAlwaysHidden), std::end(kAlwaysHidden));

    // The tetter and cold slots are only taken off the list and keep the alpha they have, while
    // the red eyes are also set to 1.
    switch (SicknessManager::getInstance()->getCurrentSickStatus()) {
    case kIllTetter:
        for (const char* slot : kTetterSlots) removeName(hidden, slot);
        break;
    case kIllCold:
        removeName(hidden, kColdSlot);
        break;
    case kIllEyeInflammation:
        removeName(hidden, kSlotRedEyes);
        SpineUtils::setSlotsAlpha(roleSpine, kSlotRedEyes, 1);
        break;
    default:
        break;
    }
    for (const auto& slot : roleSpine->getSkeleton()->getSlots()) {
        if (slot.data && slot.data->name.find(kToySlotMark) != std::string::npos) hidden.push_back(slot.data->name);
    }
    // The bib is in kAlwaysHidden, so without this step a refresh during its six seconds would
    // hide it early.
    if (isBibVisible) {
        removeName(hidden, kSlotBib);
        SpineUtils::setSlotsAlpha(roleSpine, kSlotBib, 1);
    }
    // The dressing is protected in the same way until setBibVisible(false) forgets its name.
    if (!cureDressing.empty()) {
        removeName(hidden, cureDressing);
        SpineUtils::setSlotsAlpha(roleSpine, cureDressing, 1);
    }
    for (const std::string& slot : hidden) SpineUtils::setSlotsAlpha(roleSpine, slot, 0);
}

void Role::showCureDressing(const std::string& slot) {
    // Remembered as well as shown, so that later hideExtraSlots calls leave it visible.
    cureDressing = slot;
    if (roleSpine) SpineUtils::setSlotsAlpha(roleSpine, slot, 1);
}

void Role::setBibVisible(bool visible) {
    isBibVisible = visible;
    if (!visible) {
        // A running "hideBib" timer is left to fire; it only hides the bib again.
        SpineUtils::setSlotsAlpha(roleSpine, kSlotBib, 0);
        // The cure's dressing goes with the bib.
        if (!cureDressing.empty()) SpineUtils::setSlotsAlpha(roleSpine, cureDressing, 0);
        cureDressing.clear();
        return;
    }
    SpineUtils::setSlotsAlpha(roleSpine, kSlotBib, 1);
    // The timer ends in this same method, so the bib and the cure's dressing disappear together.
    scheduleOnce([this](float) { setBibVisible(false); }, kBibSeconds, kHideBibKey);
}

void Role::refreshLooks() {
    // Pose, clothes, hiding, in this order: the reset would undo the other two, and the hiding
    // comes last so that the bathroom's rule against clothes wins over the dressing.
    if (roleSpine) roleSpine->setToSetupPose();
    flushCatDecoration();
    hideExtraSlots();
}

// ---- Animations ----

void Role::playAnimation(int id, const char* name, bool loop) {
    // Checked before the log line, whose %s needs a real string.
    if (!name) return;
    eng::log(kAnimationLog, name);
    if (!roleSpine) return;
    // Every track is cleared first, so one animation plays at a time and `id` is free to serve as
    // the label that the completion handler gets back.
    roleSpine->clearTracks();
    // The stage digit is added here: callers pass "cat_idle" and a cat at stage 2 plays
    // "2cat_idle". The log above shows the bare name.
    roleSpine->setAnimation(id, growth::stagedAnimation(name), loop);
}

void Role::setCompletion(void (Role::*handler)(int, int)) {
    if (!roleSpine) return;
    // The skeleton's one complete listener is replaced, which ends whatever cycle the earlier
    // handler was running.
    roleSpine->setCompleteListener([this, handler](int id, int loopCount) { (this->*handler)(id, loopCount); });
}

void Role::clearCompletion() {
    if (roleSpine) roleSpine->setCompleteListener(nullptr);
}

// Starts the standby cycle: the looped idle reports each finished loop to onStandbyAnimationEnd,
// which waits for the random target of 2 to 5 loops. Only the skeleton is mirrored here;
// `direction` keeps its value.
void Role::playIdleAnimation(bool facingRight) {
    setCompletion(&Role::onStandbyAnimationEnd);
    standbyLoopTarget = GameUtils::randomI(2, 5);
    if (roleSpine) roleSpine->setFlippedX(!facingRight);
    playAnimation(kTrackIdle, "cat_idle", true);
}

void Role::playIdleAnimation() { playIdleAnimation(direction == kFacingRight); }

// Moves the standby cycle on. Needs are asked at the end of each idle loop, hunger before
// tiredness, and a low one leaves for its own cycle. Otherwise the cat idles up to its target,
// plays a random piece or sits down, and comes back to idle.
void Role::onStandbyAnimationEnd(int id, int loopCount) {
    const bool awake = !attributes()->getIsRoleSleeping();
    switch (id) {
    case kTrackIdle: {
        if (attributes()->isCatHungry()) {
            playHungryAnimation();
            return;
        }
        if (attributes()->isCatTired()) {
            playTiredAnimation();
            return;
        }
        // With a target of 3, loops 1 and 2 return here and loop 3 goes on to a piece.
        if (loopCount < standbyLoopTarget) return;
        standbyLoopTarget = 0;
        // 1 to 6 play "cat_Radom1" to "cat_Radom6" and 7 sits down. Pieces 1, 2 and 7 have a
        // sound, heard only while the cat is awake.
        const int piece = GameUtils::randomI(1, 7);
        if (piece == 7) {
            playAnimation(kTrackSitDown, "cat_Setdown", false);
            if (awake) playSound(kSoundSitDown);
            return;
        }
        if (awake && piece == 1) playSound(kSoundRandom1);
        if (awake && piece == 2) playSound(kSoundRandom2);
        char name[32];
        std::snprintf(name, sizeof name, "cat_Radom%d", piece);
        playAnimation(kTrackRandom, name, false);
        return;
    }
    case kTrackRandom:
    case kTrackStandUp:
        playIdleAnimation();
        return;
    case kTrackSitDown:
        playAnimation(kTrackSitting, "cat_Sitting1", true);
        sitLoopTarget = GameUtils::randomI(2, 5);
        return;
    case kTrackSitting:
        if (loopCount >= sitLoopTarget) {
            sitLoopTarget = 0;
            playAnimation(kTrackStandUp, "cat_Standup", false);
        }
        // Replaces a stand-up started just now.
        if (loopCount % 3 == 0) playAnimation(kTrackSittingPiece, "cat_Sitting2", false);
        return;
    case kTrackSittingPiece:
        playAnimation(kTrackSitting, "cat_Sitting1", true);
        return;
    default:
        return;
    }
}

void Role::playHungryAnimation() {
    refreshLooks();
    if (!attributes()->getIsRoleSleeping()) playSound(kSoundHunger);
    // Replaces the standby handler, so the hungry cycle runs on its own until
    // onLowStatusAnimationEnd leads back to idle. playTiredAnimation works the same way.
    setCompletion(&Role::onLowStatusAnimationEnd);
    playAnimation(kTrackHungryStart, "cat_Hungry1", false);
}

void Role::playTiredAnimation() {
    refreshLooks();
    if (!attributes()->getIsRoleSleeping()) playSound(kSoundTired);
    setCompletion(&Role::onLowStatusAnimationEnd);
    playAnimation(kTrackTiredStart, "cat_Tired1", false);
}

// Runs both low-need cycles: an opening piece, then a loop, broken by an extra piece at every
// fourth tired or third hungry loop, after which the loop starts over. The way out is
// playIdleAnimation, which puts the standby handler back.
void Role::onLowStatusAnimationEnd(int id, int loopCount) {
    switch (id) {
    case kTrackTiredStart:
    case kTrackTiredPiece:
        playAnimation(kTrackTired, "cat_Tired2", true);
        return;
    case kTrackTired:
        // Back in the idle cycle, whose handler has no row for the tired piece: a rested cat
        // that played it here would freeze on its last frame.
        if (!attributes()->isCatTired()) {
            playIdleAnimation();
            return;
        }
        if (loopCount % 4 == 0) playAnimation(kTrackTiredPiece, "cat_Tired3", false);
        return;
    case kTrackHungryStart:
    case kTrackHungryPiece:
        playAnimation(kTrackHungry, "cat_Hungry2", true);
        return;
    case kTrackHungry:
        if (!attributes()->isCatHungry()) playAnimation(kTrackHungryEnd, "cat_Hungry4", false);
        // Replaces the way out started just now; the hungry loop then asks again.
        if (loopCount % 3 == 0) playAnimation(kTrackHungryPiece, "cat_Hungry3", false);
        return;
    case kTrackHungryEnd:
        playIdleAnimation();
        return;
    default:
        return;
    }
}

std::string Role::pickReaction() {
    auto& list = happyList();
    plat::Rng::URBG random;
    // The list holds two reactions, so after the shuffle each is in front half of the time.
    std::shuffle(list.begin(), list.end(), random);
    return list.front();
}

void Role::playReactionSound(const std::string& reaction) {
    // {file, "", ""}: an empty pick plays nothing.
    if (plat::Rng::lrand48() % kReactionSoundOdds != 0) return;
    const char* file = reaction == kReactionDocile ? "docile.mp3" : "meow.mp3";
    char path[64];
    std::snprintf(path, sizeof path, "%s%s", kSoundFolder, file);
    playSound(path);
}

void Role::showHeart() {
    eng::ParticleSystem* heart = eng::ParticleSystem::create(kHeartParticle);
    if (!heart) return;  // the reaction goes on without it
    // Takes over the actor's camera mask, so that the camera that draws the cat draws the heart
    // too.
    heart->setCameraMask(getCameraMask());
    heart->setAutoRemoveOnFinish(true);
    const eng::Size& size = getContentSize();
    // In a box of 400 by 500 the heart sits at (200 + 20, 250 + 80) = (220, 330).
    heart->setPosition(eng::Vec2(size.width / 2, size.height / 2) + kHeartOffset);
    addChild(heart, kHeartZ);
}

// The reaction of a tap without its tail check, mood gain or task count.
void Role::playHappyAnimation() {
    // Ends a running walk or fall, which would otherwise go on moving the cat during the reaction.
    stopActions();
    if (roleSpine) roleSpine->clearTracks();
    const std::string reaction = pickReaction();
    playReactionSound(reaction);
    showHeart();
    refreshLooks();
    isEating = false;
    setCompletion(&Role::onPickAnimationEnd);
    playAnimation(kTrackReaction, reaction.c_str(), false);
}

// ---- Touch ----

void Role::initListener() { touchListener = nodetouch::create(this); }

void Role::setTouchEnable(bool enabled) {
    if (!touchListener) initListener();
    // A cleanup (the actor taken out of a room for good) unregisters it; the next room brings it back.
    if (!touchListener->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    touchListener->setEnabled(enabled);
}

// handleTouchMoved and drop ask this and leave the cat where it is while the listener is on.
bool Role::isListenerEnabled() const {
    return touchListener && touchListener->isRegistered() && touchListener->isEnabled();
}

bool Role::touchBegan(eng::Touch* touch, eng::Event* event) {
    handleTouchBegan(touch, event);
    // Claims every touch, also one beside the cat, because its end makes the cat look that way.
    return true;
}

void Role::touchMoved(eng::Touch* touch, eng::Event* event) { handleTouchMoved(touch, event); }

void Role::touchEnded(eng::Touch* touch, eng::Event* event) { handleTouchEnded(touch, event); }

eng::Vec2 Role::skeletonCameraPosition() const {
    eng::Camera* shown = GameUtils::getCameraOfNode(roleSpine);
    // Without a camera the offset is zero, and screen and world points are taken as the same.
    return shown ? shown->getPosition() : eng::Vec2::ZERO;
}

// From the world to the screen: a slot at world x 1000 under a camera at x 640 lies at screen x
// 360. hitTest goes the other way.
eng::Rect Role::slotScreenBox(const char* slot) const {
    eng::Rect box = roleSpine->getSlotBoundingBox(slot);
    box.origin = box.origin - skeletonCameraPosition();
    return box;
}

bool Role::hitTest(const eng::Vec2& point) const {
    if (!roleSpine) return false;
    // Slot boxes are world boxes: the point goes into the world once instead of six boxes to the screen.
    const eng::Vec2 world = point + skeletonCameraPosition();
    for (const char* slot : kTouchSlots) {
        const eng::Rect box = roleSpine->getSlotBoundingBox(slot);
        if (box.size.width > 0 && box.containsPoint(world)) return true;
    }
    return false;
}

// The tail is the part the cat does not like touched; tap answers a hit here with the unhappy
// reaction.
bool Role::hitedDangerousArea(const eng::Vec2& point) {
    if (!roleSpine) return false;
    const eng::Rect box = slotScreenBox(kSlotTail);
    return box.size.width > 0 && box.containsPoint(point);
}

void Role::handleTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (isInBedRoom || !touch) return;
    dragDistanceY = 0;
    // Taken once: the floor line the cat falls back to.
    if (homePosition == eng::Vec2::ZERO) homePosition = getPosition();
    // Decided once per gesture, so a finger that slides off the cat still belongs to it.
    isTouchOnRole = hitTest(touch->getStartLocation());
}

void Role::handleTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (isInBedRoom || !touch || !isTouchOnRole || isListenerEnabled()) return;
    const float previous = dragDistanceY;
    // Upward moves of 3, 4 and 2 sum to 3, 7 and 9: the first leaves the cat standing, the second
    // passes the slop of 5 and lifts it, and the third only moves it. Moves downwards lower the
    // sum.
    dragDistanceY += touch->getDelta().y;
    if (dragDistanceY <= kTouchSlop) return;
    setPosition(getPosition() + touch->getDelta());
    // True only on the move that crosses the slop, so the pick-up animation does not restart with
    // every move.
    if (previous <= kTouchSlop) lift();
}

void Role::lift() {
    stopActions();
    setCompletion(&Role::onPickAnimationEnd);
    playAnimation(kTrackPickup, "cat_Pickup_1", false);
    // Keeps taps and walks away while the cat is held; the landing clears it.
    isInPickupStatus = true;
    SpineUtils::setSlotsAlpha(roleSpine, kSlotShadow, 0);
    changeMood(kMoodPerLift);
}

// Sorts the end of a gesture. One that began beside the cat makes a free cat look there. One that
// began on the cat is a drop or a tap, by how far the finger ended from its start. A sleeping cat
// answers neither.
void Role::handleTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (isInBedRoom || !touch) return;
    const bool sleeping = getIsRoleSleeping();
    if (!isTouchOnRole || sleeping) {
        if (isWalking || isEating || sleeping) return;
        lookToward(touch->getLocation());
        return;
    }
    // Measured in any direction, unlike the upward sum of the lift: a sideways slide gets to drop,
    // which returns because the cat was not picked up.
    if (touch->getLocation().distance(touch->getStartLocation()) > kTouchSlop) {
        drop();
    } else {
        tap(touch->getLocation());
    }
}

void Role::lookToward(const eng::Vec2& point) {
    // The camera offset takes the screen point into the world, and from there it goes into the
    // actor's own space, where the middle of the box is the cat's centre.
    const eng::Vec2 local = convertToNodeSpace(point + skeletonCameraPosition());
    const eng::Size& size = getContentSize();
    const eng::Vec2 d = local - eng::Vec2(size.width / 2, size.height / 2);
    const char* name;
    // The larger offset decides: 50 to the right and 20 up is a look sideways. Equal offsets count
    // as up or down.
    if (std::fabs(d.y) < std::fabs(d.x)) {
        // The skeleton is mirrored while the cat faces left.
        const bool toTheRight = d.x > 0;
        const bool lookRight = direction == kFacingRight ? toTheRight : !toTheRight;
        // Facing left, a touch on the right plays "cat_Lookleft", which the mirroring turns to the
        // right.
        name = lookRight ? "cat_Lookright" : "cat_Lookleft";
    } else {
        name = d.y > 0 ? "cat_Lookup" : "cat_Lookdown";
    }
    // The standby handler lists no case for kTrackLook, so the look brings its own way back to
    // idle.
    if (roleSpine) roleSpine->setCompleteListener([this](int, int) { playIdleAnimation(); });
    playAnimation(kTrackLook, name, false);
}

void Role::drop() {
    if (!isInPickupStatus || isListenerEnabled()) return;
    const float dy = getPositionY() - homePosition.y;
    // One millisecond per point: a cat 300 points above its floor line falls for 0.3 seconds.
    // Below the line the time is 0, so that no negative duration reaches the action.
    const float duration = dy < 0 ? 0 : dy * kFallSecondsPerPoint;
    // A fall already running is left to finish; the tag below is how it is found.
    if (getActionByTag(kFallTag)) return;
    auto* fall = eng::Sequence::create(eng::MoveTo::create(duration, eng::Vec2(getPositionX(), homePosition.y)),
                                       eng::CallFunc::create([this]() {
                                           // The lift's completion handler is still set: the landing's end walks.
                                           playAnimation(kTrackLanding, "cat_Pickup_3", false);
                                           isInPickupStatus = false;
                                           SpineUtils::setSlotsAlpha(roleSpine, kSlotShadow, 1);
                                       }));
    fall->setTag(kFallTag);
    runAction(fall);
}

void Role::tap(const eng::Vec2& point) {
    // A cat in the hand or busy with a toy does not react, and the tap is not counted.
    if (isInPickupStatus || isInPlayToyStatus) return;
    stopActions();
    if (roleSpine) roleSpine->clearTracks();
    std::string reaction = pickReaction();
    // The tail brings an unhappy sound and no heart, yet the task count and mood below still go
    // up.
    if (hitedDangerousArea(point)) {
        reaction = kReactionTail;
        playSound(kSoundUnhappy);
    } else {
        playReactionSound(reaction);
        showHeart();
    }
    const bool tutorialRuns = !attributes()->isGuidenceEnd();
    if (tutorialRuns) ZBAnalysis::getInstance()->sendEvent(kTutorialTapEvent, "");
    TaskManager::getInstance()->increaseTaskOperationCount(kTaskPet, 1);
    // Resets the pose for the reaction and, through hideExtraSlots, stops the timers of a meal.
    refreshLooks();
    isEating = false;
    setCompletion(&Role::onPickAnimationEnd);
    playAnimation(kTrackReaction, reaction.c_str(), false);
    // A tap is worth 1 mood, or 100 until the tutorial has ended.
    changeMood(tutorialRuns ? kMoodPerTutorialTap : kMoodPerTap);
}

void Role::onPickAnimationEnd(int id, int loopCount) {
    // Only the first completion leads on; further loops of the same animation are ignored.
    if (loopCount > 1) return;
    switch (id) {
    case kTrackPickup:
        refreshLooks();
        // refreshLooks has just reset the slot colours, so the shadow that lift hid has to be
        // hidden again.
        SpineUtils::setSlotsAlpha(roleSpine, kSlotShadow, 0);
        playAnimation(kTrackHeld, "cat_Pickup_2", true);
        return;
    case kTrackLanding:
        doRoleWalkAnimation();
        clearCompletion();
        return;
    case kTrackReaction:
        playIdleAnimation(direction == kFacingRight);
        return;
    default:
        return;
    }
}

void Role::stopActions() {
    stopAllActions();
    // A walk stopped before its end is over all the same.
    isWalking = false;
}

// ---- Walking ----

void Role::doRoleWalkAnimation() {
    if (isInPickupStatus) return;
    // The goal is the middle of the camera's view: a camera at x 300 and a screen 1000 wide give
    // 800. A cat at x 500 then walks 300 points to the right in 0.6 seconds. Without a camera the
    // view starts at 0.
    const float targetX = (camera ? camera->getPositionX() : 0.0f) + broloFramework::SCREEN_SIZE.width / 2;
    const float x = getPositionX();
    const bool walkRight = x < targetX;
    stopActions();
    const float duration = std::fabs(targetX - x) * kWalkSecondsPerPoint;
    // Set after stopActions, which clears it.
    isWalking = true;
    // The walk ends with its move and not with its looped animation, so no handler is wanted;
    // finishWalk starts the idle cycle again.
    clearCompletion();
    runAction(eng::Sequence::create(eng::MoveTo::create(duration, eng::Vec2(targetX, getPositionY())),
                                    eng::CallFunc::create([this, walkRight]() { finishWalk(walkRight); })));
    // Setting off also ends a meal, since hideExtraSlots stops its timers.
    hideExtraSlots();
    flushCatDecoration();
    if (roleSpine) roleSpine->setFlippedX(!walkRight);
    direction = walkRight ? kFacingRight : kFacingLeft;
    playAnimation(kTrackWalk, "cat_walk", true);
}

void Role::finishWalk(bool walkedRight) {
    // The reset has to come before the hiding and dressing, which it would undo.
    if (roleSpine) roleSpine->setToSetupPose();
    hideExtraSlots();
    flushCatDecoration();
    playIdleAnimation(walkedRight);
    isWalking = false;
}

// ---- Feeding ----

bool Role::canUsePotion(FoodInfo* food) {
    // Only goods of the potion shop count here; ordinary food is judged by hunger alone in
    // eatFood.
    if (!food || food->get_shopid() != kPotionShop) return false;
    RoleAttributeManager* cat = attributes();
    const int full = RoleAttributeManager::kNeedMax;
    switch (food->get_id()) {
    case kPotionGrowth:
        // The growth potion fills no need, so it can be taken whatever the needs are.
        return true;
    case kPotionHunger:
        return cat->getHunger() < full;
    case kPotionClean:
        return cat->getCleaness() < full;
    case kPotionSleep:
        return cat->getSleepiness() < full;
    case kPotionAll:
        // Useful while the four needs together fall short: if the maximum were 100, then 100 + 100
        // + 100 + 99 = 399 is under 400 and the potion is taken.
        return cat->getMood() + cat->getHunger() + cat->getSleepiness() + cat->getCleaness() < 4 * full;
    default:
        return false;
    }
}

// First decides whether the food is taken, then applies it. `eating` left null stands for every
// refusal: no record, a full cat with no use for the potion, or a state machine that does not
// accept the state. Growth time and the task count are touched only after that, so a refused food
// changes neither.
bool Role::eatFood(FoodInfo* food) {
    std::unique_ptr<EatState> eating;
    if (!food) {
        eng::log("Role::eatFood: no food record; refused");
    } else if (attributes()->getHunger() < RoleAttributeManager::kNeedMax || canUsePotion(food)) {
        eating = std::make_unique<EatState>(food);
        // Asked first, so a food the machine will not eat (the cat asleep) is refused, not spent.
        if (!RoleStateMachine::getInstance()->accepts(*eating)) eating.reset();
    }
    if (!eating) {
        playAnimation(kTrackRefuse, "cat_no", false);
        setCompletion(&Role::onEatAnimationEnd);
        return false;
    }
    // 86400 seconds are 24 hours.
    if (food->get_id() == kPotionGrowth) attributes()->increaseGrowthPotionTime(kGrowthPotionSeconds);
    // release gives up ownership to the machine, so `eating` is null from here on and must not be
    // used.
    RoleStateMachine::getInstance()->changeState(eating.release());
    SpineUtils::setSlotsAlpha(roleSpine, kSlotFood, 1);
    char picture[64];
    std::snprintf(picture, sizeof picture, kFoodPicture, food->get_id());
    // The food slot's picture is swapped for the item's own, such as "content/food/20401.png" for
    // id 20401.
    SpineUtils::changeDisplay(roleSpine, kSlotFood, picture);
    TaskManager::getInstance()->increaseTaskOperationCount(kTaskFeed, 1);
    // Food given during a meal changes the picture and starts the timers over, without the opening
    // animation.
    if (isEating) {
        doEatSchedule();
        return true;
    }
    isEating = true;
    playAnimation(kTrackEatStart, "cat_eat_1", false);
    setCompletion(&Role::onEatAnimationEnd);
    return true;
}

void Role::onEatAnimationEnd(int id, int loopCount) {
    switch (id) {
    case kTrackEatStart:
        playSound(kSoundEating);
        playAnimation(kTrackLook, "cat_eat_2", true);
        doEatSchedule();
        // The eating loop is ended by finishEating's timer, so its completions need no handler.
        clearCompletion();
        return;
    case kTrackRefuse:
        playIdleAnimation();
        // This idle loop runs without the standby cycle until another animation sets a handler.
        clearCompletion();
        return;
    default:
        return;
    }
}

void Role::doEatSchedule() {
    // Both timers are stopped before they start again, so a second food gets its full three
    // seconds and a fade from full alpha.
    unschedule(kEatEndKey);
    scheduleOnce([this](float) { finishEating(); }, kEatSeconds, kEatEndKey);
    SpineUtils::setSlotsAlpha(roleSpine, kSlotFood, 1);
    unschedule(kFoodFadeKey);
    schedule([this](float) { fadeFood(); }, kFoodFadePeriod, kFoodFadeKey);
}

void Role::fadeFood() {
    eng::spine::Slot* slot = roleSpine ? roleSpine->findSlot(kSlotFood) : nullptr;
    // Each call takes 1/30 off: three calls bring 1 down to 0.9. The lower bound keeps rounding
    // from pushing the alpha below 0.
    if (slot) slot->color.a = std::max(0.0f, slot->color.a - kFoodFadeStep);
}

void Role::finishEating() {
    unschedule(kFoodFadeKey);
    if (roleSpine) roleSpine->setToSetupPose();
    hideExtraSlots();
    flushCatDecoration();
    // Comes after hideExtraSlots, which hides the bowls when the cat is not in the dining room.
    for (const char* slot : kBowlSlots) SpineUtils::setSlotsAlpha(roleSpine, slot, 1);
    playIdleAnimation(true);
    isEating = false;
}

// ---- Sleep and behaviour states ----

void Role::sleep() {
    RoleStateMachine::getInstance()->changeState(new SleepState());
    setIsRoleSleeping(true);
}

void Role::setIsRoleSleeping(bool sleeping) {
    // The flag is stored first, so the idle state is entered with the new value already readable.
    attributes()->setIsRoleSleeping(sleeping);
    enterIdle();
}

bool Role::getIsRoleSleeping() const { return attributes()->getIsRoleSleeping(); }

// These one-line methods hand the shared machine a freshly made state; the actor keeps no pointer
// to it.
void Role::enterIdle() { RoleStateMachine::getInstance()->changeState(new IdleState()); }
void Role::clean() { RoleStateMachine::getInstance()->changeState(new CleanState()); }
void Role::enterGameStatus() { RoleStateMachine::getInstance()->changeState(new PlayGameState()); }
// The garment is not looked at: the dress state is the same for each one.
void Role::changeClothes(ClothesInfo*) { RoleStateMachine::getInstance()->changeState(new DressState()); }
void Role::changeDecorates() { RoleStateMachine::getInstance()->changeState(new DecorateState()); }
void Role::enterCourtyard() { RoleStateMachine::getInstance()->changeState(new InCourtyardState()); }
void Role::fondle() { RoleStateMachine::getInstance()->changeState(new FondleState()); }

// ---- Needs ----

void Role::changeMood(int amount) { attributes()->changeMood(amount); }
void Role::changeHunger(int amount) { attributes()->changeHunger(amount); }
void Role::changeSleepiness(int amount) { attributes()->changeSleepiness(amount); }
void Role::changeCleaness(int amount) {
    attributes()->changeCleaness(amount);
    // Cleanliness shows on the cat, so the dirt is redrawn with the change.
    flushDirtyAlpha();
}
void Role::changeShit(int count, bool golden) { attributes()->changeShit(count, golden); }
void Role::setMood(int value) { attributes()->setMood(value); }
void Role::setHunger(int value) { attributes()->setHunger(value); }
// Stores the value only; the dirt follows at the next flushDirtyAlpha.
void Role::setCleaness(int value) { attributes()->setCleaness(value); }
void Role::setSleepiness(int value) { attributes()->setSleepiness(value); }
void Role::setShit(int count, bool golden) {
    if (golden) {
        attributes()->setGoldenShitCount(count);
    } else {
        attributes()->setShitCount(count);
    }
}
// The getters read through to the manager, so the actor holds no copy that could go stale.
int Role::getMood() const { return attributes()->getMood(); }
int Role::getHunger() const { return attributes()->getHunger(); }
int Role::getCleaness() const { return attributes()->getCleaness(); }
int Role::getSleepiness() const { return attributes()->getSleepiness(); }
int Role::getShit(bool golden) const {
    return golden ? attributes()->getGoldenShitCount() : attributes()->getShitCount();
}
// Golden ones are not counted, so a cat with golden ones alone gives false.
bool Role::hasShit() const { return attributes()->getShitCount() > 0; }
// 29 is still too tired and 30 may play.
bool Role::canPlayGame() const { return attributes()->getSleepiness() > kPlayableSleepiness; }
// 80 may still sleep and 81 may not, so from 30 to 80 the cat can do either.
bool Role::canSleep() const { return attributes()->getSleepiness() <= kSleepableSleepiness; }
int Role::getRoleLevel() const { return attributes()->getCurrentLevel(); }
float Role::getCurrentExperienceValue() const { return attributes()->getCurrentExp(); }
void Role::increaseUserExp(int amount) { attributes()->increaseUserExp(amount); }
