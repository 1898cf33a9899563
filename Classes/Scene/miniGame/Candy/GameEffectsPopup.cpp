/*
 * Puts a short praise over the running scene. show decides whether the count earns one, and init
 * picks the picture and plays it, after which the layer removes itself, so callers need not close
 * it.
 */
#include "Scene/miniGame/Candy/GameEffectsPopup.h"

#include "BroloFramework/ScreenGlobals.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/ui/Timeline.h"

const char* const CSB_FILE = "effects.csb";

namespace {
constexpr int kWellDoneFrom = 10;
constexpr int kGreatJobFrom = 18;
}  // namespace

GameEffectsPopup* GameEffectsPopup::show(int comboCount) {
    // A count of 5 earns nothing; 6 is the first that does.
    if (comboCount <= kPraiseAbove) return nullptr;
    GameEffectsPopup* praise = eng::createWithInit<GameEffectsPopup>(comboCount);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!praise || !scene) return nullptr;
    scene->addChild(praise, kZOrder);
    return praise;
}

bool GameEffectsPopup::init(int comboCount) {
    if (!eng::Layer::init()) return false;
    rootNode = candy::loadSized(CSB_FILE, broloFramework::SCREEN_SIZE);
    if (!rootNode) return true;
    addChild(rootNode);
    eng::ui::Timeline* timeline = candy::attachTimeline(rootNode, CSB_FILE);
    // The higher limit is tested first: 6 to 9 show the combo picture, 10 to 17 "welldone_abs",
    // and 18 or more "greatjob_abs". A count of 12 fails the test for 18 and passes the one for
    // 10.
    const char* shown = comboCount >= kGreatJobFrom ? "greatjob_abs" : comboCount >= kWellDoneFrom ? "welldone_abs" : "combo_abs";
    for (const char* name : {"combo_abs", "welldone_abs", "greatjob_abs"})
        if (eng::Node* node = rootNode->findByName(name)) node->setVisible(std::string(name) == shown);
    // Without its animation the praise would stay for ever: it leaves on the next frame instead.
    if (!candy::playOnce(timeline, "in", [this]() { removeFromParent(); }))
        runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create()));
    return true;
}
