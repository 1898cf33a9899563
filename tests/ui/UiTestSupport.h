#pragma once
// A running scene for widget tests, and a recorder of widget touch events.
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/ui/Widget.h"
#include "support/EngineFixture.h"

namespace uitest {

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView(eng::Size(640, 960), eng::Size(640, 960));
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->tick();
    }
    eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    void tick(int frames = 1, float dt = 1.0f / 60) { eng::Director::getInstance()->runFrames(frames, dt); }

    // Records "<name>:<type>" for touch events and "<name>:click" for clicks.
    void record(eng::ui::Widget* widget) {
        const std::string name = widget->getName();
        widget->addTouchEventListener([this, name](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            events.push_back(name + ":" + std::to_string(static_cast<int>(type)));
        });
        widget->addClickEventListener([this, name](eng::Ref*) { events.push_back(name + ":click"); });
    }

    std::vector<std::string> events;
};

}  // namespace uitest
