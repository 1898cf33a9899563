/*
 * Fills one popup layout with the reward it is given and leaves the buttons and the answer to its
 * base class. show() builds the popup and puts it on the running scene; init() loads the layout,
 * stores the values and lets updateUI() write them into the named nodes. The callback goes
 * straight to the base, and nothing here touches the purse.
 */
#include "Progression/GetTipNode.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace {
const char* const kLayout = "acquire.csb";
const char* const kPanelSound = "sounds/ui/hd_fx_sys_newrecord.mp3";
}  // namespace

void GetTipNode::show(std::string bigIcon, std::string smallIcon, std::string title, int count,
                      const Callback& callback) {
    if (GetTipNode* popup = create(bigIcon, smallIcon, title, count, callback)) popup->showOnRunningScene();
}

GetTipNode* GetTipNode::create(const std::string& bigIcon, const std::string& smallIcon, const std::string& title,
                               int count, const Callback& callback) {
    return eng::createWith<GetTipNode>(
        [&](GetTipNode& popup) { return popup.init(bigIcon, smallIcon, title, count, callback); });
}

bool GetTipNode::init(const std::string& bigIcon, const std::string& smallIcon, const std::string& title, int count,
                      const Callback& callback) {
    if (!initWithLayout(kLayout, callback)) return false;
    bigIcon_ = bigIcon;
    smallIcon_ = smallIcon;
    title_ = title;
    count_ = count;
    // Needs both the loaded root and the four fields set above, since it takes no arguments.
    updateUI();
    return true;
}

void GetTipNode::updateUI() {
    auto* big = findViewByName<eng::Sprite*>(root_, "award_coin_2");
    auto* icon = findViewByName<eng::Sprite*>(root_, "coin_icon");
    auto* number = findViewByName<eng::ui::TextAtlas*>(root_, "number_c");
    auto* title = findViewByName<eng::ui::Text*>(root_, "icon_title");
    // An empty path leaves the picture that the layout came with; each node may also be missing
    // from the layout.
    if (big && !bigIcon_.empty()) big->setTexture(bigIcon_);
    if (icon && !smallIcon_.empty()) icon->setTexture(smallIcon_);
    if (number) number->setString("/" + std::to_string(count_));
    if (title) {
        title->setString(title_);
        title->setVisible(!title_.empty());
    }
    // Title and count exclude each other: with a title the icon and number hide, without one a
    // count of 25 shows as "/25" beside the icon.
    if (icon) icon->setVisible(title_.empty());
    if (number) number->setVisible(title_.empty());
}

void GetTipNode::onEnterTransitionDidFinish() {
    RewardTipPopup::onEnterTransitionDidFinish();
    playEntry();
}

void GetTipNode::onPanelTouched() { ZBAudioUtil::getInstance()->playEffect(kPanelSound); }
