#pragma once
// The framework's utility object: touch binding, the screen lock, the guidance marker, named-child
// lookup, the clock and calendar, random numbers and text cutting. Engine thread only.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Event.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Node.h"
#include "eng/Touch.h"
#include "eng/Types.h"
#include "eng/ui/Widget.h"

namespace eng {
class Action;
class Armature;
class Bone;
class RenderTexture;
class Sprite;
namespace ui {
class Timeline;
}
}  // namespace eng

class BRHelper {
public:
    // Tag of the lock overlay; one per target.
    static constexpr int kLockTag = 34817;
    static constexpr int kLockZOrder = 65534;
    // Shared with GameUtils' marker, so either class removes the other's.
    static constexpr int kGuidanceTag = 33333;
    static constexpr const char* kGuidanceImage = "content/public/guidance.png";

    struct _EventParams {
        eng::Ref* sender;
        int type;  // 0 began, 1 moved, 2 ended, 3 cancelled
        eng::Touch* touch;
        eng::Event* event;
    };
    using NodeTouchCallback = std::function<void(_EventParams)>;
    using WidgetTouchCallback = eng::ui::Widget::ccWidgetTouchCallback;
    using TimelineCallback = std::function<void(eng::Node*, eng::ui::Timeline*)>;
    // Keeps a margin component unchanged.
    static constexpr float kKeepMargin = -32768.0f;
    static constexpr const char* kSequenceEnd = "SequenceEnd";

    struct kDate {
        int32_t year;
        int32_t month;
        int32_t day;
        int32_t hour;
        int32_t minute;
        int32_t second;
        int64_t millis;
    };

    static BRHelper* getInstance();

    // Touch binding.
    eng::EventListenerTouchOneByOne* setNodeEvent(eng::Node* node, bool move, const NodeTouchCallback& callback,
                                                  bool swallow);
    eng::EventListenerTouchOneByOne* addNodeEvent(eng::Node* node, const NodeTouchCallback& callback, bool swallow);
    void addNodeMoveEvent(eng::Node* node, const NodeTouchCallback& callback);
    // Centred on the rectangle's origin: the anchor is the middle and counts for the position.
    eng::LayerColor* createLayerColor(const eng::Rect& rect, const eng::Color4B& color);
    bool isAncestorsVisible(const eng::Node* node) const;

    // Screen lock: the target is the node, or the running scene when null.
    void lockScreen(eng::Node* node);
    void unlockScreen(eng::Node* node);

    // Guidance marker at the node's top-right corner; a node that already carries one keeps it.
    void addGuidanceToNode(eng::Node* node);
    void removeGuidance(eng::Node* node);

