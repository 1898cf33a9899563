/*
 * Wraps engine chores in static calls: text trimming, random numbers, the stored launch time, bone
 * skins, corner markers, captures, hit tests and cached skeleton data. Null nodes and failed loads
 * mostly end in an early return with a neutral result, so callers must check what they get back.
 * Between calls it keeps the skeleton data and the latest atlas in static members, and the launch
 * time in the user defaults. Each capture moves its nodes for the moment, visits them into a
 * canvas, renders at once and then puts them back.
 */
#include "BroloFramework/Utils/GameUtils.h"

#include <cctype>
#include <cmath>

#include "eng/Actions.h"
#include "eng/Camera.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/UserDefault.h"
#include "eng/armature/Armature.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/SkeletonData.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Text.h"

// Names the stored value, so changing the text makes getLaunchTime answer 0 until setLaunchTime
// runs again.
const char* const key_launch_time = "key_launch_time";

// Filled by the first successful getCatSpineData call and reused by later ones.
eng::spine::SkeletonData* GameUtils::_catSpineData = nullptr;
eng::spine::Atlas* GameUtils::catSpineAtlas = nullptr;

namespace {

constexpr const char* kCatSkeletonFile = "animations/cat/skeleton.json";
constexpr const char* kCatAtlasFile = "animations/cat/skeleton.atlas";
constexpr const char* kGuidanceImage = "content/public/guidance.png";
constexpr const char* kBadgeLayout = "dot.csb";
constexpr const char* kBadgeLabel = "dot_number";
constexpr const char* kBadgeIcon = "dot_icon";
constexpr int kMarkerZ = 100;
// Both random functions assert with this text, which says that the minimum is greater than the
// maximum; randomF also uses it for NaN bounds.
constexpr const char* kInvertedRange = "最小值大于最大值错误";

// The cast to unsigned char matters: isspace is undefined for negative values, which the bytes of
// non-ASCII text can be where char is signed. Text made only of whitespace ends up empty.
void rtrim(std::string& s) {
    size_t end = s.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    s.erase(end);
}

void ltrim(std::string& s) {
    size_t begin = 0;
    while (begin < s.size() && std::isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    s.erase(0, begin);
}

// Where a marker of this size sits in the node's top corner.
eng::Vec2 cornerPosition(const eng::Node* node, const eng::Size& marker, bool right) {
    // For a 200x100 node and a 20x20 marker this gives (190, 90) on the right and (10, 90) on the
    // left. A marker of size zero lands exactly on the corner. The result is a centre, so it suits
    // markers anchored in their middle.
    const eng::Size& size = node->getContentSize();
    const float x = right ? size.width - marker.width / 2 : marker.width / 2;
    return {x, size.height - marker.height / 2};
}

// The casts drop fractions, so a width of 100.7 gives 100 pixels. Callers must check for null
// before they draw.
eng::RenderTexture* newCanvas(const eng::Size& size) {
    return eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                      eng::PixelFormat::RGBA8888, eng::RenderTexture::DEPTH24_STENCIL8);
}

// Ends the capture, draws at once and smooths the result, as every capture does.
void finishCapture(eng::RenderTexture* texture) {
    texture->end();
    // Rendering here, not later in the frame, draws the capture while the nodes still hold their
    // temporary places; callers move them back only after this returns.
    eng::Director::getInstance()->getRenderer()->render();
    if (texture->getSprite() && texture->getSprite()->getTexture())
        texture->getSprite()->getTexture()->setAntiAliasTexParameters();
}

// Gives a bone display the frame of an image; false when the image cannot be loaded.
bool showImageOnBone(eng::Bone* bone, const std::string& image) {
    // The sprite serves only to load the image and lend its frame. It is created before the bone
    // is touched, so a failed load leaves the bone unchanged and the caller can try another file
    // name.
    eng::Sprite* sprite = eng::Sprite::create(image);
    if (!sprite) return false;
    bone->changeDisplayWithIndex(0, false);
    if (auto* display = dynamic_cast<eng::Sprite*>(bone->getDisplayRenderNode()))
        display->setSpriteFrame(sprite->getSpriteFrame());
    return true;
}

}  // namespace

