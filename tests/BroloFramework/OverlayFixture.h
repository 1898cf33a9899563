#pragma once
// The screen fixture with the sounds on, and a fresh scene on demand for the overlays that follow
// the running scene.
#include "eng/Director.h"
#include "eng/Scene.h"
#include "support/ScreenFixture.h"

namespace overlaytest {

class OverlayTest : public testsupport::ScreenTest {
protected:
    OverlayTest() { options.soundOn = true; }

    // A new empty scene in place of the running one, one frame on.
    static eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        director()->replaceScene(scene);
        director()->tick();
        return scene;
    }
};

}  // namespace overlaytest
