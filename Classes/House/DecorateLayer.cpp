/*
 * Loads one room armature at a time and puts the stored decorations on its bones as skins.
 * setDecorateType swaps the armature and ends in updateDecoStatus, which applies what
 * DecorateDataManager holds for that room; changeDecorateComponent replaces a single piece and
 * does not store the choice. Taps go through hitTestPoint, which compares the touch with the place
 * of the bone's display on screen. While no armature is loaded, skins and bones are left alone and
 * hit tests return false.
 */
#include "House/DecorateLayer.h"

#include <cstdio>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/DecorateDataManager.h"
#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "eng/armature/Armature.h"

bool DecorateLayer::refrigeratorSwitched = false;
bool DecorateLayer::televisionSwitched = false;

namespace {

constexpr const char* kSwitchSound = "sounds/ui/eyebrow_pick.mp3";
constexpr const char* kFurnitureSound = "sounds/ui/bt_folder.mp3";

// The pattern must hold exactly two %s; text beyond 255 characters is cut off.
std::string format(const char* pattern, const std::string& a, const std::string& b) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

// The result has no extension: livingroom, television and 7 give content/livingroom/television/7.
std::string imageBase(const std::string& room, const std::string& type, long id) {
    char text[256];
    std::snprintf(text, sizeof text, "content/%s/%s/%ld", room.c_str(), type.c_str(), id);
    return text;
}

void play(const char* file) { ZBAudioUtil::getInstance()->playEffect(file, false); }

}  // namespace

DecorateLayer::~DecorateLayer() { removeAllChildren(); }

std::string DecorateLayer::armatureFile(const std::string& room) {
    return format("animations/%s/%s.ExportJson", room, room);
}

void DecorateLayer::setDecorateType(broloFramework::SceneType room) {
    eng::ArmatureDataManager* data = eng::ArmatureDataManager::getInstance();
    // The old armature leaves first, so its textures lose that user before the unused ones are
    // dropped. roomName still names the old room here, so this block has to run before the new
    // name is assigned.
    if (roomArmature) {
        roomArmature->removeFromParent();
        roomArmature = nullptr;
        data->removeArmatureFileInfo(armatureFile(roomName));
        eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    }
    roomName = DecorateDataManager::getInstance()->parseSceneTypeToString(room);
    // An unknown room leaves roomArmature null, so later taps and skin changes are ignored until a
    // room loads.
    if (roomName.empty()) {
        eng::log("DecorateLayer: no room %d", static_cast<int>(room));
        return;
    }
    const std::string file = armatureFile(roomName);
    // Read anew on every switch: the decoration scene may have changed what the room shows.
    data->removeArmatureFileInfo(file);
    if (data->addArmatureFileInfo(file)) roomArmature = eng::Armature::create(roomName);
    if (!roomArmature) {
        eng::log("DecorateLayer: no armature for %s", roomName.c_str());
        return;
    }
    // The centre is the default and must be set before updateDecoStatus, which moves the living
    // room to kLivingRoomX.
    roomArmature->setPosition(broloFramework::SCREEN_SIZE.width / 2, broloFramework::SCREEN_SIZE.height / 2);
    addChild(roomArmature);
    updateDecoStatus();
}

void DecorateLayer::updateDecoStatus() {
    if (!roomArmature) return;
    DecorateDataManager* decorations = DecorateDataManager::getInstance();
    const broloFramework::SceneType room = decorations->parseStringToSceneType(roomName);
    switch (room) {
        case broloFramework::SceneType_LivingRoom:
            roomArmature->setPosition(kLivingRoomX, broloFramework::SCREEN_SIZE.height / 2);
            break;
        case broloFramework::SceneType_BedRoom:
            GameUtils::changeBoneSkin(roomArmature, "bedroom_floor", "content/bedroom/bed_floor.png");
            GameUtils::changeBoneSkin(roomArmature, "bedroom_window", "content/bedroom/bed_window.png");
            break;
        case broloFramework::SceneType_DiningRoom:
            GameUtils::changeBoneSkin(roomArmature, "diningroom_window", "content/diningroom/window.png");
            break;
        case broloFramework::SceneType_BathRoom:
            GameUtils::changeBoneSkin(roomArmature, "bathroom_sink", "content/bathroom/br_sink.png");
            GameUtils::changeBoneSkin(roomArmature, "bathroom_brg", "content/bathroom/brg.png");
            break;
        default:
            break;
    }
    // The loop below puts the stored skins back, so both switches start over with them.
    refrigeratorSwitched = false;
    televisionSwitched = false;
    for (const auto& [type, id] : decorations->getDecorateDataBySceneType(room))
        GameUtils::changeMultiBoneSkin(roomArmature, format("%s_%s", roomName, type), imageBase(roomName, type, id));
}

