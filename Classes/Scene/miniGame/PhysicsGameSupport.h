#pragma once
// What the cake-tower and fruit scenes share beyond the frame: their building, their one-finger touch
// listener, the answers to the frame's popups and the praise effect played once.
#include <functional>
#include <string>

#include "Scene/miniGame/MiniGameBase.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/Scene.h"

namespace physicsgame {

// A new scene holding a new game; null (and a log line) when the game cannot be built.
template <class Game>
eng::Scene* sceneWith(const char* name) {
    Game* game = Game::create();
    if (!game) {
        eng::log("%s: the game could not be built; no scene", name);
        return nullptr;
    }
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(game);
    return scene;
}

// The game's four touch handlers on one swallowing listener with the game's scene-graph priority.
template <class Game>
eng::EventListenerTouchOneByOne* listenForTouches(Game* game) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [game](eng::Touch* t, eng::Event* e) { return game->touchBegan(t, e); };
    listener->onTouchMoved = [game](eng::Touch* t, eng::Event* e) { game->touchMoved(t, e); };
    listener->onTouchEnded = [game](eng::Touch* t, eng::Event* e) { game->touchEnded(t, e); };
    listener->onTouchCancelled = [game](eng::Touch* t, eng::Event* e) { game->touchcancel(t, e); };
    eng::Node::getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
    return listener;
}

// Resume runs the game's own resume; restart replaces the running scene with a new game; leave pops it.
void answerPopup(MiniGameBaseEventType event, const std::function<void()>& resume, eng::Scene* (*createScene)());

// "hint.csb" played once at the position on the parent and removed at its end, the child of that name
// hidden; null when the layout or its timeline does not load.
eng::Node* showHintOnce(eng::Node* parent, const eng::Vec2& position, int z, const std::string& hidden);

}  // namespace physicsgame
