#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "eng/FileUtils.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LayoutParameter.h"
#include "eng/ui/Widget.h"

namespace {

using eng::Size;
using eng::Vec2;

// Every rule once, on a root sized like the visible screen of a 640-wide design.
constexpr const char* kRules = R"(#layout 1
Layer root size=640,960
  Sprite centre pct=0.5,0.5
  Panel top_bar size=100,80 stretch=width margin=10,0,30,0 align=top
  Panel half psize=0.5,0.25 pct=0.5,0.5
  Button close size=80,80 align=right,top margin=0,20,20,0
  Button back size=80,80 align=left,bottom margin=16,0,0,24
  Panel fill stretch=both margin=5,10,15,20
    Button inner size=40,40 pct=1,0
  Panel mid size=200,100 anchor=0.5,0.5 align=center
)";

class LayoutPassTest : public testsupport::EngineTest {};

TEST_F(LayoutPassTest, RulesFollowTheScreenHeight) {
    struct Expect {
        const char* node;
        Vec2 position;
        Size size;
    };
    struct Case {
        float height;
        std::vector<Expect> expect;
    };
    const Case kCases[] = {
        {960,
         {{"centre", {320, 480}, {0, 0}},
          {"top_bar", {10, 880}, {600, 80}},
          {"half", {320, 480}, {320, 240}},
          {"close", {580, 900}, {80, 80}},
          {"back", {56, 64}, {80, 80}},
          {"fill", {5, 20}, {620, 930}},
          {"inner", {620, 0}, {40, 40}},
          {"mid", {320, 480}, {200, 100}}}},
        {1136,
         {{"centre", {320, 568}, {0, 0}},
          {"top_bar", {10, 1056}, {600, 80}},
          {"half", {320, 568}, {320, 284}},
          {"close", {580, 1076}, {80, 80}},
          {"back", {56, 64}, {80, 80}},
          {"fill", {5, 20}, {620, 1106}},
          {"inner", {620, 0}, {40, 40}},
          {"mid", {320, 568}, {200, 100}}}},
    };
    eng::FileUtils::getInstance()->addOverlayFile("rules.csb", kRules);
    for (const Case& c : kCases) {
        eng::RefPtr<eng::Node> root(eng::ui::loadLayout("rules.csb"));
        ASSERT_TRUE(root);
        root->setContentSize(Size(640, c.height));
        eng::ui::doLayout(root.get());
        for (const Expect& e : c.expect) {
            eng::Node* node = root->findByName(e.node);
            ASSERT_NE(node, nullptr) << e.node;
            EXPECT_TRUE(node->getPosition().equals(e.position)) << c.height << " " << e.node << " at "
                                                                << node->getPositionX() << "," << node->getPositionY();
            EXPECT_TRUE(node->getContentSize().equals(e.size)) << c.height << " " << e.node;
        }
    }
}

TEST_F(LayoutPassTest, WidgetMarginsAreTheLayoutParameter) {
    eng::RefPtr<eng::ui::Widget> w(eng::ui::Widget::create());
    w->getLayoutParameter()->setMargin(eng::ui::Margin(1, 2, 3, 4));
    EXPECT_EQ(eng::ui::LayoutParameter::find(w.get())->getMargin(), eng::ui::Margin(1, 2, 3, 4));
    // Margins alone move nothing.
    w->setPosition(7, 8);
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    parent->addChild(w.get());
    eng::ui::doLayout(parent.get());
    EXPECT_EQ(w->getPosition(), Vec2(7, 8));
}

}  // namespace
