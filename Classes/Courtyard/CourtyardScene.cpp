/*
 * Runs the courtyard: it builds the yard, plants and friend cats, walks the player's cat towards
 * the finger and leads on to the rooms of the house. The order in init counts: the layout comes
 * first, then the cat's node, then the camera that hangs on that node, then the plants that are
 * given the camera. A touch goes through touchBegan or touchMoved to doWalkAnimation, whose action
 * ends in onWalkEnd. Each frame update sorts the nodes by depth and lets a near friend cat speak,
 * while updateAnimalStatus sends resting cats off once a second. The UI layer keeps the default
 * camera and so stays still.
 */
#include "Courtyard/CourtyardScene.h"

#include <algorithm>
#include <cstdio>

#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/analytics/ZBAnalysis.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/NodeTouchListener.h"
#include "Courtyard/CatNode.h"
#include "Courtyard/ExplorationLayer.h"
#include "Courtyard/PlantNode.h"
#include "GameData/CatInfoManager.h"
#include "GameData/CourtyardInfoManager.h"
#include "House/CatGameUILayer.h"
#include "House/GameViewController.h"
#include "Journal/GuidanceController.h"
#include "Journal/SettingLayer.h"
#include "Progression/UpgradeLayer.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "eng/armature/Armature.h"
#include "eng/armature/ArmatureData.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

using broloFramework::SCREEN_SIZE;
using broloFramework::SceneType;

namespace {

constexpr const char* kYardFile = "animations/courtyardAnimation/yard/yard.ExportJson";
constexpr const char* kMusic = "sounds/bg/Happy Jingle.mp3";
constexpr const char* kButtonSound = "sounds/ui/bt_common.mp3";
constexpr const char* kBubbleFile = "dialog_0.csb";
constexpr const char* kRemoveBubbleKey = "delayRemoveRequirement";
constexpr const char* kIdleRight = "cat_idle_R";
constexpr const char* kIdleLeft = "cat_idle_L";
constexpr const char* kWalkRight = "cat_walk_R";
constexpr const char* kWalkLeft = "cat_walk_L";
constexpr int kFriendZ = 10;
constexpr float kWalkSecondsPerWidth = 5;    // the player's cat crosses a screen width in 5 s
constexpr float kWanderSecondsPerWidth = 15;  // friend cats are three times slower
constexpr float kEntranceWalk = 200;
constexpr unsigned short kScreenMask = static_cast<unsigned short>(eng::CameraFlag::DEFAULT);
const eng::Vec2 kFriendStarts[CourtyardScene::kFriendCount] = {{710, 1500}, {1000, 1040}, {1320, 1910}, {1890, 1190}};

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }
void sendEvent(const char* name) { ZBAnalysis::getInstance()->sendEvent(name, ""); }
bool isGuidenceEnd() { return RoleAttributeManager::getInstance()->isGuidenceEnd(); }

// Row 0 is skipped, so a table of five rows gives four lines; with fewer than two rows the list
// stays empty. The language's column is chosen at reading time.
void readDialogueLines(std::vector<std::string>& lines) {
    eng::RefPtr<broloFramework::CSVParse> table = broloFramework::CSVParse::create(CourtyardScene::kDialogueTable, false);
    if (!table || table->getRows() < 2) return;
    const char* column =
        SingleTon<broloFramework::Localization>::getInstance()->isChinese() ? "dialogue_cn" : "dialogue_en";
    for (int row = 1; row < table->getRows(); ++row) lines.emplace_back(table->getDatas(row, column));
}

// tree1 and tree2 both show tree.png. A loop, not a regular expression: compiling one cost the opening more
// than all its bones' names.
std::string withoutDigits(std::string name) {
    // Digits go wherever they stand: remove_if moves the kept characters to the front and erase
    // cuts off the rest, so "tree12" becomes "tree".
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }), name.end());
    return name;
}

// The plant ids fall into three ranges: up to 80103 the first icon, 80104 to 80106 the second,
// from 80107 the third.
const char* requirementIcon(int plantId) {
    if (plantId < 80104) return "ui_public/public/guidance_icon1.png";
    if (plantId <= 80106) return "ui_public/public/guidance_icon2.png";
    return "ui_public/public/guidance_icon3.png";
}

}  // namespace

