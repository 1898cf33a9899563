/*
 * Keeps the selected flag, five image paths and one listener for a toggling box built on Widget.
 * The flag changes in two ways: setSelected writes it directly, and releaseUpEvent inverts it and
 * then calls the listener. Code that sets the flag from inside the listener therefore does not
 * trigger the listener again.
 */
#pragma once
// A two-state box. A completed tap toggles it and reports the new state; setSelected reports nothing.
#include <functional>
#include <string>

#include "eng/ui/Widget.h"

namespace eng::ui {

class CheckBox : public Widget {
public:
    // Names the state the box has just entered, not the one it left.
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create() { return createWithInit<CheckBox>(); }
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& background, const std::string& cross, TextureResType type);

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& path, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& path, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundFile() const { return background_; }
    const std::string& getFrontCrossFile() const { return cross_; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }
    // Replaces the previous callback.
    void addEventListener(const ccCheckBoxCallback& callback) { callback_ = callback; }

    // The measured background size, or customSize_ while no background has been measured.
    Size getVirtualRendererSize() const override;

protected:
    // Runs the Widget handling first, while the old state still holds, then toggles.
    void releaseUpEvent() override;

private:
    std::string background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    Size backgroundSize_;
    bool hasBackgroundSize_ = false;
    bool selected_ = false;
    // May be empty; a tap then toggles the box without a report.
    ccCheckBoxCallback callback_;
};

}  // namespace eng::ui
