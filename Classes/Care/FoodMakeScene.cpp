/*
 * Runs cooking as a chain of events: the choice popup reports a dish id, the dish's materials fill
 * a drag list, each picture dragged into the pot reveals its part of the dish, and an empty list
 * switches on the button that counts taps up to kTapsToCook. dishId_ and tapCount_ carry the
 * progress between these steps. A stored key marks the paid dish as owed; the last tap, leaving
 * early or giveOwedDish clears it.
 */
#include "Care/FoodMakeScene.h"

#include <charconv>
#include <string>

#include "BroloFramework/Localization.h"
#include "BroloFramework/LayerBase/View/MXAlertView.h"
#include "BroloFramework/LayerBase/View/PopupLayer.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/LoadingBarProgressTo.h"
#include "Care/FoodChooseLayer.h"
#include "GameData/DurableStep.h"
#include "GameData/FoodInfoManager.h"
#include "Common/VirtualCurrencyLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"
#include "eng/Touch.h"
#include "eng/ui/Button.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "makefood.csb";
// The dish paid for and not yet cooked or left.
const char* const kOwedDishKey = "KEY_DISH_OWED";
const char* const kPotHintLayout = "makefood_hint.csb";
const char* const kTipLayout = "hint_makefood.csb";
const char* const kCookingLayout = "makefood_icon.csb";
const char* const kBackground = "bg/cooking_bg.jpg";
const char* const kStarParticle = "particle/dressup_star_3.plist";
const char* const kTowelParticle = "particle/towel_1.plist";
const char* const kWandParticle = "particle/magic_wand1.plist";
constexpr int kLeaveQuestionId = 13010112;
constexpr float kListHeight = 190;
constexpr float kBarSeconds = 0.1f;
const eng::Vec2 kTipOffset(100, 100);

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

