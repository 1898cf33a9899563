/*
 * Builds a text box over an optional background and turns taps, typing and the return key into
 * delegate calls. Each of these three handlers updates the state first and holds a reference to
 * the box while the delegate runs.
 */
#include "eng/ui/EditBox.h"

#include "eng/Scale9Sprite.h"
#include "eng/ui/Utf8.h"

namespace eng::ui {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (box->init(size, background)) {
        box->autorelease();
        return box;
    }
    // Not yet autoreleased at this point, so a failed box is deleted directly.
    delete box;
    return nullptr;
}

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
    // A missing image still gives a box, with an empty background.
    Scale9Sprite* background = Scale9Sprite::create(backgroundImage);
    return create(size, background ? background : Scale9Sprite::create());
}

bool EditBox::init(const Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
    if (background) {
        background->setContentSize(size);
        background->setAnchorPoint(Vec2::ZERO);
        addChild(background, -1);
        background_ = background;
    }
    setTouchEnabled(true);
    return true;
}

void EditBox::typeText(const std::string& typed) {
    std::string next = text_ + typed;
    // With a limit of 5, "abc" plus "defg" becomes "abcde".
    if (maxLength_ > 0) next = utf8Prefix(next, static_cast<size_t>(maxLength_));
    // Typing into a full box changes nothing and is not reported.
    if (next == text_) return;
    text_ = next;
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    RefPtr<EditBox> keep(this);
    // Remembered before the flag is cleared, because the end of editing is reported only if
    // editing had begun.
    const bool wasEditing = editing_;
    editing_ = false;
    if (!delegate_) return;
    if (wasEditing) delegate_->editBoxEditingDidEnd(this);
    // Tested again because the previous call may have unset the delegate.
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keep(this);
    Widget::releaseUpEvent();
    // A tap opens the keyboard.
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

}  // namespace eng::ui
