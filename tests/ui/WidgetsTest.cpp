/*
 * Checks how text, image and input widgets derive their size or value from what they are given.
 * The widget cases run on a shared scene fixture and drive each widget through its setters, then
 * read the result back through its getters. Edit box input also flows out through a delegate that
 * records each callback. The UTF-8 helpers are tested without the fixture, and the edit box test
 * relies on them to measure its own text.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "eng/Scale9Sprite.h"
#include "eng/TouchInput.h"
#include "eng/ui/Button.h"
#include "eng/ui/EditBox.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Utf8.h"

namespace {

using eng::Size;
using namespace eng::ui;

class WidgetsTest : public uitest::SceneTest {};

TEST_F(WidgetsTest, TextAndAtlasSizes) {
    struct Case {
        const char* text;
        float fontSize;
        Size size;
    };
    // Expected width is 0.6 of the font size per code point of the longest line, and height is the
    // font size per line. In the last row the second line wins with 4 code points: 0.6 * 10 * 4 =
    // 24 wide, 2 * 10 = 20 high.
    const Case kCases[] = {
        {"", 20, {0, 0}},
        {"Hint", 32, {0.6f * 32 * 4, 32}},
        {"小猫咪", 20, {36, 20}},
        {"ab\n小猫咪猫", 10, {24, 20}},
    };
    for (const Case& c : kCases) {
        Text* text = Text::create(c.text, "ui_public/cuyuanjianti.ttf", c.fontSize);
        EXPECT_TRUE(text->getContentSize().equals(c.size)) << c.text;
    }
    Text* area = Text::create("long long text", "", 20);
    // A fixed area overrides measuring, so the longer string set afterwards must leave 50 x 30
    // intact.
    area->setTextAreaSize(Size(50, 30));
    area->setString("even longer text");
    EXPECT_EQ(area->getContentSize(), Size(50, 30));

    // The "/" inside the string takes a full cell like a digit, giving 4 * 82 = 328.
    TextAtlas* atlas = TextAtlas::create("1/20", "ui_public/num.png", 82, 96, "/");
    EXPECT_EQ(atlas->getContentSize(), Size(4 * 82, 96));
    atlas->setString("123456");
    EXPECT_EQ(atlas->getContentSize(), Size(6 * 82, 96));
}

TEST_F(WidgetsTest, LoadingBarClampsItsPercent) {
    LoadingBar* bar = LoadingBar::create();
    // Only the first element spells out std::pair; the list's element type is deduced from it.
    for (auto [in, out] : {std::pair{-5.0f, 0.0f}, {42.5f, 42.5f}, {100.0f, 100.0f}, {180.0f, 100.0f}}) {
        bar->setPercent(in);
        EXPECT_FLOAT_EQ(bar->getPercent(), out) << in;
    }
}

TEST_F(WidgetsTest, ButtonSizeFollowsTheImageUntilAdaptationIsOff) {
    Button* button = Button::create();
    button->setContentSize(Size(10, 10));
    // Without a readable image the set size stands in for the image.
    EXPECT_EQ(button->getContentSize(), Size(10, 10));
    // With adaptation off, a later texture load must not replace the explicit size.
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(200, 500));
    button->loadTextureNormal("missing.png");
    EXPECT_EQ(button->getContentSize(), Size(200, 500));
}

struct Recorder : EditBoxDelegate {
    std::vector<std::string> changes;
    int returns = 0;
    void editBoxTextChanged(EditBox*, const std::string& text) override { changes.push_back(text); }
    void editBoxReturn(EditBox*) override { ++returns; }
};

TEST_F(WidgetsTest, EditBoxCutsTypedTextAtTheMaxInCodePoints) {
    EditBox* box = EditBox::create(Size(400, 60), eng::Scale9Sprite::create());
    box->setMaxLength(50);
    box->setFontSize(28);
    Recorder recorder;
    box->setDelegate(&recorder);

    // 60 code points mixing 3-byte CJK and ASCII.
    std::string typed;
    for (int i = 0; i < 20; ++i) typed += "a1猫";
    ASSERT_EQ(utf8Length(typed), 60u);
    box->typeText(typed);
    EXPECT_EQ(utf8Length(box->getText()), 50u);
    // 16 rounds of "a1猫" (5 bytes each) and one more "a1".
    EXPECT_EQ(box->getText(), typed.substr(0, 82));
    // One typeText call yields one change report, however many code points it carries.
    ASSERT_EQ(recorder.changes.size(), 1u);

    // Full: more typing changes nothing and reports nothing.
    box->typeText("x");
    EXPECT_EQ(recorder.changes.size(), 1u);
    box->pressReturn();
    EXPECT_EQ(recorder.returns, 1);
}

TEST(Utf8Test, CutsNeverSplitASequence) {
    struct Case {
        std::string text;
        size_t max;
        std::string cut;
        size_t length;
    };
    // Lengths count the whole text regardless of max, so a max of 0 cuts "猫" to nothing while its
    // length stays 1. 0xFF can't begin a UTF-8 sequence and counts alone.
    const Case kCases[] = {
        {"abc", 2, "ab", 3},
        {"猫猫", 1, "猫", 2},
        {"a猫b", 2, "a猫", 3},
        {"😺x", 1, "😺", 2},
        {"\xE7\x8C", 1, "\xE7", 2},        // a truncated sequence: each stray byte is one
        {"\xFFz", 1, "\xFF", 2},
        {"猫", 0, "", 1},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(utf8Prefix(c.text, c.max), c.cut) << c.text;
        EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
    }
}

}  // namespace
