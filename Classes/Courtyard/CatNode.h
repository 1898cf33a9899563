#pragma once
// One of the friend cats of the courtyard: a cat skeleton in a random catalogue look and a speech bubble
// that shows a line for a few seconds.
#include <string>

#include "eng/Node.h"

namespace eng {
class SkeletonAnimation;
namespace ui {
class Timeline;
}
}  // namespace eng

class CatNode : public eng::Node {
public:
    static constexpr const char* kSkeletonFile = "animations/courtyardAnimation/courtyard_cat/cat_walk.json";
    static constexpr const char* kAtlasFile = "animations/courtyardAnimation/courtyard_cat/cat_walk.atlas";
    static constexpr int kTalkTask = 90104;
    static constexpr float kLineSeconds = 3;

    static CatNode* create() { return eng::createWithInit<CatNode>(); }
    ~CatNode() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void playAnimation(int track, const char* name, bool loop, bool resetPose);
    void showConversation(const std::string& line);
    void createConversationNode();

    virtual eng::SkeletonAnimation* getCatNodeSpine() const { return catNodeSpine; }
    virtual void setCatNodeSpine(eng::SkeletonAnimation* spine) { catNodeSpine = spine; }

    eng::ui::Timeline* getConversationTimeline() const { return conversationTimeline; }

private:
    eng::Node* conversationNode = nullptr;
    eng::ui::Timeline* conversationTimeline = nullptr;
    eng::SkeletonAnimation* catNodeSpine = nullptr;
    bool isConversationShowing = false;
};
