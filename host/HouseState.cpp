#include "HouseState.h"

#include <cstdio>

#include "Component/helper/BRHelper.h"
#include "Courtyard/CourtyardScene.h"
#include "DressUp/DressDataManager.h"
#include "GameData/CatInfoManager.h"
#include "GameData/FoodInfoManager.h"
#include "GameData/VirtualCurrencyManager.h"
#include "House/DefaultScene.h"
#include "House/GameViewController.h"
#include "House/MoxetaLoadingScene.h"
#include "Journal/GuidanceController.h"
#include "Journal/GuidanceLayer.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryLayer.h"
#include "Journal/PhotoPreviewLayer.h"
#include "Journal/RatingGuideLayer.h"
#include "Journal/SettingLayer.h"
#include "Role/Role.h"
#include "Care/CureLayer.h"
#include "Scene/miniGame/CakeTower/CakeTowerGameScene.h"
#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/FruitGame/FruitGameScene.h"
#include "Scene/miniGame/MemoryCard/Card.h"
#include "Scene/miniGame/MemoryCard/MemoryCardLevel.h"
#include "Scene/miniGame/MemoryCard/MemoryCardScene.h"
#include "Role/RoleAttributeManager.h"
#include "Role/RoleStateMachine.h"
#include "Role/SicknessManager.h"
#include "Targets.h"
#include <cmath>

#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/spine/SkeletonAnimation.h"

namespace host {
namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

// The lock overlay sits on the running scene or on one of its screens.
bool isLocked(const eng::Scene* scene) {
    if (scene->getChildByTag(BRHelper::kLockTag)) return true;
    for (const eng::Node* screen : scene->getChildren())
        if (screen->getChildByTag(BRHelper::kLockTag)) return true;
    return false;
}

// The screen a scene shows: its first child that is not a camera, else the scene itself.
eng::Node* screenOf(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (!dynamic_cast<eng::Camera*>(child)) return child;
    return scene;
}

GameViewController* runningHouse(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* house = dynamic_cast<GameViewController*>(child)) return house;
    return nullptr;
}

std::string ownedFoods() {
    std::string text;
    for (const auto& [id, count] : FoodInfoManager::getInstance()->getOwnedFoodRecord())
        text += (text.empty() ? "" : ",") + id + ":" + std::to_string(count);
    return text.empty() ? "none" : text;
}

// What the cat wears by part, as the dress file keeps it.
std::string dress() {
    std::string text;
    for (const auto& [part, id] : DressDataManager::getInstance()->getLatestDressData())
        text += (text.empty() ? "" : ",") + part + ":" + std::to_string(id);
    return text.empty() ? "none" : text;
}

// The journal's screens on stage, depth first ("-" when none): the settings, the books, the photo and
// the rating prompt.
std::string journalScreens(const eng::Node* node) {
    std::string shown;
    const bool journal = dynamic_cast<const SettingLayer*>(node) || dynamic_cast<const CollectionPage*>(node) ||
                         dynamic_cast<const DiaryLayer*>(node) || dynamic_cast<const PhotoPreviewLayer*>(node) ||
                         dynamic_cast<const RatingGuideLayer*>(node);
    if (journal) shown = className(node);
    for (const eng::Node* child : node->getChildren()) {
        const std::string below = journalScreens(child);
        if (below != "-") shown += (shown.empty() ? "" : ",") + below;
    }
    return shown.empty() ? "-" : shown;
}

void addCat(StateFields& fields, const GameViewController* house) {
    const Role* cat = house ? house->getCatRole() : nullptr;
    eng::SkeletonAnimation* spine = cat ? cat->getRoleSpine() : nullptr;
    std::string track = "-", animation = "-";
    if (spine && spine->getState()) {
        for (const auto& [index, entry] : spine->getState()->getTracks()) {
            if (!entry || !entry->animation) continue;
            track = std::to_string(index);
            animation = entry->animation->name;
        }
    }
    fields.emplace_back("cat_x", cat ? number(cat->getPositionX()) : "-");
    fields.emplace_back("cat_y", cat ? number(cat->getPositionY()) : "-");
    fields.emplace_back("facing", cat ? std::to_string(static_cast<int>(cat->getDirection())) : "-");
    fields.emplace_back("track", track);
    fields.emplace_back("animation", animation);
    fields.emplace_back("pickup", cat ? flag(cat->getIsInPickupStatus()) : "-");
    fields.emplace_back("walking", cat ? flag(cat->getIsWalking()) : "-");
    fields.emplace_back("eating", cat ? flag(cat->getIsEating()) : "-");
}

// The courtyard's cat: where it stands in the yard and what it plays; no facing, lift or meal there.
void addCourtyardCat(StateFields& fields, eng::Scene* scene) {
    const CourtyardScene* yard = nullptr;
    for (eng::Node* child : scene->getChildren())
        if ((yard = dynamic_cast<CourtyardScene*>(child))) break;
    const eng::Node* cat = yard ? yard->getRoleNode() : nullptr;
    fields.emplace_back("cat_x", cat ? number(cat->getPositionX()) : "-");
    fields.emplace_back("cat_y", cat ? number(cat->getPositionY()) : "-");
    fields.emplace_back("facing", "-");
    fields.emplace_back("track", cat ? "0" : "-");
    fields.emplace_back("animation", yard ? yard->getRoleAnimationName() : "-");
    fields.emplace_back("pickup", "-");
    fields.emplace_back("walking", cat ? flag(cat->getNumberOfRunningActions() > 0) : "-");
    fields.emplace_back("eating", "-");
}