void DecorateLayer::changeDecorateComponent(const std::string& type, int id) {
    // A new piece starts unswitched. The flags are shared by all layers of the process, so they
    // are reset even when this one has no armature.
    if (type == "refrigerator") refrigeratorSwitched = false;
    if (type == "television") televisionSwitched = false;
    if (!roomArmature) return;
    GameUtils::changeMultiBoneSkin(roomArmature, format("%s_%s", roomName, type), imageBase(roomName, type, id));
}

void DecorateLayer::setBoneVisiable(const std::string& name, bool visible) {
    if (!roomArmature) return;
    if (!visible) {
        GameUtils::hideBone(roomArmature, name);
        return;
    }
    eng::Bone* bone = roomArmature->getBone(name);
    if (!bone) return;
    // Showing a bone picks display 0, whichever one it had before it was hidden.
    bone->changeDisplayWithIndex(0, false);
    // hideBone made the display transparent as well.
    if (eng::Node* display = bone->getDisplayRenderNode()) display->setOpacity(255);
}

bool DecorateLayer::hitTest(const std::string& name, eng::Touch* touch) {
    return touch && hitTestPoint(name, touch->getLocation());
}

bool DecorateLayer::hitTestPoint(const std::string& name, const eng::Vec2& screenPoint) {
    if (!roomArmature) return false;
    eng::Bone* bone = roomArmature->getBone(name);
    eng::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) return false;
    // Only the size of the bounding box is used below, because its origin is in the parent's
    // coordinates; the corner comes from the display's own zero point. With that corner at world x
    // 900 and the camera's lower left at 300, a box 100 wide is hit from screen x 600 to 700.
    eng::Vec2 origin = display->convertToWorldSpace(eng::Vec2::ZERO);
    // The room scrolls under the house's camera; without a camera the world is the screen.
    if (eng::Camera* camera = GameUtils::getCameraOfNode(this)) origin -= camera->getWorldLowerLeft();
    const eng::Rect box = display->getBoundingBox();
    return eng::Rect(origin.x, origin.y, box.size.width, box.size.height).containsPoint(screenPoint);
}

void DecorateLayer::dealClickEvent(eng::Touch* touch, eng::Event*) {
    if (!roomArmature || !touch) return;
    eng::ArmatureAnimation* animation = roomArmature->getAnimation();
    // The armature's movement names decide what can be tapped: movement television in a room named
    // livingroom is tested on bone livingroom_television_1. The first hit in list order plays and
    // ends the loop, so overlapping furniture does not react twice to one tap.
    for (const std::string& movement : animation->getMovementNames()) {
        const std::string boneName = format("%s_%s_1", roomName, movement);
        if (!hitTestPoint(boneName, touch->getLocation())) continue;
        animation->play(movement);
        DecorateDataManager* decorations = DecorateDataManager::getInstance();
        char image[128];
        if (movement == "refrigerator") {
            const long id = decorations->getUserDecorateData(broloFramework::SceneType_DiningRoom, "refrigerator");
            // With id 7 the first tap shows 7_3.png and sets the flag, the second shows 7_1.png
            // and clears it.
            std::snprintf(image, sizeof image, "content/diningroom/refrigerator/%ld_%d.png", id,
                          refrigeratorSwitched ? 1 : 3);
            GameUtils::changeBoneSkin(roomArmature, boneName, image);
            refrigeratorSwitched = !refrigeratorSwitched;
            play(kSwitchSound);
        } else if (movement == "television") {
            const long id = decorations->getUserDecorateData(broloFramework::SceneType_LivingRoom, "television");
            // The television alternates the same way, but between images 2 and 1.
            std::snprintf(image, sizeof image, "content/livingroom/television/%ld_%d.png", id,
                          televisionSwitched ? 1 : 2);
            GameUtils::changeBoneSkin(roomArmature, boneName, image);
            televisionSwitched = !televisionSwitched;
            play(kSwitchSound);
        } else {
            play(kFurnitureSound);
        }
        return;
    }
}