std::vector<std::string>& CourtyardScene::dialogueLines() {
    // Created on the first call and shared by all courtyards of the run. It is handed out by
    // reference because init fills it and update shuffles it in place.
    static std::vector<std::string> lines;
    return lines;
}

eng::Scene* CourtyardScene::createScene(SceneType room) {
    eng::Scene* scene = eng::Scene::create();
    // If the yard can't be built the caller still gets a scene, only an empty one.
    if (CourtyardScene* yard = create(room)) scene->addChild(yard);
    return scene;
}

CourtyardScene* CourtyardScene::create(SceneType room) {
    return eng::createWith<CourtyardScene>([room](CourtyardScene& yard) { return yard.init(room); });
}

// Fails without the layout or the player's cat. The side menu, the currency layer and the arrow
// may be missing; the code that uses them later tests for null.
bool CourtyardScene::init(SceneType room) {
    // Read only while the list is empty, so later visits reuse the lines and a reading that gave
    // none is tried again.
    if (dialogueLines().empty()) readDialogueLines(dialogueLines());
    if (!initWithCSBFile(kLayoutFile)) return false;
    needBars = NeedBars(root_);
    returnSceneType = room;
    initGameBackground();
    createArrowNode();
    createGoOutBtn();

    sideMenu = CatGameUILayer::create();
    if (sideMenu) {
        sideMenu->setCaptureLayers({getBgLayer(), getContentLayer()});
        if (eng::Sprite* logo = eng::Sprite::create(CatGameUILayer::kLogoImage)) sideMenu->setLogo(logo);
        sideMenu->setButtonClickDelegate([this](eng::Ref* sender, TouchType touch) { onButtonClick(sender, touch); });
        addToUILayer(sideMenu, PopupLayer::kTopZ);
        if (eng::Node* photos = findViewByName<eng::Node*>(sideMenu, "btn_photos")) photos->setVisible(false);
    }
    currencyLayer = VirtualCurrencyLayer::create();
    if (currencyLayer) addToUILayer(currencyLayer, 0);

    initListener();
    initRoleSpine();
    // initRoleSpine returns nothing, so a missing skeleton shows only here. The camera, the
    // entrance walk and steering all need the cat.
    if (!roleSpine) return false;

    camera = eng::Camera::createOrthographic(SCREEN_SIZE.width, SCREEN_SIZE.height, 0, 1);
    camera->setCameraFlag(eng::CameraFlag::USER3);
    const eng::Vec3 at = roleNode->getPosition3D();
    // Cancels the node's present position, which puts the camera at the content layer's origin. As
    // the node's child it then moves along, so the cat keeps the screen place it has now. This
    // must happen before the entrance walk moves the node.
    camera->setPosition3D(eng::Vec3(-at.x, -at.y, -at.z));
    roleNode->addChild(camera);

    // The order matters: the first call marks the whole tree for the yard camera, the second takes
    // the UI layer back to the screen camera. Nodes added after this set their own mask.
    setCameraMask(kWorldMask, true);
    getUILayer()->setCameraMask(kScreenMask, true);

    createFlowerAndTree();
    createFriends();

    // The entrance walk: the cat comes in from the left before the player may steer it.
    touchListener->setEnabled(false);
    const float height = roleSpine->getBoundingBox().size.height;
    // With a cat 300 high this gives y = 1400 - 150 + 50 = 1300.
    roleNode->setPosition(SCREEN_SIZE.width / 2, 1400 - height / 2 + 50);
    roleSpine->setAnimation(0, kWalkRight, true);
    // Same pace as a steered walk: on a screen 1000 wide, 200 units would take 5 / 1000 * 200 = 1
    // s. Touch comes back in onEntranceEnd.
    roleNode->runAction(eng::Sequence::create(
        eng::MoveBy::create(kWalkSecondsPerWidth / SCREEN_SIZE.width * kEntranceWalk, eng::Vec2(kEntranceWalk, 0)),
        eng::CallFunc::create([this]() { onEntranceEnd(); })));
    return true;
}

