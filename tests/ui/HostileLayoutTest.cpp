// Layout documents with numbers no type can hold: the key or line is skipped with a log line and the rest
// of the document loads; a timeline never does unbounded work in one step.
#include <gtest/gtest.h>

#include <chrono>

#include "UiTestSupport.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Slider.h"

namespace {

class HostileLayoutTest : public uitest::SceneTest {
protected:
    eng::RefPtr<eng::Node> load(const std::string& text) {
        eng::FileUtils::getInstance()->addOverlayFile("hostile.csb", text);
        eng::clearLog();
        return eng::ui::loadLayout("hostile.csb");
    }
};

TEST_F(HostileLayoutTest, NumbersOutOfRangeSkipTheirKey) {
    struct Case { const char* what; const char* line; };
    const Case kCases[] = {
        {"tag", "  Node n tag=1e20"},
        {"z", "  Node n z=-1e20"},
        {"slider percent", "  Slider n percent=5555555555"},
        {"atlas cells", "  TextAtlas n atlas=digits.png,1e20,8,0"},
    };
    for (const auto& c : kCases) {
        auto root = load(std::string("#layout 1\nNode root\n") + c.line + "\n");
        ASSERT_TRUE(root) << c.what;
        eng::Node* n = root->getChildByName("n");
        ASSERT_NE(n, nullptr) << c.what;
        EXPECT_EQ(n->getTag(), -1) << c.what;
        EXPECT_EQ(n->getLocalZOrder(), 0) << c.what;
        EXPECT_TRUE(eng::logContains("hostile.csb:3")) << c.what;
    }
}

TEST_F(HostileLayoutTest, TimelineLinesOutOfRangeAreSkippedAndStepsStayBounded) {
    auto root = load("#layout 1\nNode root\ntimeline fps=1e12\n  anim a 0 10\n  event 5555555555 far\n"
                     "  anim b 0 4294967296\n");
    ASSERT_TRUE(root);
    EXPECT_TRUE(eng::logContains("hostile.csb:3: timeline: skipped"));
    EXPECT_TRUE(eng::logContains("hostile.csb:5: event needs"));
    EXPECT_TRUE(eng::logContains("hostile.csb:6: anim needs"));
    eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::loadTimeline("hostile.csb"));
    ASSERT_TRUE(timeline);
    EXPECT_FLOAT_EQ(timeline->getFps(), 60);

    // A frame near the top of int, played at any speed, costs a bounded step.
    eng::FileUtils::getInstance()->addOverlayFile("long.csb",
                                                  "#layout 1\nNode root\ntimeline fps=1000\n  anim all 0 2000000000\n");
    eng::RefPtr<eng::Node> longRoot(eng::ui::loadLayout("long.csb"));
    eng::RefPtr<eng::ui::Timeline> longTimeline(eng::ui::loadTimeline("long.csb"));
    ASSERT_TRUE(longRoot && longTimeline);
    scene()->addChild(longRoot.get());
    longRoot->runAction(longTimeline.get());
    int events = 0;
    longTimeline->setFrameEventCallFunc([&](int, const std::string&) { ++events; });
    longTimeline->play("all", true);
    longTimeline->setTimeSpeed(1e30f);
    const auto start = std::chrono::steady_clock::now();
    longTimeline->step(1000.0f);
    longTimeline->step(1e30f);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    EXPECT_GT(longTimeline->getCurrentFrame(), 0);
}

}  // namespace