// Changes the caller's string and also returns a copy of it. The right end goes first, so that
// ltrim has fewer characters to shift.
std::string GameUtils::trim(std::string& text) {
    rtrim(text);
    ltrim(text);
    return text;
}

std::vector<std::string> GameUtils::split(std::string& text, const std::string& delimiter) {
    // The caller's string stays trimmed after the call.
    text = trim(text);
    if (delimiter.empty()) return {text};
    // The extra delimiter closes the last piece, so the loop needs no special case for the tail.
    // With "," the text "a,,b" becomes "a,,b," and yields "a", "" and "b"; an empty text yields
    // one empty piece.
    const std::string joined = text + delimiter;
    std::vector<std::string> tokens;
    size_t pos = 0;
    for (size_t found = joined.find(delimiter, pos); found != std::string::npos; found = joined.find(delimiter, pos)) {
        tokens.push_back(joined.substr(pos, found - pos));
        pos = found + delimiter.size();
    }
    return tokens;
}

int64_t GameUtils::getLaunchTime() {
    // A result of 0 means that no launch time has been stored yet.
    return static_cast<int64_t>(eng::UserDefault::getInstance()->getDoubleForKey(key_launch_time, 0.0));
}

void GameUtils::setLaunchTime() {
    auto* store = eng::UserDefault::getInstance();
    // A double holds whole numbers exactly up to 2^53, far above present millisecond counts, so
    // the round trip through getLaunchTime loses nothing.
    store->setDoubleForKey(key_launch_time, static_cast<double>(currentTimeMillis()));
    store->flush();
}

int GameUtils::randomI(int min, int max) {
    ENG_ASSERT(max >= min, kInvertedRange);
    // Needed besides the assert: with max one below min the span would be 0, and the modulo would
    // divide by zero.
    if (max < min) return min;
    // In 64 bits: the full int range has 2^32 values.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    // For 1 to 6 the span is 6, the remainder runs from 0 to 5, and adding min gives 1 to 6.
    return static_cast<int>(min + plat::Rng::lrand48() % span);
}

float GameUtils::randomF(float min, float max, float digits) {
    const bool valid = !std::isnan(min) && !std::isnan(max) && min <= max;
    ENG_ASSERT(valid, kInvertedRange);
    if (!valid) return min;
    // With min 0, max 1 and digits 1, p is 10 and steps is 10 - 0 + 10 = 20. The remainder then
    // runs from 0 to 19, so results go from 0 to 1.9 in steps of 0.1.
    const float p = static_cast<float>(std::pow(10.0, static_cast<double>(digits)));
    const float steps = max * p - min * p + p;
    // Also catches a negative digits count, which leaves fewer than one step.
    if (!(steps >= 1.0f) || steps > 9.0e18f) return min;
    // The limit checked above lies below 2^63, so this cast cannot overflow, and n is at least 1
    // for the modulo. The negated comparison there also turns away NaN.
    const int64_t n = static_cast<int64_t>(steps);
    const int64_t r = plat::Rng::lrand48() % n;
    return (static_cast<float>(r) + min * p) / p;
}

int64_t GameUtils::currentTimeMillis() { return plat::Clock::nowMillis(); }

void GameUtils::hideBone(eng::Armature* armature, const std::string& boneName) {
    if (!armature) {
        eng::log("Armature can not be nullptr!");
        return;
    }
    eng::Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    // The display node is fetched before the switch to index -1, so the fade reaches the node that
    // was showing until now.
    if (eng::Node* display = bone->getDisplayRenderNode()) display->setOpacity(0);
    bone->changeDisplayWithIndex(-1, false);
}

