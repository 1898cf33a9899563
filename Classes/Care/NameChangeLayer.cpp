/*
 * Builds the popup from its layout, swaps the layout's text field for an editable box and passes
 * the typed name on. show creates the popup, then sets the callback and the close button's
 * visibility, and puts it on the running scene. A confirm with text stores the name in
 * RoleAttributeManager, starts closing and then calls the callback; the close button leaves
 * without storing or reporting a name.
 */
#include "Care/NameChangeLayer.h"

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scale9Sprite.h"
#include "eng/TextureCache.h"
#include "eng/ui/Timeline.h"

namespace {

const char* const kLayout = "rename.csb";
const char* const kTextFieldName = "TextField_1";
const char* const kConfirmName = "btn_exchange";
const char* const kCloseName = "btn_close";
const char* const kPopSound = "sounds/ui/bt_pop.mp3";
constexpr int kInitialNameId = 13010114;
constexpr int kEditBoxZ = 800;
constexpr int kFontSize = 28;
// The box is a little taller than the field it replaces, so the letters' descenders fit.
constexpr float kExtraHeight = 5;

}  // namespace

void NameChangeLayer::show(const DismissCallback& callback, bool showClose) {
    NameChangeLayer* popup = create();
    if (!popup) return;
    // The setters come after create, because init is what finds the close button that
    // setCloseBtnVisiable changes.
    popup->setDismissCallback(callback);
    popup->setCloseBtnVisiable(showClose);
    popup->showOnRunningScene();
}

NameChangeLayer* NameChangeLayer::create() { return eng::createWithInit<NameChangeLayer>(); }

NameChangeLayer::~NameChangeLayer() {
    // The box has this popup as its delegate, so the link is cut before the popup's own parts are
    // destroyed.
    if (editBox_) editBox_->setDelegate(nullptr);
}

bool NameChangeLayer::init() {
    if (!initWithCSBFile(kLayout) || !root_) return false;
    closeButton_ = findViewByName<eng::ui::Widget*>(root_, kCloseName);
    updateUI();
    return true;
}

void NameChangeLayer::updateUI() {
    auto* field = findViewByName<eng::Node*>(root_, kTextFieldName);
    // Without the field init still succeeds, but editBox_ stays null and a confirm does nothing.
    if (!field || !field->getParent()) {
        eng::log("%s: no %s; the cat cannot be named here", kLayout, kTextFieldName);
        return;
    }
    field->setVisible(false);
    // A field 60 high gives a box 65 high, at the same width.
    const eng::Size size(field->getContentSize().width, field->getContentSize().height + kExtraHeight);
    editBox_ = eng::ui::EditBox::create(size, eng::Scale9Sprite::create());
    if (!editBox_) return;
    editBox_->setName(kEditBoxName);
    editBox_->setMaxLength(kMaxNameLength);
    editBox_->setFontSize(kFontSize);
    field->getParent()->addChild(editBox_, kEditBoxZ);
    editBox_->setPosition(field->getPosition());
    editBox_->setText(broloFramework::Localization::getInstance()->getString(kInitialNameId));
    editBox_->setDelegate(this);
}

void NameChangeLayer::setCloseBtnVisiable(bool visible) {
    if (closeButton_) closeButton_->setVisible(visible);
}

void NameChangeLayer::onEnter() {
    PopupLayer::onEnter();
    ZBAudioUtil::getInstance()->playEffect(kPopSound, false);
    if (timeline_) timeline_->play("in", false);
}

void NameChangeLayer::onExit() {
    ZBAudioUtil::getInstance()->saveAudioConfig();
    PopupLayer::onExit();
}

void NameChangeLayer::onButtonClick(eng::Ref* sender, TouchType type) {
    // Taps are dropped once the popup is closing, so a second confirm cannot store or report a
    // name again.
    if (type != TouchType::ENDED || isClosing()) return;
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == kCloseName) {
        close();
        return;
    }
    if (name != kConfirmName || !callback_ || !editBox_) return;
    const std::string text = editBox_->getText();
    if (text.empty()) return;
    // Stored before anyone hears of it, so a callback that reads the name sees the new one.
    RoleAttributeManager::getInstance()->setCatName(text);
    // Closing may release the last other reference to the popup: keep holds it until the method
    // returns, and the copied callback no longer depends on the member.
    eng::RefPtr<NameChangeLayer> keep(this);
    const DismissCallback callback = callback_;
    close();
    callback(text);
}

void NameChangeLayer::changeLanguage() {
    eng::Director::getInstance()->getTextureCache()->removeAllTextures();
    broloFramework::Localization* strings = broloFramework::Localization::getInstance();
    strings->clearSearchPath();
    strings->setSearchPaths({"/csbFile", "/content"});
}
