// Stands in for the game's application until the game library registers its own.
#include <algorithm>

#include "Runner.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/GLView.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"

namespace host {
namespace {

// A minimal application: one scene with one coloured button that logs its presses. It gives the
// runner a view, a running scene and a named node to act on.
class PlaceholderApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        // A view that is already set is kept, along with its frame size.
        if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("placeholderGL"));
        director->setAnimationInterval(1.0 / 60);
        eng::GLView* view = director->getOpenGLView();
        const eng::Size frame = view->getFrameSize();
        // The smaller ratio makes the design area at least 640 by 960 with the frame's own
        // proportions, so NO_BORDER has nothing to crop. A 1080x1920 frame gives min(1.6875, 2) =
        // 1.6875 and a design of 640 by about 1138.
        const float scale = std::min(frame.width / 640, frame.height / 960);
        view->setDesignResolutionSize(frame.width / scale, frame.height / scale, eng::ResolutionPolicy::NO_BORDER);

        eng::Scene* scene = eng::Scene::create();
        scene->setName("placeholder");
        eng::LayerColor* button = eng::LayerColor::create(eng::Color4B(200, 120, 40, 255), 200, 80);
        button->setName("btn_start");
        button->setPosition(220, 440);
        scene->addChild(button);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [button](eng::Touch* touch, eng::Event*) {
            // The touch is moved into the button's own space, where its box starts at zero, so the
            // test holds wherever the button is placed.
            const eng::Vec2 p = button->convertToNodeSpace(touch->getLocation());
            return eng::Rect(eng::Vec2::ZERO, button->getContentSize()).containsPoint(p);
        };
        // Does not test the point again, so a touch that began on the button counts as a press
        // even if it ends outside.
        listener->onTouchEnded = [](eng::Touch*, eng::Event*) { eng::log("placeholder: %s pressed", "btn_start"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
        director->runWithScene(scene);
        eng::log("placeholder: launched with a %.0f x %.0f frame", frame.width, frame.height);
        return true;
    }
    void applicationDidEnterBackground() override { eng::log("placeholder: %s", "background"); }
    void applicationWillEnterForeground() override { eng::log("placeholder: %s", "foreground"); }
};

}  // namespace

void registerPlaceholderApplication() {
    // Only installs the factory. The application is built when the factory is called, so
    // registering makes no view or scene.
    plat::setApplicationFactory([] { return new PlaceholderApplication(); });
}

}  // namespace host