void GameUtils::changeBoneSkin(eng::Armature* armature, const std::string& boneName, const std::string& imagePath) {
    ENG_ASSERT(armature, "The Armature is nullptr");
    if (!armature) return;
    eng::Sprite* sprite = eng::Sprite::create(imagePath);
    eng::Bone* bone = armature->getBone(boneName);
    if (!bone) return;
    bone->changeDisplayWithIndex(0, false);
    eng::Node* display = bone->getDisplayRenderNode();
    // A bone already showing a skin keeps that node and only gets a new frame. If the image failed
    // to load, the old frame stays.
    if (auto* skin = dynamic_cast<eng::Skin*>(display)) {
        if (sprite) skin->setSpriteFrame(sprite->getSpriteFrame());
        return;
    }
    // Without the image a bone that shows no skin is left as it is.
    if (!sprite) return;
    // Any other display gives way to the new sprite in slot 0, which is then selected again so
    // that the bone shows it.
    bone->addDisplay(sprite, 0);
    bone->changeDisplayWithIndex(0, true);
}

void GameUtils::changeMultiBoneSkin(eng::Armature* armature, const std::string& boneBaseName,
                                    const std::string& imageBaseName) {
    ENG_ASSERT(armature, "The Armature is nullptr");
    if (!armature) return;
    // Bones must be numbered from 1 without gaps, since the first missing number ends the loop:
    // with hat_1 and hat_3, hat_3 is never reached.
    for (int i = 1;; ++i) {
        eng::Bone* bone = armature->getBone(boneBaseName + "_" + std::to_string(i));
        if (!bone) break;
        if (showImageOnBone(bone, imageBaseName + "_" + std::to_string(i) + ".png")) continue;
        // A one-piece item may ship without the piece number.
        if (i == 1 && showImageOnBone(bone, imageBaseName + ".png")) continue;
        // A bone without an image of its own is switched to index -1, so no piece of the previous
        // item stays on it. This happens when the new item has fewer pieces than the armature has
        // bones.
        bone->changeDisplayWithIndex(-1, false);
    }
    // Runs once after the loop, when the replaced frames no longer need their textures.
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

eng::Vec2 GameUtils::getBoneWorldPosition(eng::Armature* armature, const std::string& boneName) {
    eng::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!bone) {
        eng::log("getBoneWorldPosition: no bone named %s", boneName.c_str());
        return eng::Vec2::ZERO;
    }
    // Both branches treat the position as one in the armature's space, so the armature does the
    // conversion. The bone's own position serves when nothing is displayed.
    if (eng::Node* display = bone->getDisplayRenderNode())
        return armature->convertToWorldSpace(display->getPosition());
    return armature->convertToWorldSpace(bone->getPositionInArmature());
}

void GameUtils::addGuidanceToNode(eng::Node* node, bool right) {
    // The tag is shared with the number badge, so a node that carries either one gets no second
    // marker.
    if (!node || node->getChildByTag(kMarkerTag)) return;
    eng::Sprite* marker = eng::Sprite::create(kGuidanceImage);
    if (!marker) {
        eng::log("addGuidanceToNode: cannot load %s", kGuidanceImage);
        return;
    }
    marker->setPosition(cornerPosition(node, marker->getContentSize(), right));
    marker->setTag(kMarkerTag);
    // Pulses without end: one second up to 1.2 times the size, one second back to 1.
    marker->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.2f), eng::ScaleTo::create(1.0f, 1.0f))));
    node->addChild(marker, kMarkerZ);
}

void GameUtils::addNumberGuidanceToNode(eng::Node* node, int number, bool right) {
    if (!node) return;
    const std::string text = std::to_string(number);
    // An existing badge only gets the new text; it keeps its corner, whatever right says now.
    if (node->getChildByTag(kMarkerTag)) {
        // A guidance marker has no label: it stays as it is.
        if (auto* label = findViewByName<eng::ui::Text*>(node, kBadgeLabel)) label->setString(text);
        return;
    }
    eng::Node* badge = eng::ui::loadLayout(kBadgeLayout);
    if (!badge) return;
    eng::ui::doLayout(badge);
    if (auto* label = findViewByName<eng::ui::Text*>(badge, kBadgeLabel)) label->setString(text);
    eng::Node* icon = badge->findByName(kBadgeIcon);
    // The position follows the icon's size, not the whole layout's. Without an icon the size is
    // zero and the badge sits on the corner itself.
    const eng::Size iconSize = icon ? icon->getContentSize() : eng::Size();
    badge->setPosition(cornerPosition(node, iconSize, right));
    badge->setTag(kMarkerTag);
    node->addChild(badge, kMarkerZ);
}

