#include "Courtyard/ExplorationLayer.h"

#include "eng/Log.h"

void ExplorationLayer::show() { eng::log("courtyard: the go-out popup is not in this build"); }
