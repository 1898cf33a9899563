#pragma once
// A one-line text input. There is no keyboard here: typeText and pressReturn stand in for the
// player's typing and the return key, and report to the delegate as the platform box would.
#include <string>

#include "eng/ui/Widget.h"

namespace eng {
class Scale9Sprite;
}

namespace eng::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // The background may be null (an empty nine-slice).
    static EditBox* create(const Size& size, Scale9Sprite* background = nullptr);
    static EditBox* create(const Size& size, const std::string& backgroundImage);
    bool init(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    // In code points; 0 or less means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(int size) { fontSize_ = size; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontSize(int size) { placeholderFontSize_ = size; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    Scale9Sprite* getBackgroundSprite() const { return background_; }

    // Not owned; the delegate unsets itself before it dies.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    bool isEditing() const { return editing_; }

    // The player types text at the end: cut at the max length in code points, never inside a
    // UTF-8 sequence; the delegate hears the change.
    void typeText(const std::string& typed);
    // The return key: editing ends and the delegate hears the return.
    void pressReturn();

protected:
    void releaseUpEvent() override;

private:
    Scale9Sprite* background_ = nullptr;  // a child, owned by the tree
    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    std::string font_;
    int fontSize_ = 20;
    Color3B fontColor_ = Color3B::WHITE;
    int placeholderFontSize_ = 20;
    Color3B placeholderColor_ = Color3B::WHITE;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

}  // namespace eng::ui