void GameUtils::removeGuidance(eng::Node* node) {
    if (!node) return;
    if (eng::Node* marker = node->getChildByTag(kMarkerTag)) marker->removeFromParent();
}

eng::RenderTexture* GameUtils::captureScreenWithSize(const std::vector<eng::Node*>& nodes, const eng::Size& size,
                                                     eng::Sprite* overlay, bool offThread) {
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0 || size.width <= 0 || size.height <= 0) {
        eng::log("captureScreenWithSize: nothing to capture at %gx%g", size.width, size.height);
        return nullptr;
    }
    // Dividing by the larger ratio keeps the requested proportions and fits the texture inside the
    // visible area. For a 1000x500 screen and a 200x200 request the ratio is 0.4, the texture
    // 500x500 and the offset (-250, 0), which crops equally left and right.
    const float ratio = std::max(size.width / visible.width, size.height / visible.height);
    const eng::Size textureSize(size.width / ratio, size.height / ratio);
    const eng::Vec2 offset((textureSize.width - visible.width) * 0.5f, (textureSize.height - visible.height) * 0.5f);

    struct Saved {
        float scaleX, scaleY;
        bool ignoreAnchor;
        eng::Vec2 position, anchor;
    };
    // Entries match nodes by index. Every node must be non-null, as it is used unchecked.
    std::vector<Saved> saved;
    for (eng::Node* node : nodes) {
        saved.push_back({node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                         node->getPosition(), node->getAnchorPoint()});
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(eng::Vec2::ZERO);
        eng::Camera* camera = getCameraOfNode(node);
        const eng::Vec2 cameraOrigin = camera ? camera->convertToWorldSpace(eng::Vec2::ZERO) : eng::Vec2::ZERO;
        // With the anchor at zero this places the node's lower left corner; taking off the
        // camera's origin cancels a scrolled camera.
        node->setPosition(offset - cameraOrigin);
    }
    eng::RenderTexture* texture = newCanvas(textureSize);
    if (texture) {
        texture->setCompositeOffThread(offThread);
        texture->beginWithClear(0, 0, 0, 0);
        for (eng::Node* node : nodes) node->visit();
        if (overlay) overlay->visit();
        finishCapture(texture);
    }
    // Stands outside the texture check, so the nodes return to their places even when no canvas
    // could be made.
    for (size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->setScale(saved[i].scaleX, saved[i].scaleY);
        nodes[i]->setIgnoreAnchorPointForPosition(saved[i].ignoreAnchor);
        nodes[i]->setPosition(saved[i].position);
        nodes[i]->setAnchorPoint(saved[i].anchor);
    }
    return texture;
}

eng::RenderTexture* GameUtils::captureNodeImage(eng::Node* node) {
    if (!node) return nullptr;
    const eng::Vec2 position = node->getPosition();
    const eng::Size size = node->getContentSize();
    eng::RenderTexture* texture = newCanvas(size);
    if (!texture) {
        eng::log("captureNodeImage: the node %s has no size", node->getName().c_str());
        return nullptr;
    }
    texture->beginWithClear(0, 0, 0, 0);
    // The anchor is left alone, so an unscaled node fills the canvas exactly when its anchor is
    // (0.5, 0.5).
    node->setPosition(size.width / 2, size.height / 2);
    node->visit();
    finishCapture(texture);
    node->setPosition(position);
    return texture;
}

