/*
 * Creates a plain room layer, initialised through the inherited layout-file loader.
 */
#include "House/GameBaseLayer.h"

GameBaseLayer* GameBaseLayer::create() { return eng::createWithInit<GameBaseLayer>(); }

bool GameBaseLayer::init() { return initWithCSBFile(""); }
