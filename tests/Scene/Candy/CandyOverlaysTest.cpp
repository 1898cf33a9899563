// The guide shown once per install, its pages and arrows, and the praise by combo count.
#include <gtest/gtest.h>

#include "CandyFixture.h"
#include "Scene/miniGame/Candy/GameEffectsPopup.h"
#include "Scene/miniGame/Candy/GuidePopup.h"
#include "eng/ui/PageView.h"
#include "eng/ui/TapHarness.h"

namespace candytest {
namespace {

// Puts the guide and the praise popups on the running scene, finds their nodes by name, taps named
// buttons and moves the director's clock by hand, so that page turns and closings fall at known
// times. The fixture's SetUp stores the guide as not wanted, so a guide test must set the key back
// to true before it calls show. The praise popup needs no stored state: its combo count alone
// decides what shows.
class CandyOverlaysTest : public CandyTest {
protected:
    static eng::ui::PageView* pages() {
        return dynamic_cast<eng::ui::PageView*>(eng::test::findInRunningScene("PageView"));
    }
    static bool shown(const char* name) {
        eng::Node* node = eng::test::findInRunningScene(name);
        return node && node->isVisible();
    }
    // Looks at the direct children of the scene only, which is where show puts a guide.
    static int guides() {
        int n = 0;
        for (eng::Node* child : scene()->getChildren()) n += dynamic_cast<GuidePopup*>(child) ? 1 : 0;
        return n;
    }
};

TEST_F(CandyOverlaysTest, TheGuideShowsOnTheFirstEntryOnlyAndIsMarkedShownBeforeItIsBuilt) {
    eng::UserDefault::getInstance()->setBoolForKey(GuidePopup::kShowGuideKey, true);
    breakLayout("eliminate_guide.csb");
    GuidePopup::show();
    // The default given here is true, so a false can only come from a value that show itself
    // stored.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey(GuidePopup::kShowGuideKey, true));
    EXPECT_EQ(guides(), 1) << "an empty guide when its layout is missing";
    GuidePopup::show();
    EXPECT_EQ(guides(), 1);
}

TEST_F(CandyOverlaysTest, TheGuideTurnsItsPagesByItselfAndTheArrowsStopAtTheEnds) {
    eng::UserDefault::getInstance()->setBoolForKey(GuidePopup::kShowGuideKey, true);
    GuidePopup::show();
    director()->tick();
    ASSERT_NE(pages(), nullptr);
    ASSERT_EQ(pages()->getPageCount(), 4);
    // The tap's own result is left unchecked; what counts is that the page index is still 0 after
    // the tick.
    eng::test::tapNode("btn_left");  // hidden by the layout on page 1: nothing
    director()->tick();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 0);
    director()->runFor(3.1);  // page 1's "standby" ends and turns to page 2
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    EXPECT_TRUE(shown("btn_left"));
    director()->runFor(3.1);  // page 2's own animation turns it on
    EXPECT_EQ(pages()->getCurrentPageIndex(), 2);
    ASSERT_TRUE(eng::test::tapNode("btn_right"));
    director()->tick();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 3);
    EXPECT_FALSE(shown("btn_right"));
    director()->runFor(3.1);
    EXPECT_EQ(pages()->getCurrentPageIndex(), 3) << "the last page stays";
    ASSERT_TRUE(eng::test::tapNode("btn_left"));
    director()->tick();
    EXPECT_EQ(pages()->getCurrentPageIndex(), 2);
    // Throws away the sounds gathered so far, so that the exact comparison below sees only what
    // the two close taps caused.
    effects();
    ASSERT_TRUE(eng::test::tapNode("btn_close"));
    // No tick lies between the two taps: the button must still be found, yet only one close may be
    // heard.
    ASSERT_TRUE(eng::test::tapNode("btn_close"));
    director()->runFor(1);
    EXPECT_EQ(guides(), 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"res-normal/sounds/ui/close.mp3"}) << "one close, by its own path";
}

TEST_F(CandyOverlaysTest, PraiseComesAboveFiveInThreeBands) {
    struct Case {
        int combo;
        const char* shown;
    };
    // The pairs 5 and 6, 9 and 10, 17 and 18 sit on both sides of each band's edge.
    const Case cases[] = {{5, nullptr},          {6, "combo_abs"},     {9, "combo_abs"},   {10, "welldone_abs"},
                          {17, "welldone_abs"}, {18, "greatjob_abs"}, {40, "greatjob_abs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // The reference keeps the popup alive after it leaves its parent, so that getParent can
        // still be asked once the animation is over.
        eng::RefPtr<GameEffectsPopup> praise(GameEffectsPopup::show(c.combo));
        EXPECT_EQ(praise != nullptr, c.shown != nullptr);
        if (!praise) continue;
        for (const char* name : {"combo_abs", "welldone_abs", "greatjob_abs"})
            EXPECT_EQ(praise->findByName(name)->isVisible(), std::string(name) == c.shown) << name;
        director()->runFor(1);
        EXPECT_EQ(praise->getParent(), nullptr) << "gone after its one animation";
    }
}

}  // namespace
}  // namespace candytest