// Text that is not a number from end to end gives 0: "12" gives 12, "12a" and an empty text give
// 0.
int numberOf(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

eng::Scene* FoodMakeScene::createScene() {
    FoodMakeScene* layer = create();
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

FoodMakeScene* FoodMakeScene::create() { return eng::createWithInit<FoodMakeScene>(); }

FoodMakeScene::~FoodMakeScene() {
    // The children go first: textures still held by their sprites would count as used and stay in
    // the cache.
    removeAllChildren();
    if (eng::Director* director = eng::Director::peekInstance()) director->getTextureCache()->removeUnusedTextures();
}

bool FoodMakeScene::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    setBackground(kBackground);
    currencyDisplay_ = VirtualCurrencyLayer::create();
    if (currencyDisplay_) addToUILayer(currencyDisplay_, 0);
    pot_ = findViewByName<eng::Node*>(root_, "food");
    if (!pot_) eng::log("%s: no pot \"food\"; nothing can be cooked", kLayout);
    if (eng::Node* hint = pot_ ? eng::ui::loadLayout(kPotHintLayout) : nullptr) {
        eng::ui::doLayout(hint);
        if (eng::ui::Timeline* timeline = eng::ui::loadTimeline(kPotHintLayout)) {
            hint->runAction(timeline);
            timeline->play("standby", true);
        }
        hint->setPosition(pot_->getContentSize().width / 2, pot_->getContentSize().height / 2);
        // The hint sits in the middle of the pot until materialResponsed clears the pot's children
        // for the cooking layout.
        pot_->addChild(hint);
    }
    // The popup is a child of this layer, which is why its callback can capture this without
    // holding a reference.
    FoodChooseLayer::showInNode(this, [this](int dishId) { onFoodChoosed(dishId); });
    if (timeline_) timeline_->play("default", true);
    return true;
}

void FoodMakeScene::onEnter() {
    StudioLayer::onEnter();
    play("sounds/ui/bt_common.mp3");
}

// With dishId_ 0 nothing was chosen, and after the last tap tapPot has already cleared the key, so
// in neither case is the store touched. The removal is flushed here because no DurableStep
// surrounds it.
void FoodMakeScene::onExit() {
    // A player leaving before the last tap gives the price up, as the leave question says; only a killed
    // game leaves the dish owed.
    if (dishId_ != 0 && tapCount_ < kTapsToCook) {
        auto* store = eng::UserDefault::getInstance();
        store->deleteValueForKey(kOwedDishKey);
        store->flush();
    }
    StudioLayer::onExit();
}

void FoodMakeScene::oweDish(int dishId) { eng::UserDefault::getInstance()->setIntegerForKey(kOwedDishKey, dishId); }

// Clearing the key and adding the dish share one step, so that a game killed in between neither
// loses the dish nor gives it twice. An id that is no cooked dish has its key cleared as well, so
// the same entry does not come up again at the next start.
void FoodMakeScene::giveOwedDish() {
    auto* store = eng::UserDefault::getInstance();
    const int dishId = store->getIntegerForKey(kOwedDishKey, 0);
    if (dishId == 0) return;
    DurableStep step("the dish owed");
    store->deleteValueForKey(kOwedDishKey);
    FoodInfo* dish = FoodInfoManager::getInstance()->getFoodInfo(dishId);
    if (!dish || !dish->get_is_cooking_food()) {
        eng::log("FoodMakeScene: \"%s\" holds %d, no dish; nothing given", kOwedDishKey, dishId);
    } else {
        FoodInfoManager::getInstance()->updateOwnedFoodCount(dishId, 1);
    }
    if (step.commit() && dish) eng::log("FoodMakeScene: gave dish %d, paid before the game closed", dishId);
}

void FoodMakeScene::onFoodChoosed(int dishId) {
    // The id is set before anything else because layoutMaterials and dishNode read it. The list
    // must in turn exist before layoutMaterials can fill it.
    dishId_ = dishId;
    initScrollView();
    layoutMaterials();
    if (auto* bar = findViewByName<eng::ui::LoadingBar*>(root_, "plant")) bar->setPercent(0);
    createTipNode();
    if (tipTimeline_) tipTimeline_->play("drag", true);
    // A dish without materials goes straight to the pot.
    if (materialList_ && materialList_->getItems().empty()) materialResponsed(0);
}

void FoodMakeScene::initScrollView() {
    auto* holder = findViewByName<eng::Node*>(root_, "panel_icon");
    if (!holder || materialList_) return;
    materialList_ = DragScrollView::create(eng::Size(holder->getContentSize().width, kListHeight));
    materialList_->setDirection(eng::ui::ScrollView::Direction::HORIZONTAL);
    materialList_->setScrollBarEnabled(false);
    materialList_->setBounceEnabled(true);
    // The anchor has to count for the position, so that (0.5, 0) centres the list on the holder's
    // bottom edge.
    materialList_->setIgnoreAnchorPointForPosition(false);
    materialList_->setAnchorPoint(eng::Vec2(0.5f, 0));
    materialList_->setPosition(broloFramework::BFVec2(holder->getContentSize().width * 0.5f, 0, false, false));
    materialList_->setDragDelegate(this);
    holder->addChild(materialList_);
}

void FoodMakeScene::layoutMaterials() {
    if (!materialList_) return;
    for (int material : FoodInfoManager::getInstance()->getCookingFoodMaterials(dishId_)) {
        eng::Sprite* picture = eng::Sprite::create("ui_public/makefood/material_" + std::to_string(material) + ".png");
        // A material whose picture does not load is left out of the list, so the dish can still be
        // finished without it.
        if (!picture) continue;
        // The name carries the material's number through the drag; onItemDraged reads it back with
        // numberOf.
        picture->setName(std::to_string(material));
        materialList_->addItem(picture);
    }
}

void FoodMakeScene::createTipNode() {
    // One tip exists at a time. onFoodChoosed creates it for the drag animation, and
    // materialResponsed removes it and creates a new one for the click animation.
    if (tipNode_) return;
    tipNode_ = eng::ui::loadLayout(kTipLayout);
    if (!tipNode_) return;
    eng::ui::doLayout(tipNode_);
    tipTimeline_ = eng::ui::loadTimeline(kTipLayout);
    if (tipTimeline_) tipNode_->runAction(tipTimeline_.get());
    auto* holder = findViewByName<eng::Node*>(root_, "panel_icon");
    // The tip is a child of this layer and not of the panel, so the panel's corner is taken in
    // world coordinates and shifted by kTipOffset: a corner at (20, 0) puts the tip at (120, 100).
    const eng::Vec2 corner = holder ? holder->convertToWorldSpace(eng::Vec2::ZERO) : eng::Vec2::ZERO;
    tipNode_->setPosition(corner + kTipOffset);
    addChild(tipNode_, PopupLayer::kTopZ);
}

void FoodMakeScene::removeTipNode() {
    if (!tipNode_) return;
    tipNode_->removeFromParent();
    tipNode_ = nullptr;
}

void FoodMakeScene::removeDragPicture() {
    if (!dragPicture_) return;
    dragPicture_->removeFromParent();
    dragPicture_ = nullptr;
}

void FoodMakeScene::addParticle(eng::Node* parent, const char* file, float scale, const eng::Vec2& position) {
    eng::ParticleSystem* particles = parent ? eng::ParticleSystem::create(file) : nullptr;
    if (!particles) return;
    // The particles leave their parent by themselves once the effect finishes, so no pointer to
    // them is kept.
    particles->setAutoRemoveOnFinish(true);
    particles->setScale(scale);
    particles->setPosition(position);
    parent->addChild(particles);
}

void FoodMakeScene::onItemDraged(eng::Node* item, eng::Touch* touch, eng::Event* event) {
    if (!item || !pot_) return;
    // The item itself stays in the list while a copy made from its texture follows the finger. The
    // copy is created at the first move and reused for later moves, until the pot is reached or
    // the drag ends.
    if (!dragPicture_) {
        auto* source = dynamic_cast<eng::Sprite*>(item);
        dragPicture_ = source && source->getTexture() ? eng::Sprite::createWithTexture(source->getTexture()) : eng::Sprite::create();
        addChild(dragPicture_, PopupLayer::kTopZ);
    }
    dragPicture_->setPosition(touch->getLocation());
    // The material counts as soon as the finger enters the pot's rectangle; it does not have to be
    // released there.
    const eng::Rect area(pot_->convertToWorldSpace(eng::Vec2::ZERO), pot_->getBoundingBox().size);
    if (!area.containsPoint(touch->getLocation())) return;
    // Removing the item from the list may free it, yet its name is read afterwards, so a reference
    // is held.
    eng::RefPtr<eng::Node> keep(item);
    removeDragPicture();
    addParticle(pot_, kStarParticle, 1.5f, eng::Vec2(158, 140));
    materialList_->exitDragStatus();
    // The item must be out of the list before materialResponsed runs, because that method takes an
    // empty list to mean that all materials are in.
    materialList_->removeItem(item);
    play("sounds/ui/bt_change.mp3");
    materialResponsed(numberOf(item->getName()));
}

void FoodMakeScene::onItemDragEnd(eng::Node* item, eng::Touch* touch, eng::Event* event) { removeDragPicture(); }

eng::Node* FoodMakeScene::dishNode() const {
    return findViewByName<eng::Node*>(cookingNode_, "food_" + std::to_string(dishId_));
}

void FoodMakeScene::materialResponsed(int materialId) {
    removeTipNode();
    // Normally runs for the first material only, as cookingNode_ is set from then on. The pot's
    // hint gives way to the cooking layout, where this dish's node and its tray are made visible.
    if (!cookingNode_ && pot_) {
        pot_->removeAllChildren();
        cookingNode_ = eng::ui::loadLayout(kCookingLayout);
        if (cookingNode_) {
            eng::ui::doLayout(cookingNode_);
            pot_->addChild(cookingNode_);
        }
        if (eng::Node* dish = dishNode()) {
            if (auto* tray = findViewByName<eng::Node*>(dish, "tray")) tray->setVisible(true);
            dish->setVisible(true);
        } else {
            eng::log("%s: no food_%d", kCookingLayout, dishId_);
        }
    }
    eng::Node* dish = dishNode();
    if (auto* material = findViewByName<eng::Node*>(dish, "material_" + std::to_string(materialId))) material->setVisible(true);
    // The rest waits for the last material. A missing list counts as empty, so cooking can go on
    // without one.
    if (materialList_ && !materialList_->getItems().empty()) return;
    if (auto* food = findViewByName<eng::Node*>(dish, "food")) food->setVisible(false);
    if (auto* button = findViewByName<eng::ui::Button*>(dish, "btn_food")) {
        button->setVisible(true);
        button->setTouchEnabled(true);
        // The button belongs to a layout loaded apart from root_, so its touches are wired to
        // onButtonClick by hand; from there "btn_food" leads to tapPot.
        button->addTouchEventListener([this](eng::Ref* sender, TouchType type) { onButtonClick(sender, type); });
    }
    createTipNode();
    if (tipTimeline_) tipTimeline_->play("click", true);
    if (timeline_) timeline_->play("plant_in", false);
}

void FoodMakeScene::tapPot(eng::Node* pot) {
    auto* button = dynamic_cast<eng::ui::Button*>(pot);
    // Taps beyond kTapsToCook are ignored, so the finished dish is added once.
    if (!button || tapCount_ >= kTapsToCook) return;
    ++tapCount_;
    removeTipNode();
    if (tapCount_ < kTapsToCook) {
        play("sounds/ui/appear_gift.mp3");
        // Taps 8 and 16 complete a stage and get the stars; the other taps before the last get the
        // towel effect and a second sound.
        if (tapCount_ % kTapsPerStage == 0) {
            addParticle(button, kStarParticle, 1.5f, eng::Vec2(158, 140));
        } else {
            addParticle(button, kTowelParticle, 1.3f, eng::Vec2(165, 100));
            play("sounds/ui/grass.mp3");
        }
    }
    // The picture number is the tap count divided by kTapsPerStage, plus 1: taps 1 to 7 show
    // picture 1, 8 to 15 picture 2, 16 to 23 picture 3 and tap 24 picture 4.
    button->loadTextureNormal("ui_public/makefood/food_" + std::to_string(dishId_) + "_" +
                              std::to_string(tapCount_ / kTapsPerStage + 1) + ".png");
    if (tapCount_ == kTapsToCook) {
        addParticle(button, kWandParticle, 1.5f, eng::Vec2(158, 150));
        play("sounds/ui/bt_achievement.mp3");
        button->setTouchEnabled(false);
        {
            // The dish and the cleared debt reach the disk together.
            DurableStep step("dish " + std::to_string(dishId_));
            FoodInfoManager::getInstance()->updateOwnedFoodCount(dishId_, 1);
            eng::UserDefault::getInstance()->deleteValueForKey(kOwedDishKey);
            step.commit();
        }
        if (timeline_) timeline_->play("complete", false);
        // Nothing is left to give up, so the back button with its question is replaced by one that
        // pops the scene directly.
        if (auto* back = findViewByName<eng::Node*>(root_, "btn_back")) back->setVisible(false);
        if (auto* ok = findViewByName<eng::Node*>(root_, "btn_ok")) ok->setVisible(true);
    }
    // The bar moves to the share of taps done, so tap 6 of 24 takes it to 25 percent. The float
    // factor keeps the fraction: tap 1 gives about 4.17.
    if (auto* bar = findViewByName<eng::ui::LoadingBar*>(root_, "plant"))
        bar->runAction(LoadingBarProgressTo::create(kBarSeconds, tapCount_ * 100.0f / kTapsToCook));
}

void FoodMakeScene::onButtonClick(eng::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (type != TouchType::ENDED || !button) return;
    const std::string& name = button->getName();
    if (name == "btn_food") {
        tapPot(button);
    } else if (name == "btn_ok") {
        play("sounds/ui/bt_common.mp3");
        eng::Director::getInstance()->popScene();
    } else if (name == "btn_back") {
        // A yes only pops the scene; onExit then clears the owed dish. The answer's callback
        // captures nothing, so it does not depend on this scene.
        MXAlertView::show(broloFramework::Localization::getInstance()->getString(kLeaveQuestionId), "", true,
                          [](bool leave) {
                              if (!leave) return;
                              play("sounds/ui/bt_common.mp3");
                              eng::Director::getInstance()->popScene();
                          });
    }
}