// The first node of that class on stage, depth first.
template <typename T>
T* findOnStage(eng::Node* node) {
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (eng::Node* child : node->getChildren())
        if (T* found = findOnStage<T>(child)) return found;
    return nullptr;
}

void addMemoryGame(StateFields& fields, eng::Scene* scene) {
    const MemoryCardScene* game = findOnStage<MemoryCardScene>(scene);
    const MemoryCardLevel* board = game ? game->getCurrentBoard() : nullptr;
    int faceUp = 0;
    if (board) {
        const LevelData& level = board->getLevelData();
        for (int row = 0; row < level.rows; ++row)
            for (int column = 0; column < level.cols; ++column)
                if (const Card* card = board->getCard(row, column); card && card->getCardState() == ICard::kFrontShown)
                    ++faceUp;
    }
    const int pairs = board ? (board->getLevelData().rows * board->getLevelData().cols - board->getCardsLeft()) / 2 : 0;
    fields.emplace_back("memory_board", game ? std::to_string(game->getLevelIndex() + 1) : "-");
    fields.emplace_back("memory_face_up", board ? std::to_string(faceUp) : "-");
    fields.emplace_back("memory_pairs", board ? std::to_string(pairs) : "-");
    fields.emplace_back("memory_score", game ? std::to_string(game->getScoreData().score) : "-");
}

std::string cakeDrop(const CakeTowerGameScene* game) {
    if (!game->getMovingCake() || game->isEnded()) return "-";
    const CakeTowerGameScene::Drop drop = game->dropNow();
    return drop.perfect ? "perfect" : drop.hit ? "hit" : "miss";
}

void addCakeTower(StateFields& fields, eng::Scene* scene) {
    const CakeTowerGameScene* game = findOnStage<CakeTowerGameScene>(scene);
    fields.emplace_back("cake_layers", game ? std::to_string(game->getLayerCount()) : "-");
    fields.emplace_back("cake_score", game ? std::to_string(game->getScore()) : "-");
    fields.emplace_back("cake_drop", game ? cakeDrop(game) : "-");
}

void addFruitGame(StateFields& fields, eng::Scene* scene) {
    const FruitGameScene* game = findOnStage<FruitGameScene>(scene);
    fields.emplace_back("fruit_lives", game ? std::to_string(game->getLives()) : "-");
    fields.emplace_back("fruit_score", game ? std::to_string(game->getScore()) : "-");
    fields.emplace_back("fruit_in_air", game ? std::to_string(game->getFruitBodies().size()) : "-");
}

void addCuring(StateFields& fields, eng::Scene* scene) {
    const CureLayer* cure = findOnStage<CureLayer>(scene);
    fields.emplace_back("cure_step", cure ? std::to_string(cure->getCurrentStep()) : "-");
    fields.emplace_back("cure_progress", cure ? std::to_string(std::lround(cure->getProgress() * 100)) : "-");
}

CandyGameScene* runningCandyGame(eng::Scene* scene) {
    for (eng::Node* child : scene->getChildren())
        if (auto* game = dynamic_cast<CandyGameScene*>(child)) return game;
    return nullptr;
}

// The candy board from the top row down, rows joined by "/": kinds 0 to 5, a to f and A to F for
// horizontal and vertical stripes of those kinds, * a colour bomb, . a hole.
std::string candyBoard(const CandyGameScene* game) {
    std::string text;
    for (int row = CandyGameScene::kRows - 1; row >= 0; --row) {
        if (!text.empty()) text += "/";
        for (int column = 0; column < CandyGameScene::kColumns; ++column) {
            const CandySprite* candy = game->candyAt(row, column);
            const int kind = candy ? candy->getImgIndex() : 0;
            switch (candy ? candy->getDisplayMode() : DISPLAY_MODE_NORMAL) {
                case DISPLAY_MODE_HORIZONTAL: text += static_cast<char>('a' + kind); break;
                case DISPLAY_MODE_VERTICAL: text += static_cast<char>('A' + kind); break;
                case DISPLAY_MODE_FIVE: text += '*'; break;
                default: text += candy ? static_cast<char>('0' + kind) : '.'; break;
            }
        }
    }
    return text;
}

// A candy that still moves, or three of a kind in a line the game has yet to clear: the board only
// looks settled for the frame before the game notices.
bool candyBoardBusy(const CandyGameScene* game) {
    auto kindAt = [game](int row, int column) {
        const CandySprite* candy = game->candyAt(row, column);
        return candy && !candy->isColourBomb() ? candy->getImgIndex() : -1;
    };
    for (int row = 0; row < CandyGameScene::kRows; ++row) {
        for (int column = 0; column < CandyGameScene::kColumns; ++column) {
            const CandySprite* candy = game->candyAt(row, column);
            if (candy && candy->getNumberOfRunningActions() > 0) return true;
            const int kind = kindAt(row, column);
            if (kind < 0) continue;
            if (column + 2 < CandyGameScene::kColumns && kindAt(row, column + 1) == kind && kindAt(row, column + 2) == kind)
                return true;
            if (row + 2 < CandyGameScene::kRows && kindAt(row + 1, column) == kind && kindAt(row + 2, column) == kind)
                return true;
        }
    }
    return false;
}

