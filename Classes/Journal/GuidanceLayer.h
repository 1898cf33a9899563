#pragma once
// The tutorial overlay: dims the screen but for a hole over the step's target, points at it with a
// tapping hand (and, for a drag, a second hand and a stretching arrow), shows the step's text, lets
// only touches on the target through and walks the table's steps in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Journal/GuidanceCfg.h"
#include "eng/Layer.h"

namespace eng {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Text;
class Timeline;
}  // namespace ui
}  // namespace eng

class GuidanceLayer : public eng::Layer {
public:
    static constexpr int kTagTargetHand = 12335;
    static constexpr int kTagEndMark = 12336;  // the drop point's hand and its hole share it
    static constexpr int kTagEndRim = 12337;
    static constexpr int kTagArrow = 12338;
    static constexpr const char* kArrowAnimationKey = "key_shcedule_move_hint_animation";
    static constexpr const char* kDoneKeyPrefix = "key_init_guidance_";

    // Null (and a log line) when the table cannot be read or has no step.
    static GuidanceLayer* create(const std::string& file);
    // Reads a table's steps ahead of its start, in a frame with room for it, so the frame that starts the
    // tutorial does not read the file; the next create of that table takes them.
    static void prepareSteps(const std::string& file);
    static void forgetPreparedSteps();
    GuidanceLayer();
    ~GuidanceLayer() override;
    bool initWithConfigFile(const std::string& file);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event) {}
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) {}

    // Shows the step at the current index unless it is already on show.
    void updateSchedule(float dt);
    // The game reports that step n (1-based) is done; any other number is ignored.
    void stepComlete(int n);
    // Shows the current step again after its delay, as after a scene change.
    void resumeGuidance();
    // Takes the running parts down and runs the end callback.
    void exitGuidance();
    void showHintClick(const eng::Vec2& position, int tag);
    void showHintDragMove(const eng::Vec2& start, const eng::Vec2& end);
    void showConversation();

    void setEndCallback(const std::function<void()>& callback) { endCallback_ = callback; }

    const std::string& getConfigFile() const { return file_; }
    size_t getStepCount() const { return rows_.size(); }
    // 0-based index of the step in progress.
    unsigned getCurrentIndex() const { return index_; }
    eng::Node* getTargetNode() const { return target_.get(); }

    // Depth-first from the running scene, one name after the other; null when a name matches nothing.
    static eng::Node* findPath(const std::vector<std::string>& names);

private:
    static eng::Vec2 worldCentre(eng::Node* node);
    static eng::Rect worldRect(eng::Node* node);
    static eng::Sprite* makeSprite(const std::string& path);

    // The hands, holes and arrow of a click or move step; false while its target is not there.
    bool pointAtTarget();
    void retryTarget(float dt);
    void runAutoStep();
    void animateArrow(float dt);
    void park(eng::Node* node) const;
    void parkHoles();
    void dropEndMarks();
    // Forgets the step's target and shows the current step after its delay.
    void scheduleNextDisplay();
    bool touchInsideTarget(const eng::Touch* touch) const;
    void storeDone() const;

    std::function<void()> endCallback_;
    std::vector<std::unique_ptr<GuidanceCfg>> rows_;
    const GuidanceCfg* current_ = nullptr;
    unsigned index_ = 0;
    int lastShown_ = -1;
    bool touchCompleted_ = false;
    std::string file_;

    eng::ClippingNode* clipper_ = nullptr;
    eng::Node* stencil_ = nullptr;
    eng::Sprite* hole_ = nullptr;
    eng::Sprite* rim_ = nullptr;
    eng::EventListenerTouchOneByOne* listener_ = nullptr;
    // Held, so a node the game removes while its step shows is never touched after it is freed.
    eng::RefPtr<eng::Node> target_;
    eng::RefPtr<eng::Node> end_;

    eng::Scale9Sprite* arrow_ = nullptr;
    float arrowLength_ = 0;
    float arrowRestWidth_ = 0;
    bool arrowGrowing_ = true;
    eng::Vec2 arrowStart_, arrowEnd_;

    eng::RefPtr<eng::Node> bubble_;
    eng::RefPtr<eng::ui::Timeline> bubbleTimeline_;
    eng::ui::Text* bubbleText_ = nullptr;
};
