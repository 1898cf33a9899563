#pragma once
// The base of the screens and popups: one layout document sized to the visible screen in the UI
// band, its timeline attached, and every button and check box in it reporting to the two handlers.
#include <functional>
#include <string>

#include "BroloFramework/LayerBase/View/BFLayer.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Widget.h"

namespace eng {
class ComAudio;
class Sprite;
namespace ui {
struct LayoutDocument;
class Timeline;
}  // namespace ui
}  // namespace eng

class StudioLayer : public BFLayer {
public:
    using TouchType = eng::ui::Widget::TouchEventType;
    using CheckBoxType = eng::ui::CheckBox::EventType;
    using ClickCallback = eng::ui::Widget::ccWidgetTouchCallback;
    using CheckBoxCallback = eng::ui::CheckBox::ccCheckBoxCallback;

    StudioLayer() = default;
    ~StudioLayer() override;

    static StudioLayer* createWithCSB(const std::string& file);
    // The older JSON layouts: added as they are, without sizing, wiring or timeline.
    static StudioLayer* create(const std::string& file);
    bool initWithFile(const std::string& file);

    // True also when the document cannot be loaded: the screen is then empty, and lookups give null.
    bool initWithCSBFile(const std::string& file);
    // The same from a document read earlier, so the frame that opens the screen only builds its tree.
    bool initWithDocument(const eng::ui::LayoutDocument& document);

    eng::Node* getRootNode() const { return root_; }
    eng::ui::Timeline* getTimeline() const { return timeline_; }
    eng::Sprite* getBackground() const { return background_; }
    // The first call makes the full-screen background; later calls swap its image.
    void setBackground(const std::string& imagePath);

    // Buttons at any depth below (and including) the node; an empty callback means onClick.
    void setClickForBtns(eng::Node* node, const ClickCallback& callback);
    void setClickForCheckBoxs(eng::Node* node, const CheckBoxCallback& callback);
    // Only the node's direct children that are buttons.
    void setBtnClickCall(eng::Node* node, const ClickCallback& callback);
    void setMusicClick(const std::string& name);
    void setMusicClick(const std::string& name, const std::string& secondName);

    // When set, these take the place of onButtonClick and onCheckBoxClick.
    void setClickCallback(const ClickCallback& callback) { clickCallback_ = callback; }
    void setCheckBoxCallback(const CheckBoxCallback& callback) { checkBoxCallback_ = callback; }

    template <class T>
    T findViewByName(eng::Node* parent, const std::string& name, const ClickCallback& callback = nullptr) const {
        return broloFramework::findViewByName<T>(parent, name, callback);
    }

    void onEnter() override;
    void onExit() override;

    virtual void onClick(eng::Ref* sender, TouchType type);
    virtual void onCBClick(eng::Ref* sender, CheckBoxType type);
    virtual void onButtonClick(eng::Ref* sender, TouchType type);
    virtual void onCheckBoxClick(eng::Ref* sender, CheckBoxType type);

    // The audio component a layout names for a widget ("<name>_Audio" below it); null when none.
    static eng::ComAudio* playEffectByNode(eng::Node* node);

protected:
    static constexpr int kRootZ = 100;
    static constexpr int kRootTag = 0;

    ClickCallback clickCallback_;
    CheckBoxCallback checkBoxCallback_;
    eng::Node* root_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::ui::Timeline* timeline_ = nullptr;

private:
    // Sizes, wires and shows root_, then attaches the timeline made after it.
    void showRoot(const std::function<eng::ui::Timeline*()>& makeTimeline);

    // Keeps timeline_ valid after the root's actions stop, as they do each time the screen leaves the stage.
    eng::RefPtr<eng::Ref> keepTimeline_;
};