void addCandyGame(StateFields& fields, eng::Scene* scene) {
    const CandyGameScene* game = runningCandyGame(scene);
    fields.emplace_back("candy_moves", game ? std::to_string(game->getMovesLeft()) : "-");
    fields.emplace_back("candy_score", game ? std::to_string(game->getScore()) : "-");
    fields.emplace_back("candy_missions", game ? std::to_string(game->getMissionCount(1)) + "," +
                                                     std::to_string(game->getMissionCount(2)) + "," +
                                                     std::to_string(game->getMissionCount(3))
                                               : "-");
    fields.emplace_back("candy_board", game ? candyBoard(game) : "-");
    // Settled: nothing falls or flies, no line waits to be cleared, and the board takes a swap (a move is
    // left and no result is shown).
    fields.emplace_back("candy_ready", game ? flag(game->getMovesLeft() > 0 && !game->isGameOver() &&
                                                   game->isTouchEnabled() && !game->isAnimating() &&
                                                   !game->isFillNeeded() && game->getFlightsPending() == 0 &&
                                                   !candyBoardBusy(game))
                                            : "-");
}

}  // namespace

StateFields collectState() {
    StateFields fields;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* screen = scene ? screenOf(scene) : nullptr;
    fields.emplace_back("scene", screen ? className(screen) : "-");
    // The framework's screen lock: an overlay that takes every touch while an animation plays out.
    fields.emplace_back("locked", flag(scene && isLocked(scene)));
    // The start screens come before the game reads its save; asking the managers now would build them early.
    if (!screen || dynamic_cast<DefaultScene*>(screen) || dynamic_cast<MoxetaLoadingScene*>(screen)) return fields;

    GameViewController* house = runningHouse(scene);
    RoleAttributeManager* cat = RoleAttributeManager::getInstance();
    VirtualCurrencyManager* purse = VirtualCurrencyManager::getInstance();
    fields.emplace_back("room", house ? std::to_string(static_cast<int>(house->getCurrentSceneType())) : "-");
    fields.emplace_back("camera_x", house ? number(house->getCameraX()) : "-");
    fields.emplace_back("mood", std::to_string(cat->getMood()));
    fields.emplace_back("hunger", std::to_string(cat->getHunger()));
    fields.emplace_back("cleaness", std::to_string(cat->getCleaness()));
    fields.emplace_back("sleepiness", std::to_string(cat->getSleepiness()));
    fields.emplace_back("droppings", std::to_string(cat->getShitCount()));
    fields.emplace_back("golden", std::to_string(cat->getGoldenShitCount()));
    fields.emplace_back("level", std::to_string(cat->getCurrentLevel()));
    fields.emplace_back("exp", number(cat->getCurrentExp()));
    fields.emplace_back("sleeping", flag(cat->getIsRoleSleeping()));
    fields.emplace_back("behaviour", RoleStateMachine::getInstance()->getCurrentStateID());
    fields.emplace_back("sickness", std::to_string(SicknessManager::getInstance()->getCurrentSickStatus()));
    fields.emplace_back("coins", std::to_string(purse->getGoldValue()));
    fields.emplace_back("diamonds", std::to_string(purse->getDiamondValue()));
    fields.emplace_back("foods", ownedFoods());
    fields.emplace_back("dress", dress());
    fields.emplace_back("cat_look", std::to_string(CatInfoManager::getInstance()->getCurrentCatInfo()
                                                       ? CatInfoManager::getInstance()->getCurrentCatInfo()->get_id()
                                                       : 0));
    fields.emplace_back("request", house ? std::to_string(static_cast<int>(house->getRequirementType())) : "-");
    fields.emplace_back("journal", journalScreens(scene));
    const GuidanceLayer* guidance = GuidanceController::getInstance()->getGuidanceLayer();
    fields.emplace_back("guidance", guidance ? guidance->getConfigFile() : "-");
    fields.emplace_back("guidance_step", guidance ? std::to_string(guidance->getCurrentIndex() + 1) : "-");
    fields.emplace_back("guidance_shown", guidance ? flag(guidance->getParent() != nullptr) : "-");
    const eng::Node* pointed = guidance ? guidance->getTargetNode() : nullptr;
    fields.emplace_back("guidance_target", pointed ? (pointed->getName().empty() ? className(pointed) : pointed->getName()) : "-");
    if (house)
        addCat(fields, house);
    else
        addCourtyardCat(fields, scene);
    addCandyGame(fields, scene);
    addMemoryGame(fields, scene);
    addCakeTower(fields, scene);
    addFruitGame(fields, scene);
    addCuring(fields, scene);
    return fields;
}

}  // namespace host