eng::RenderTexture* GameUtils::captureNodeInScreenWithBackgroundColor(eng::Node* node, const eng::Color4B& color) {
    if (!node) return nullptr;
    const eng::Vec2 position = node->getPosition();
    const eng::Vec2 anchor = node->getAnchorPoint();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::RenderTexture* texture = newCanvas(visible);
    if (!texture) {
        eng::log("captureNodeInScreenWithBackgroundColor: no visible area");
        return nullptr;
    }
    // The backdrop is drawn into the capture only, never added to the scene.
    eng::RefPtr<eng::LayerColor> backdrop = eng::LayerColor::create(color);
    backdrop->setIgnoreAnchorPointForPosition(false);
    backdrop->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    backdrop->setPosition(visible.width / 2, visible.height / 2);
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    texture->beginWithClear(0, 0, 0, 0);
    node->setPosition(visible.width / 2, visible.height / 2);
    // Visited before the node so that the colour lies behind it.
    backdrop->visit();
    node->visit();
    finishCapture(texture);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    return texture;
}

eng::Camera* GameUtils::getCameraOfNode(eng::Node* node) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!node || !scene) return nullptr;
    // The first camera in the scene's order that draws the node wins.
    for (eng::Camera* camera : scene->getCameras())
        if (camera->drawsNode(node)) return camera;
    return nullptr;
}

eng::Node* GameUtils::loadLayoutWithTimeline(const std::string& file, eng::ui::Timeline*& timeline) {
    // Cleared first, so the caller never reads a stale pointer when loading fails.
    timeline = nullptr;
    eng::Node* node = eng::ui::loadLayout(file);
    if (!node) return nullptr;
    eng::ui::doLayout(node);
    timeline = eng::ui::loadTimeline(file);
    if (timeline) node->runAction(timeline);
    return node;
}

bool GameUtils::hitTest(eng::Node* node, const eng::Vec2& screenPoint) {
    if (!node) return false;
    const eng::Size& size = node->getContentSize();
    // The point is tested in the node's own space, so its scale and rotation count.
    return eng::isScreenPointInRect(screenPoint, getCameraOfNode(node), node->getWorldToNodeTransform(),
                                    eng::Rect(0, 0, size.width, size.height));
}

eng::spine::SkeletonData* GameUtils::getCatSpineData() {
    // The previous atlas belongs to the node it was handed to.
    catSpineAtlas = eng::spine::Atlas::createFromFile(kCatAtlasFile);
    if (_catSpineData) return _catSpineData;
    if (!catSpineAtlas) {
        eng::log("getCatSpineData: cannot read %s", kCatAtlasFile);
        return nullptr;
    }
    // The data keeps a reference on the atlas it was read with, so its attachments never point
    // at the textures of an atlas that a dead cat's node has already released.
    eng::spine::SkeletonJson json(catSpineAtlas);
    // A failed read leaves the cache null, so the next call tries again.
    _catSpineData = json.readSkeletonDataFile(kCatSkeletonFile);
    if (!_catSpineData) eng::log("getCatSpineData: cannot read %s: %s", kCatSkeletonFile, json.getError().c_str());
    return _catSpineData;
}

eng::Color4B GameUtils::getPixelColor(eng::Image* image, const eng::Vec2& point) {
    eng::Color4B color(0, 0, 0, 255);
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return color;
    const double column = std::floor(point.x);
    // Turns a y measured from the bottom into a row from the top: in an image 10 high, y = 10
    // gives row 0 and y = 0.5 gives row 9.
    const double row = std::floor(image->getHeight() - point.y);
    // The old arithmetic read one row past the end at y = 0: such points are outside the image.
    if (column < 0 || row < 0 || column >= image->getWidth() || row >= image->getHeight()) return color;
    // Counts four bytes per pixel; the length check below keeps all four reads inside the buffer.
    const size_t offset = (static_cast<size_t>(row) * image->getWidth() + static_cast<size_t>(column)) * 4;
    if (offset + 4 > image->getDataLen()) return color;
    const unsigned char* pixel = image->getData() + offset;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}
