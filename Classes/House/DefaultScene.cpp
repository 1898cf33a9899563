/*
 * Puts a logo that fades in over white into a scene of its own, and a timer started in the same
 * init calls the delegate once.
 */
#include "House/DefaultScene.h"

#include "BroloFramework/ScreenGlobals.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"

eng::Scene* DefaultScene::sceneWithDelegate(const Delegate& delegate) {
    eng::Scene* scene = eng::Scene::create();
    if (DefaultScene* layer = createWithDelegate(delegate)) scene->addChild(layer);
    return scene;
}

DefaultScene* DefaultScene::createWithDelegate(const Delegate& delegate) {
    return eng::createWith<DefaultScene>([&](DefaultScene& layer) { return layer.initWithDelegate(delegate); });
}

bool DefaultScene::initWithDelegate(const Delegate& delegate) {
    if (!Layer::init()) return false;
    setDelegate(delegate);
    const eng::Size visible = broloFramework::SCREEN_SIZE;
    const eng::Vec2 centre(visible.width / 2, visible.height / 2);
    eng::LayerColor* white = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), visible.width, visible.height);
    // A colour layer ignores its anchor by default, so without this the centre position would be
    // taken for its lower left corner.
    white->setIgnoreAnchorPointForPosition(false);
    white->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    white->setPosition(centre);
    addChild(white);

    if (eng::Sprite* logo = eng::Sprite::create(kLogoImage)) {
        logo->setPosition(centre);
        logo->setOpacity(0);
        logo->runAction(eng::FadeIn::create(kFadeInSeconds));
        addChild(logo);
    }
    // Timed on the layer, not on the picture, so a missing logo never keeps the game on this screen.
    runAction(eng::Sequence::create(eng::DelayTime::create(kFadeInSeconds + kHoldSeconds), eng::CallFunc::create([this]() {
        // The delegate is read only when the time is up, so one set in the meantime is the one
        // called; an empty one is skipped.
        if (delegate_) delegate_();
    })));
    return true;
}

DefaultScene::~DefaultScene() {
    // The logo has to go first, or its texture would still count as in use and stay in the cache.
    removeAllChildren();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}
