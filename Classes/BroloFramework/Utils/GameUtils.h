#pragma once
// Static helpers the whole game uses: texts, random numbers, time, bone-armature skins, the
// guidance marker and number badge, captures, camera hit tests, the shared cat skeleton data,
// and the reward, celebration and count-down overlays.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BroloFramework/Utils/ViewFinder.h"
#include "eng/Node.h"
#include "eng/Types.h"
#include "eng/ui/Widget.h"

namespace eng {
class Armature;
class Camera;
class Image;
class RenderTexture;
class Sprite;
namespace spine {
class Atlas;
class SkeletonData;
}  // namespace spine
namespace ui {
class Timeline;
}
}  // namespace eng

extern const char* const key_launch_time;

class GameUtils {
public:
    // The child tag of the guidance marker and the number badge; a node carries at most one.
    static constexpr int kMarkerTag = 33333;

    // Trimmed, then cut at every delimiter; an empty delimiter gives the trimmed text as one piece.
    static std::vector<std::string> split(std::string& text, const std::string& delimiter);
    static std::string trim(std::string& text);

    static int64_t getLaunchTime();
    static void setLaunchTime();

    // Both bounds inclusive; an inverted range logs and gives min.
    static int randomI(int min, int max);
    // min up to max + 1 - 1/10^digits in steps of 1/10^digits (callers rely on reaching above max);
    // an empty range logs and gives min.
    static float randomF(float min, float max, float digits);

    static void hideBone(eng::Armature* armature, const std::string& boneName);
    static void changeBoneSkin(eng::Armature* armature, const std::string& boneName, const std::string& imagePath);
    static void changeMultiBoneSkin(eng::Armature* armature, const std::string& boneBaseName,
                                    const std::string& imageBaseName);
    static eng::Vec2 getBoneWorldPosition(eng::Armature* armature, const std::string& boneName);

    static void addGuidanceToNode(eng::Node* node, bool right);
    static void addNumberGuidanceToNode(eng::Node* node, int number, bool right);
    static void removeGuidance(eng::Node* node);

    // New render textures (autoreleased); null when the size is empty or no view is set. offThread
    // composites on a worker: the picture comes through the texture's whenComposited.
    static eng::RenderTexture* captureScreenWithSize(const std::vector<eng::Node*>& nodes, const eng::Size& size,
                                                     eng::Sprite* overlay, bool offThread = false);
    static eng::RenderTexture* captureNodeImage(eng::Node* node);
    static eng::RenderTexture* captureNodeInScreenWithBackgroundColor(eng::Node* node, const eng::Color4B& color);

    static eng::Camera* getCameraOfNode(eng::Node* node);
    // A layout document laid out, with its timeline (null when it has none) running on it; null when
    // the document cannot be loaded.
    static eng::Node* loadLayoutWithTimeline(const std::string& file, eng::ui::Timeline*& timeline);
    static bool hitTest(eng::Node* node, const eng::Vec2& screenPoint);

    // The cat's skeleton data, read once and kept for the process together with the atlas it was
    // read with. Each call also loads a fresh atlas into catSpineAtlas, which the caller hands to its
    // skeleton node (setAtlas takes it over).
    static eng::spine::SkeletonData* getCatSpineData();
    static eng::spine::Atlas* catSpineAtlas;

    // Milliseconds since 1970 from the engine's clock.
    static int64_t currentTimeMillis();

    // Rows from the top; opaque black for a point outside the image.
    static eng::Color4B getPixelColor(eng::Image* image, const eng::Vec2& point);

    template <class T>
    static T findViewByName(eng::Node* root, const std::string& name,
                            const eng::ui::Widget::ccWidgetTouchCallback& callback = nullptr) {
        return broloFramework::findViewByName<T>(root, name, callback);
    }

    // Reward popup, celebration and count-down overlays.
    static void showRewardGetAnimation(const std::string& iconPath, int count);
    static void showCelebrateAnimation(bool levelUp, const std::function<void()>& callback);
    static void showCountDownAnimation(eng::Node* parent, const std::function<void()>& callback);

    // True from the start of a reward popup until it ends; the house and courtyard clear it on entry.
    static bool isRewardAnimationShowing;
    // The overlay on screen (reward popup or celebration) and its timeline; null when none.
    static eng::Node* _tipNode;
    static eng::ui::Timeline* _tipNodeAction;

    // Rewards waiting for the popup; for tests and the screens that show the queue's length.
    static size_t pendingRewardCount();
    // Forgets every overlay and waiting reward (a fresh engine in tests).
    static void resetOverlays();

private:
    static eng::spine::SkeletonData* _catSpineData;
};
