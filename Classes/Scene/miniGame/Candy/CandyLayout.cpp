/*
 * Loads layouts, starts their timelines and plays one-shot effects for the candy screens. The
 * result of attachTimeline can go straight into playOnce, null or not, because playOnce answers
 * false for both a missing timeline and a missing animation. On false the end callback never runs,
 * so the caller has to do its work itself.
 */
#include "Scene/miniGame/Candy/CandyLayout.h"

#include "eng/AudioEngine.h"
#include "eng/Log.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kLabelFont = "ui_public/cuyuanjianti.ttf";

}  // namespace

namespace candy {

void playSound(const std::string& path) { eng::SimpleAudioEngine::getInstance()->playEffect(path, false, 1, 0, 1); }

eng::Node* loadSized(const std::string& file, const eng::Size& size) {
    eng::Node* root = eng::ui::loadLayout(file);
    if (!root) return nullptr;
    root->setContentSize(size);
    // Comes after the size is set, so that the children are placed by the new size.
    eng::ui::doLayout(root);
    return root;
}

eng::ui::Timeline* attachTimeline(eng::Node* root, const std::string& file) {
    eng::ui::Timeline* timeline = eng::ui::loadTimeline(file);
    if (!timeline) {
        eng::log("%s: no timeline", file.c_str());
        return nullptr;
    }
    root->runAction(timeline);
    return timeline;
}

bool playOnce(eng::ui::Timeline* timeline, const std::string& name, std::function<void()> atEnd) {
    if (!timeline || !timeline->isAnimationInfoExists(name)) {
        eng::log("timeline: no animation \"%s\"; going on without it", name.c_str());
        return false;
    }
    timeline->setLastFrameCallFunc([timeline, atEnd = std::move(atEnd)]() {
        // The callback goes with the clearing, so keep a copy to run.
        std::function<void()> run = atEnd;
        // Cleared before the callback runs, so that a callback which starts another animation on
        // this timeline does not lose its own end handler.
        timeline->clearLastFrameCallFunc();
        if (run) run();
    });
    timeline->play(name, false);
    return true;
}

std::string decimal(int value) { return std::to_string(value); }

void showText(eng::ui::Text* label, const std::string& text) {
    if (!label) return;
    label->setFontName(kLabelFont);
    label->setString(text);
}

void showText(eng::Node* parent, const std::string& name, const std::string& text) {
    if (parent) showText(parent->getChildByName<eng::ui::Text*>(name), text);
}

}  // namespace candy
