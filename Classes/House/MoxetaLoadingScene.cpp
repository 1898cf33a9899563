/*
 * Shows a loading screen whose bar fills over a fixed time and then hands over to a callback.
 * Creation loads the layout and wraps the layer in a scene; entering it reads the cat's skeleton
 * data ahead, picks a tip and starts the bar. Each frame the cat is moved along with the bar's
 * percentage. A layout without a bar leads straight to the callback.
 */
#include "House/MoxetaLoadingScene.h"

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "BroloFramework/Utils/LoadingBarProgressTo.h"
#include "BroloFramework/Utils/ViewFinder.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/spine/Atlas.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace {
constexpr const char* kBarName = "bar";
constexpr const char* kCatName = "cat";
constexpr const char* kTipName = "txt_tips";
constexpr const char* kLoopAnimation = "standby";
}  // namespace

// Returns null when init fails, which happens when the layout can't be loaded, so callers have to
// check the result.
eng::Scene* MoxetaLoadingScene::create(const Callback& callback) {
    MoxetaLoadingScene* layer = eng::createWith<MoxetaLoadingScene>(
        [&](MoxetaLoadingScene& self) { return self.init(callback); });
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool MoxetaLoadingScene::init(const Callback& callback) {
    if (!Layer::init()) return false;
    callback_ = callback;
    root_ = eng::ui::loadLayout(kLayoutFile);
    if (!root_) return false;
    root_->setContentSize(broloFramework::SCREEN_SIZE);
    eng::ui::doLayout(root_);
    addChild(root_);
    if (eng::ui::Timeline* timeline = eng::ui::loadTimeline(kLayoutFile)) {
        root_->runAction(timeline);
        timeline->play(kLoopAnimation, true);
    }
    // Read after doLayout, so it is the cat's final place; update measures from it.
    if (eng::Node* cat = broloFramework::findViewByName<eng::Node*>(root_, kCatName)) catStartX_ = cat->getPositionX();
    return true;
}

void MoxetaLoadingScene::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
    GameUtils::getCatSpineData();
    // Only the data is read ahead here; the fresh atlas that came with it has no cat node to own it.
    if (GameUtils::catSpineAtlas) {
        GameUtils::catSpineAtlas->release();
        GameUtils::catSpineAtlas = nullptr;
    }
    randomTips();
    onAcceptPrivacy();
}

// The draw starts at 1, so kFirstTipId itself is not used as a tip. The id is drawn before the
// check so that the log can name it.
void MoxetaLoadingScene::randomTips() {
    auto* tip = broloFramework::findViewByName<eng::ui::Text*>(root_, kTipName);
    const int id = kFirstTipId + GameUtils::randomI(1, kTipCount);
    if (!tip) {
        eng::log("%s: no text %s for the tip %d", kLayoutFile, kTipName, id);
        return;
    }
    tip->setString(SingleTon<broloFramework::Localization>::getInstance()->getString(id));
}

// Fills the bar from 0 to 100 in kFillSeconds. The percentage follows the clock, not any work
// being done.
void MoxetaLoadingScene::onAcceptPrivacy() {
    auto* bar = broloFramework::findViewByName<eng::ui::LoadingBar*>(root_, kBarName);
    if (!bar) {
        // Without a bar there is nothing to wait for.
        eng::log("%s: no loading bar %s", kLayoutFile, kBarName);
        // Run as an action rather than called directly, so the callback comes after onEnter has
        // returned and not in the middle of it.
        runAction(eng::CallFunc::create([this]() {
            if (Callback done = std::move(callback_)) done();
        }));
        return;
    }
    bar->setPercent(0);
    bar->runAction(eng::Sequence::create(LoadingBarProgressTo::create(kFillSeconds, 100), eng::CallFunc::create([this]() {
        // Emptied before the call, so the hand-over runs once even if it re-enters.
        Callback done = std::move(callback_);
        callback_ = nullptr;
        if (done) done();
    })));
}

// Places the cat by the filled part of the bar: starting at 100 with a bar 400 wide, it stands at
// 200 when the bar is at 25 percent.
void MoxetaLoadingScene::update(float) {
    auto* bar = broloFramework::findViewByName<eng::ui::LoadingBar*>(root_, kBarName);
    auto* cat = broloFramework::findViewByName<eng::Node*>(root_, kCatName);
    if (!bar || !cat) return;
    cat->setPositionX(catStartX_ + bar->getContentSize().width * bar->getPercent() / 100);
}
