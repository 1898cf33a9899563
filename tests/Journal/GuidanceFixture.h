#pragma once
// A 640 x 960 running scene with the shipped tutorial layouts and strings, and a controller with
// no tutorial; tutorial tables are written into the file overlay per test.
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Journal/GuidanceController.h"
#include "Journal/GuidanceLayer.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/Button.h"
#include "support/EngineFixture.h"

namespace guidetest {

inline constexpr const char* kHeader =
    "steps,guidance_event,target_node_name,end_node_name,need_move_stencil,delay_time,desc_id,desc_layout,show_ani";
// Shipped strings, so the bubble has texts to show.
inline constexpr int kTextId = 9105001;

class GuidanceTest : public testsupport::EngineTest {
protected:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 960;

    void SetUp() override {
        EngineTest::SetUp();
        testsupport::setUpView(eng::Size(kWidth, kHeight), eng::Size(kWidth, kHeight));
        broloFramework::SCREEN_SIZE = eng::Size(kWidth, kHeight);
        // First, as the string table's first use sets the search paths.
        broloFramework::Localization::getInstance()->loadResouce();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::Director::getInstance()->tick();
    }

    static GuidanceController* controller() { return GuidanceController::getInstance(); }
    static GuidanceLayer* overlay() { return controller()->getGuidanceLayer(); }
    static eng::Scene* scene() { return eng::Director::getInstance()->getRunningScene(); }
    static void run(double seconds) { eng::Director::getInstance()->runFor(seconds); }

    // Rows without the header; each row ends with the table's line end.
    static void addTable(const std::string& path, const std::vector<std::string>& rows) {
        std::string text = std::string(kHeader) + "\r\n";
        for (const std::string& row : rows) text += row + "\r\n";
        eng::FileUtils::getInstance()->addOverlayFile(path, text);
    }
    // A plain node whose lower-left corner sits at rect's origin in the parent.
    static eng::Node* addNode(const std::string& name, const eng::Rect& rect, eng::Node* parent = nullptr) {
        eng::Node* node = eng::Node::create();
        node->setName(name);
        node->setContentSize(rect.size);
        node->setPosition(rect.origin);
        (parent ? parent : scene())->addChild(node);
        return node;
    }
    static eng::ui::Button* addButton(const std::string& name, const eng::Rect& rect) {
        eng::ui::Button* button = eng::ui::Button::create();
        button->setName(name);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(rect.size);
        button->setAnchorPoint(eng::Vec2::ZERO);
        button->setPosition(rect.origin);
        button->setTouchEnabled(true);
        scene()->addChild(button);
        return button;
    }
    // A blank picture of that size in the file overlay.
    static void addImage(const std::string& path, int width, int height) {
        std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 0);
        std::string png;
        ASSERT_TRUE(eng::Image::encodePng(pixels.data(), width, height, false, png));
        eng::FileUtils::getInstance()->addOverlayFile(path, png);
    }
    static bool storedDone(const std::string& file) { return controller()->isGuidanceEnd(file); }
};

}  // namespace guidetest
