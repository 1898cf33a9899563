#pragma once
// The screen fixture with a controller of no tutorial; tutorial tables are written into the file
// overlay per test.
#include <string>
#include <vector>

#include "Journal/GuidanceController.h"
#include "Journal/GuidanceLayer.h"
#include "eng/ui/Button.h"
#include "support/ScreenFixture.h"

namespace guidetest {

inline constexpr const char* kHeader =
    "steps,guidance_event,target_node_name,end_node_name,need_move_stencil,delay_time,desc_id,desc_layout,show_ani";
// Shipped strings, so the bubble has texts to show.
inline constexpr int kTextId = 9105001;

class GuidanceTest : public testsupport::ScreenTest {
protected:
    static GuidanceController* controller() { return GuidanceController::getInstance(); }
    static GuidanceLayer* overlay() { return controller()->getGuidanceLayer(); }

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
    static bool storedDone(const std::string& file) { return controller()->isGuidanceEnd(file); }
};

}  // namespace guidetest