    // First node of the name, the root included, depth-first in child order, taken as T; a found
    // widget gets a non-empty callback as its touch callback.
    template <class T>
    T* findViewByName(eng::Node* root, const std::string& name, const WidgetTouchCallback& callback = nullptr) {
        if (!root) return nullptr;
        T* found = dynamic_cast<T*>(root->findByName(name));
        if (callback)
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(found)) widget->addTouchEventListener(callback);
        return found;
    }
    eng::ui::Widget* findViewByName(eng::Node* root, const std::string& name, const WidgetTouchCallback& callback);
    eng::EventListenerTouchOneByOne* addCSBEvent(eng::Node* root, const std::string& name,
                                                 const NodeTouchCallback& callback);
    void addWidgetEvent(eng::ui::Widget* root, const std::string& name, const WidgetTouchCallback& callback);

    // Layout files and widgets.
    eng::ui::Widget* loadWidgetFromJson(const std::string& file);
    eng::Node* loadCSB(const std::string& file, const std::string& sizeNodeName);
    eng::ui::Timeline* getActionTimeLine(const std::string& file, eng::Node* node);
    eng::Node* loadRunCSBAction(const std::string& file, const std::string& animation, bool loop,
                                const TimelineCallback& callback);
    void setWidgetsEvent(eng::Node* root, const WidgetTouchCallback& callback);
    void setButtonsEvent(eng::Node* root, const WidgetTouchCallback& callback);
    void widgetMarginTo(eng::ui::Widget* widget, float left, float top, float right, float bottom);
    void widgetMarginBy(eng::ui::Widget* widget, float left, float top, float right, float bottom);
    // The caller runs the returned action on the widget; null without a layout parameter.
    eng::Action* widgetMoveBy(eng::ui::Widget* widget, float duration, const eng::Vec2& offset);
    void setPositionBy(eng::Node* node, float dx, float dy);
    eng::Rect getNodeRect(const eng::Node* node) const;
    bool isPointInNode(const eng::Vec2& worldPoint, const eng::Node* node) const;
    void setLayerColorCenterOfScreen(eng::LayerColor* layer);
    std::string delayInvoked(float delay, const std::function<void()>& callback, eng::Node* parent);

    // Armatures.
    void changeBoneSkin(eng::Armature* armature, const std::string& boneName, eng::Sprite* sprite);
    void changeBoneSkin(eng::Armature* armature, const std::string& boneName, const std::string& image);
    void hideBone(eng::Armature* armature, const std::string& boneName);
    void showBone(eng::Armature* armature, const std::string& boneName);
    bool isTouchInBone(eng::Bone* bone, const eng::Vec2& point) const { return false; }
    void addBoneEvent(eng::Node* parent, eng::Armature* armature, const std::string& boneName,
                      const NodeTouchCallback& callback);
    // Plays the first movement, then each further one on the previous one's complete event; the list
    // may end with kSequenceEnd. Each armature keeps its own chain.
    void sequenceAniamtions(eng::Armature* armature, const std::string& first, const std::vector<std::string>& rest);
    void setBonesBlendFuncAlpha(eng::Armature* armature);
    void changeSkinWithScale(eng::Armature* armature, const std::string& boneName, eng::Node* node, float scale);

    // Captures into render textures.
    eng::RenderTexture* captureScreen(std::vector<eng::Node*> nodes, const eng::Size& size, bool keepScale);
    eng::RenderTexture* captureScreenWithSize(std::vector<eng::Node*> nodes, const eng::Size& size);
    eng::RenderTexture* captureScreenWithSizeChange(std::vector<eng::Node*> nodes, const eng::Size& size);
    eng::Sprite* getScaleSprite(eng::Sprite* sprite, float scale);

    // Debug overlays, active only while the debug switch is on.
    void debugRect(const eng::Rect& rect, eng::Node* parent);
    void debugEnter(const eng::Vec2& point, eng::Node* parent, const std::function<void()>& callback);
    void debugPosition(eng::Node* node, const eng::Vec2& origin);
    void debugScale(eng::Node* node, float step);

    // Clock and calendar.
    int64_t currentTimeMillis() const;
    std::string currentTimeMillisString() const;
    template <class T>
    static std::string atos(T value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    // The calendar date of a time stamp shifted by whole hours (UTC + hours).
    kDate convertToDate(int64_t millis, int hours) const;
    // UTC+8, whatever the device's time zone.
    kDate currentTimeDate() const;
    // The format receives year, month, day, hour, minute and second as six ints.
    std::string convertToDateFormat(const kDate& date, const char* format) const;
    std::string getCurrentTimeFormat(const char* format) const;
    // Days from 1 January of the year 1.
    int absDay(const kDate& date) const;
    // True on the first call of a new local calendar day.
    bool isNewDay();
    // True once per key, for ever.
    bool isFirstTimeToDo(const std::string& key);

    // Random numbers, from the engine's 48-bit generator.
    bool percentToDo(float probability);
    int randomI(int min, int max);
    float randomF(float min, float max, float precision);
    std::string randomUUID(bool lowerCase);

    // Text.
    std::vector<std::string> split(std::string text, std::string separator);
    std::string splitEdges(const std::string& text, const std::string& startChars, const std::string& endMarker);

    bool isiPhoneSystem() const { return false; }
    bool isAndroidSystem() const { return true; }

    void setDebugEnable(bool enable) { _debugEnable = enable; }
    bool isDebugEnable() const { return _debugEnable; }

private:
    BRHelper() = default;
    long nextRandom();
    eng::Node* lockTarget(eng::Node* node) const;

    bool _debugEnable = false;
    static BRHelper* _pHelper;
};
