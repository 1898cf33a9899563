#pragma once
// What the candy screens share: sounds played on the engine directly, layouts sized and laid out in
// one call, one-shot timeline animations whose end runs once, and labels in their font.
#include <functional>
#include <string>

#include "eng/Node.h"

namespace eng::ui {
class Text;
class Timeline;
}

namespace candy {

// Not looped, pitch 1, pan 0, gain 1.
void playSound(const std::string& path);
// The document's tree with the size and its layout pass; null (logged by the loader) when it is missing.
eng::Node* loadSized(const std::string& file, const eng::Size& size);
// The file's timeline run on the root; null when the file has none.
eng::ui::Timeline* attachTimeline(eng::Node* root, const std::string& file);
// Plays the animation once; at its last frame the callback is cleared, then atEnd runs. False when
// there is no timeline or no such animation, so the caller can go on at once instead of waiting.
bool playOnce(eng::ui::Timeline* timeline, const std::string& name, std::function<void()> atEnd);
// Text of an int, as the labels show numbers.
std::string decimal(int value);
// The label's text, in the candy screens' font; nothing when there is no label.
void showText(eng::ui::Text* label, const std::string& text);
// The same on parent's child label of that name.
void showText(eng::Node* parent, const std::string& name, const std::string& text);

}  // namespace candy