CourtyardScene::~CourtyardScene() {
    // The children go first so that their textures are no longer in use when the cache is cleared;
    // the base destructor would release them too late for that.
    removeAllChildren();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void CourtyardScene::initGameBackground() {
    auto* armatures = eng::armature::ArmatureDataManager::getInstance();
    // Read anew on every visit.
    armatures->removeArmatureFileInfo(kYardFile);
    armatures->addArmatureFileInfo(kYardFile);
    yardArmature = eng::Armature::create("yard");
    if (yardArmature) {
        yardArmature->setPosition(0, 50);
        addToBgLayer(yardArmature, 0);
        for (const auto& bone : yardArmature->getBoneDic())
            GameUtils::changeBoneSkin(yardArmature, bone.first, "content/courtyard/" + withoutDigits(bone.first) + ".png");
    }
    // Seven pieces 420 apart, from x = 2440 down to 2440 - 420 * 6 = -80.
    for (int i = 0; i < 7; ++i) {
        if (eng::Sprite* fence = eng::Sprite::create("content/courtyard/fencea.png")) {
            fence->setPosition(2440 - 420 * i, 540);
            addToContentLayer(fence, PopupLayer::kTopZ);
        }
    }
    // The back of the house goes to the background layer and its front to the top of the content
    // layer, which lets the cats pass between the two.
    if (eng::Sprite* back = eng::Sprite::create("content/courtyard/houseb.png")) {
        back->setPosition(319, 1475);
        addToBgLayer(back, 0);
    }
    if (eng::Sprite* front = eng::Sprite::create("content/courtyard/housea.png")) {
        front->setPosition(216, 1585);
        addToContentLayer(front, PopupLayer::kTopZ);
    }
    // The gate lies on the yard's house, so it scrolls with the world and is hit through the yard camera.
    eng::ui::Button* gate = eng::ui::Button::create("content/courtyard/housec.png");
    if (gate) {
        gate->setPosition(eng::Vec2(250, 1555));
        // Must be off before the size is set, or the button would keep the size of its image
        // instead of the 200 x 500 touch area.
        gate->ignoreContentAdaptWithSize(false);
        gate->setContentSize(eng::Size(200, 500));
        // onButtonClick tells the buttons apart by name, so this text has to match the one tested
        // there.
        gate->setName("gate");
        gate->addTouchEventListener([this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
        addToContentLayer(gate, PopupLayer::kTopZ);
    }
    if (eng::Sprite* fountain = eng::Sprite::create("content/courtyard/fountain.png")) {
        // The anchor near the base makes the fountain's y stand for where it meets the ground,
        // which is what the depth sort compares.
        fountain->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
        fountain->setPosition(1545, 1450);
        addToContentLayer(fountain, 0);
        // The list holds plain pointers and update reads them each frame, so a node taken off the
        // content layer would have to leave this list too.
        depthSortedNodes.push_back(fountain);
    }
}

void CourtyardScene::createArrowNode() {
    arrowNode = GameUtils::loadLayoutWithTimeline("guidance/move.csb", arrowTimeline);
    if (!arrowNode) return;
    if (arrowTimeline) arrowTimeline->play("default", false);
    addToContentLayer(arrowNode, 0);
}

void CourtyardScene::createGoOutBtn() {
    eng::ui::Timeline* timeline = nullptr;
    eng::Node* goOut = GameUtils::loadLayoutWithTimeline("go_out.csb", timeline);
    if (!goOut) return;
    goOut->setPosition(2400, 1400);
    goOut->setCameraMask(kWorldMask, true);
    addToContentLayer(goOut, PopupLayer::kTopZ);
    findViewByName<eng::ui::Widget*>(goOut, "btn_go",
                                     [this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    if (timeline) timeline->play("standby", true);
}

void CourtyardScene::initListener() {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Drops listeners from an earlier call, so that a touch isn't handled twice.
    dispatcher->removeEventListenersForTarget(this);
    touchListener = eng::EventListenerTouchOneByOne::create();
    // touchBegan claims every touch; with swallowing on, listeners further down would no longer
    // get it.
    touchListener->setSwallowTouches(false);
    nodetouch::forward(touchListener, this);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void CourtyardScene::initRoleSpine() {
    roleNode = eng::Node::create();
    roleSpine = eng::SkeletonAnimation::createWithJsonFile(CatNode::kSkeletonFile, CatNode::kAtlasFile, 1);
    if (!roleSpine) {
        eng::log("courtyard: no cat skeleton %s", CatNode::kSkeletonFile);
        return;
    }
    roleSpine->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    roleNode->addChild(roleSpine);
    addToContentLayer(roleNode, 0);
    // As in CatNode, the skeleton is posed before it is measured.
    roleSpine->update(0);
    const eng::Size box = roleSpine->getBoundingBox().size;
    roleNode->setContentSize(box);
    // Half the box is taken off so that the middle of the cat, not its feet, lies at the screen's
    // centre. The camera made in init keeps this place, and doWalkAnimation counts on it.
    roleNode->setPosition(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2 - box.height / 2);
    roleAnimationName = kIdleRight;
    roleSpine->setToSetupPose();
    roleSpine->setAnimation(0, roleAnimationName, true);
    depthSortedNodes.push_back(roleNode);
}

void CourtyardScene::createFlowerAndTree() {
    for (CourtyardInfo* record : CourtyardInfoManager::getInstance()->getCourtyardInfos()) {
        PlantNode* plant = PlantNode::create(record);
        if (!plant) continue;
        // init makes the camera before it calls this method; called earlier, the plants would be
        // handed a null camera.
        plant->setCamera(camera);
        plant->setPosition(record->get_positionx(), record->get_positiony());
        addToContentLayer(plant, 0);
        // The recursive mask in init ran before this plant existed, so it needs its own.
        plant->setCameraMask(kWorldMask, true);
        depthSortedNodes.push_back(plant);
        plants.push_back(plant);
    }
}

void CourtyardScene::createFriends() {
    for (const eng::Vec2& start : kFriendStarts) {
        CatNode* cat = CatNode::create();
        if (!cat) continue;
        cat->setPosition(start);
        cat->setCameraMask(kWorldMask, true);
        addToContentLayer(cat, kFriendZ);
        cat->playAnimation(0, kIdleLeft, true, false);
        depthSortedNodes.push_back(cat);
        friendCats.push_back(cat);
    }
    // The cats stand idle until the first tick, a second later.
    schedule(&CourtyardScene::updateAnimalStatus, 1);
}

void CourtyardScene::onEntranceEnd() {
    // roleAnimationName already holds the right-facing idle from initRoleSpine, so only the
    // skeleton has to change.
    roleSpine->setToSetupPose();
    roleSpine->setAnimation(0, kIdleRight, true);
    touchListener->setEnabled(true);
    eng::Node* flower = eng::Node::create();
    flower->setContentSize(eng::Size(100, 100));
    flower->setName("guideFlowerNode");
    flower->setPosition(camera->project(roleNode->getPosition3D()) + eng::Vec2(0, 100));
    // The named node is in the tree before the guidance goes on, so that a step can find it.
    addChild(flower);
    GuidanceController::getInstance()->resumeGuidance();
}

// Stage -----------------------------------------------------------------------------------------

void CourtyardScene::onEnter() {
    StudioLayer::onEnter();
    ZBAudioUtil::getInstance()->playBackGroundMusic(kMusic);
    RoleAttributeManager::getInstance()->addDelegate(this);
    updateMainUI();
    scheduleUpdate();
    needBars.light(nullptr);
    // Set on every entry, not in init, so that a current cat changed in the meantime shows.
    if (CatInfo* cat = CatInfoManager::getInstance()->getCurrentCatInfo())
        RoleAttributeManager::getInstance()->changeCatSkin(roleSpine, cat->get_id());
    const bool tutorialOver = isGuidenceEnd();
    if (sideMenu) sideMenu->setVisible(tutorialOver);
    if (currencyLayer) {
        currencyLayer->setVisible(tutorialOver);
        currencyLayer->updateUI();
    }
    GuidanceController* guidance = GuidanceController::getInstance();
    if (guidance->isProgramGuiding()) {
        // The callback holds this scene's pointer. ownsGuidanceEnd records that it was set here,
        // so onExit clears it only in that case.
        guidance->setOnGuidanceEnded([this]() { onGameGuidanceEnd(); });
        ownsGuidanceEnd = true;
    }
    GameUtils::isRewardAnimationShowing = false;
    showRoleRequirement();
    if (!tutorialOver) sendEvent("NoviceGuide_9");
}

void CourtyardScene::onExit() {
    // Cancelled first, or the pending timer could later take down the bubble of another visit.
    unschedule(kRemoveBubbleKey);
    // The bubble belongs to this visit: a later entry adds its own.
    removeRequirementBubble();
    if (ownsGuidanceEnd) {
        // The controller lives on after this scene, so a callback into it must not stay behind.
        GuidanceController::getInstance()->setOnGuidanceEnded(nullptr);
        ownsGuidanceEnd = false;
    }
    RoleAttributeManager::getInstance()->removeDelegate(this);
    StudioLayer::onExit();
}

void CourtyardScene::update(float) {
    if (!frameWorkEnabled) return;
    // Insertion sort: from one frame to the next the order barely changes.
    for (size_t i = 1; i < depthSortedNodes.size(); ++i) {
        // Sorts by falling y: with y = 1500, 1000, 1200 the last moves before the second, and
        // 1500, 1200, 1000 get the orders 0, 1, 2. The lowest node on the screen is thus drawn in
        // front. The strict comparison leaves nodes of equal y in their order, so they don't
        // flicker.
        eng::Node* node = depthSortedNodes[i];
        const float y = node->getPositionY();
        size_t j = i;
        for (; j > 0 && depthSortedNodes[j - 1]->getPositionY() < y; --j) depthSortedNodes[j] = depthSortedNodes[j - 1];
        depthSortedNodes[j] = node;
    }
    // The order is written only where it changed, which spares the parent needless re-sorting. It
    // also replaces the orders given when the nodes were added, kFriendZ included.
    for (size_t i = 0; i < depthSortedNodes.size(); ++i)
        if (depthSortedNodes[i]->getLocalZOrder() != static_cast<int>(i))
            depthSortedNodes[i]->setLocalZOrder(static_cast<int>(i));

    // Only the first friend cat in range speaks, even if its bubble is already up; a second one in
    // range waits until the first is out of reach.
    const eng::Vec2 cat = roleNode->getPosition();
    for (CatNode* friendCat : friendCats) {
        if (friendCat->getPosition().distance(cat) >= kTalkDistance) continue;
        std::vector<std::string>& lines = dialogueLines();
        // Nothing to say without lines.
        if (lines.empty()) return;
        plat::Rng::URBG random;
        std::shuffle(lines.begin(), lines.end(), random);
        friendCat->showConversation(lines.front());
        return;
    }
}

// Walking ---------------------------------------------------------------------------------------

void CourtyardScene::doWalkAnimation(const eng::Vec2& screenPoint) {
    // The camera keeps the cat's middle at the screen's centre, so the touch's distance from the
    // centre is the way to walk. A touch 300 to the right and 400 up gives a length of 500.
    const eng::Vec2 offset = screenPoint - eng::Vec2(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2);
    const float length = offset.length();
    // A touch straight above or below the cat counts as left.
    const bool right = offset.x > 0;
    const char* name = right ? kWalkRight : kWalkLeft;
    // Restarted only when the direction changes, so a dragging finger doesn't set the steps back
    // to their start each time.
    if (roleAnimationName != name) {
        roleSpine->setToSetupPose();
        roleAnimationName = name;
        roleSpine->setAnimation(0, roleAnimationName, true);
    }
    eng::Vec2 target = roleNode->getPosition() + offset;
    // Clamped before the arrow is placed, so that the arrow marks the point where the cat really
    // stops.
    target.x = std::clamp(target.x, kMinX, kMaxX);
    target.y = std::clamp(target.y, SCREEN_SIZE.height / 2, kMaxY);
    if (arrowNode) {
        arrowNode->setPosition(target + eng::Vec2(0, 80));
        // The timeline loops until onWalkEnd; the flag keeps a new target from starting it over.
        if (!isArrowShowing && arrowTimeline) arrowTimeline->play("in", true);
        isArrowShowing = true;
    }
    // Drops the earlier walk together with its closing call. Left running, it would pull against
    // the new move and switch the cat to idle on the way.
    roleNode->stopAllActions();
    roleNode->runAction(eng::Sequence::create(eng::MoveTo::create(kWalkSecondsPerWidth / SCREEN_SIZE.width * length, target),
                                              eng::CallFunc::create([this, right]() { onWalkEnd(right); })));
}

void CourtyardScene::onWalkEnd(bool right) {
    // The name has to follow the skeleton: if it kept the walk's name, the next walk the same way
    // would find no change and the cat would glide in its idle pose.
    roleAnimationName = right ? kIdleRight : kIdleLeft;
    roleSpine->setToSetupPose();
    roleSpine->setAnimation(0, roleAnimationName, true);
    if (arrowTimeline) arrowTimeline->play("default", false);
    isArrowShowing = false;
}

bool CourtyardScene::touchBegan(eng::Touch* touch, eng::Event*) {
    doWalkAnimation(touch->getLocation());
    // Claiming the touch is what makes its move events arrive.
    return true;
}

void CourtyardScene::touchMoved(eng::Touch* touch, eng::Event*) {
    // Adds up the path, not the straight distance, so moving back and forth counts too. A new
    // target is taken only once more than kRetargetAfter has gathered, and the sum starts again at
    // 0.
    touchMoveDistance += touch->getDelta().length();
    if (touchMoveDistance <= kRetargetAfter) return;
    doWalkAnimation(touch->getLocation());
    touchMoveDistance = 0;
}

void CourtyardScene::touchEnded(eng::Touch*, eng::Event*) {}

void CourtyardScene::updateAnimalStatus(float) {
    for (CatNode* cat : friendCats) {
        // The pause at the end of the sequence is an action as well, so a resting cat is passed
        // over until its wait is done.
        if (cat->getNumberOfRunningActions() > 0) continue;
        const int x = GameUtils::randomI(static_cast<int>(kMinX), static_cast<int>(kMaxX));
        const int y = GameUtils::randomI(static_cast<int>(SCREEN_SIZE.height / 2), static_cast<int>(kMaxY));
        const eng::Vec2 target(static_cast<float>(x), static_cast<float>(y));
        // On a screen 1000 wide, a target 500 away would take 15 / 1000 * 500 = 7.5 s.
        const float duration = kWanderSecondsPerWidth / SCREEN_SIZE.width * cat->getPosition().distance(target);
        const bool right = target.x > cat->getPositionX();
        cat->playAnimation(0, right ? kWalkRight : kWalkLeft, true, true);
        const float wait = GameUtils::randomF(1, 10, 2);
        // The sequence runs on the cat itself, so the plain pointer in the callback is used only
        // while that cat lives.
        cat->runAction(eng::Sequence::create(
            eng::MoveTo::create(duration, target),
            eng::CallFunc::create([cat, right]() { cat->playAnimation(0, right ? kIdleRight : kIdleLeft, true, false); }),
            eng::DelayTime::create(wait)));
    }
}

// Harvest bubble and need bars ------------------------------------------------------------------

void CourtyardScene::showRoleRequirement() {
    CourtyardInfoManager* plantsCatalogue = CourtyardInfoManager::getInstance();
    if (!plantsCatalogue->isCollectionRewardAvailable()) return;
    std::vector<CourtyardInfo*> ready = plantsCatalogue->getRewardAvailableInfos();
    if (ready.empty()) return;
    plat::Rng::URBG random;
    // A random plant among those ready gives the icon; the list is local, so the catalogue's order
    // doesn't change.
    std::shuffle(ready.begin(), ready.end(), random);
    removeRequirementBubble();
    eng::ui::Timeline* timeline = nullptr;
    requirementBubble = GameUtils::loadLayoutWithTimeline(kBubbleFile, timeline);
    if (!requirementBubble) return;
    // As a child of the cat's node the bubble walks along with it, at three quarters of its
    // height.
    requirementBubble->setPosition(0, roleNode->getContentSize().height * 0.75f);
    roleNode->addChild(requirementBubble, PopupLayer::kTopZ);
    if (auto* icon = findViewByName<eng::Sprite*>(requirementBubble, "icon"))
        icon->setTexture(requirementIcon(ready.front()->get_id()));
    if (timeline) timeline->play("in", false);
    // The bubble was loaded after init set the masks; without this the yard camera would not draw
    // it.
    requirementBubble->setCameraMask(kWorldMask, true);
    // onExit cancels this timer by the same key.
    scheduleOnce([this](float) { removeRequirementBubble(); }, kBubbleSeconds, kRemoveBubbleKey);
}

void CourtyardScene::removeRequirementBubble() {
    if (requirementBubble) requirementBubble->removeFromParent();
    // Cleared so that a later call finds nothing to remove: the timer, a new bubble and onExit all
    // come through here.
    requirementBubble = nullptr;
}

void CourtyardScene::updateMainUI() { needBars.update(); }

void CourtyardScene::updateProgress(eng::Node* node, int value) { NeedBars::showValue(node, value); }

void CourtyardScene::onGameGuidanceEnd() {
    // Marked as ended before the experience is added, so whatever the gain sets off already finds
    // the guidance over.
    RoleAttributeManager::getInstance()->setGuidenceEnd();
    RoleAttributeManager::getInstance()->increaseUserExp(kGuidanceExp);
}

// Arrives only between onEnter, which registers this scene, and onExit, which removes it. The four
// needs share one refresh of all bars.
void CourtyardScene::onRoleAttributeChanged(AttributeType type) {
    switch (type) {
        case kAttributeMood:
        case kAttributeHunger:
        case kAttributeCleaness:
        case kAttributeSleepiness: updateMainUI(); break;
        case kAttributeExpChanged:
            if (sideMenu) sideMenu->updateLevelProgress();
            break;
        case kAttributeLevelUp:
            // The number is brought up to date before the upgrade layer opens.
            if (sideMenu) sideMenu->updateLevelNumber();
            UpgradeLayer::show();
            break;
        default: break;
    }
}

// Buttons ---------------------------------------------------------------------------------------

void CourtyardScene::leaveFor(SceneType room) {
    // Replaces the running scene rather than stacking on it, so a return builds the courtyard
    // anew.
    eng::Director::getInstance()->replaceScene(GameViewController::createScene(room));
}

void CourtyardScene::onButtonClick(eng::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    // Turned off while the click is handled, so a second tap can't start another change of scene.
    // The ways out return with the button still off; only clicks that stay in the courtyard reach
    // the line that turns it on again.
    button->setTouchEnabled(false);
    const std::string& name = button->getName();
    struct NeedButton {
        const char* name;
        const char* event;
        SceneType room;
    };
    static const NeedButton kNeedButtons[] = {{"btn_mood", "Click_Mood", broloFramework::SceneType_LivingRoom},
                                              {"btn_hunger", "Click_Food", broloFramework::SceneType_DiningRoom},
                                              {"btn_cleaness", "Click_Clean", broloFramework::SceneType_BathRoom},
                                              {"btn_sleepiness", "Click_Sleep", broloFramework::SceneType_BedRoom}};
    for (const NeedButton& need : kNeedButtons) {
        if (name != need.name) continue;
        sendEvent(need.event);
        play(kButtonSound);
        leaveFor(need.room);
        return;
    }
    if (name == "gate") {
        // Goes back to the room that was given when the scene was created.
        leaveFor(returnSceneType);
        return;
    }
    button->setTouchEnabled(true);
    if (name == "btn_setting") {
        SettingLayer::showInNode(this);
    } else if (name == "btn_go") {
        ExplorationLayer::show();
    }
}

bool CourtyardScene::onBackKeyDown() {
    // Asks whether to quit the game, with a cancel button, instead of leaving at once.
    ZBSystemFunction().popAlertDialog("确认退出游戏吗？", "取消");
    return true;
}

void CourtyardScene::reportState(StateSink& sink) const {
    sink.field("animation", roleAnimationName);
    // Before the cat's node exists only the animation name is reported.
    if (!roleNode) return;
    sink.field("cat_x", state::number(roleNode->getPositionX()));
    sink.field("cat_y", state::number(roleNode->getPositionY()));
    sink.field("track", "0");
    // Counts any action on the node, so the entrance walk is reported as walking too.
    sink.field("walking", state::flag(roleNode->getNumberOfRunningActions() > 0));
    sink.field("walk_arrow", state::flag(isArrowShowing));
}
