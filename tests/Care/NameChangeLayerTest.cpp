/*
 * Drives the name popup through its edit box and buttons, then checks the three places where an
 * outcome shows: the stored name, the names handed to the callback, and whether the popup is still
 * on stage. Each test opens the popup through the fixture, which collects the confirmed names, and
 * retypes the text if it needs another one. Leaving takes time because of the "out" animation, so
 * the tests run a second before they look at the stage. Sounds are collected until they are read,
 * which is why some tests empty them before the tap they check.
 */
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "CareFixture.h"
#include "Care/NameChangeLayer.h"
#include "eng/ui/TextField.h"
#include "support/StageQueries.h"

namespace {

// Must be the key under which the popup stores the name, or the checks would read an unrelated
// entry.
const char* const kNameKey = "KEY_CAT_NAME";

class NameChangeLayerTest : public caretest::CareTest {
protected:
    // A missing key reads as "", so it looks the same as an empty stored name.
    static std::string stored(const char* key) { return eng::UserDefault::getInstance()->getStringForKey(key, ""); }
    // Opens the popup; every confirmed name lands in `names_`.
    NameChangeLayer* open(bool withCallback, bool showClose = true) {
        // Stays an empty function unless a callback is wanted; that is how a test opens the popup
        // without a caller.
        NameChangeLayer::DismissCallback callback;
        if (withCallback) callback = [this](const std::string& name) { names_.push_back(name); };
        NameChangeLayer::show(callback, showClose);
        tick();
        auto shown = onStage<NameChangeLayer>();
        return shown.empty() ? nullptr : shown.back();
    }
    static void retype(NameChangeLayer* popup, const std::string& text) {
        // The box opens with the offered name in it, so it is emptied before the new text is
        // typed.
        testsupport::findOnStage<eng::ui::EditBox>(popup)->setText("");
        testsupport::findOnStage<eng::ui::EditBox>(popup)->typeText(text);
    }

    std::vector<std::string> names_;
};

TEST_F(NameChangeLayerTest, TheBoxTakesTheFieldsPlaceWithTheOfferedName) {
    NameChangeLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    auto* field = find<eng::ui::TextField*>("TextField_1");
    eng::ui::EditBox* box = testsupport::findOnStage<eng::ui::EditBox>(popup);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(box->getParent(), field->getParent());
    EXPECT_EQ(box->getLocalZOrder(), 800);
    EXPECT_EQ(box->getPosition(), field->getPosition());
    EXPECT_FLOAT_EQ(box->getContentSize().height, field->getContentSize().height + 5);
    EXPECT_EQ(box->getMaxLength(), 50);
    EXPECT_EQ(box->getText(), broloFramework::Localization::getInstance()->getString(13010114));
    EXPECT_EQ(popup->getLocalZOrder(), 2147483647);
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/bt_pop.mp3"});
}

TEST_F(NameChangeLayerTest, ConfirmStoresANonEmptyNameOnlyForACaller) {
    const std::string offered = broloFramework::Localization::getInstance()->getString(13010114);
    struct Case {
        const char* what;
        bool callback;
        bool retype;
        std::string typed;
        std::string expected;  // stored and handed back; empty: nothing happens
    };
    // Spaces count as a name and are not trimmed. 60 letters are cut to the box's limit of 50.
    // Empty text, or a popup without a caller, stores nothing.
    const Case kCases[] = {
        {"untouched", true, false, "", offered},
        {"typed", true, true, "Mimi", "Mimi"},
        {"spaces", true, true, "   ", "   "},
        {"fifty", true, true, std::string(50, 'a'), std::string(50, 'a')},
        {"too long", true, true, std::string(60, 'b'), std::string(50, 'b')},
        {"empty", true, true, "", ""},
        {"no caller", false, true, "Mimi", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Clears the name left by the case before, which could otherwise make this one pass or
        // fail wrongly.
        eng::UserDefault::getInstance()->setStringForKey(kNameKey, "");
        names_.clear();
        NameChangeLayer* popup = open(c.callback);
        ASSERT_NE(popup, nullptr);
        if (c.retype) retype(popup, c.typed);
        ASSERT_TRUE(tap("btn_exchange"));
        runFor(1);
        EXPECT_EQ(stored(kNameKey), c.expected);
        if (c.expected.empty()) {
            EXPECT_TRUE(names_.empty());
            EXPECT_EQ(onStage<NameChangeLayer>().size(), 1u);
            // A refused confirm leaves the popup open, so it is taken away by hand; the next case
            // would otherwise find two.
            popup->removeFromParent();
        } else {
            EXPECT_EQ(names_, std::vector<std::string>{c.expected});
            EXPECT_TRUE(onStage<NameChangeLayer>().empty());
        }
    }
}

TEST_F(NameChangeLayerTest, TapsDuringOutAreIgnored) {
    NameChangeLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    effects();
    retype(popup, "Mimi");
    ASSERT_TRUE(tap("btn_exchange"));
    // The closing state is set by the tap itself, before any of "out" has run, and from then on
    // further taps are refused.
    EXPECT_TRUE(popup->isClosing());
    retype(popup, "Tom");
    tap("btn_exchange");
    tap("btn_close");
    runFor(1);
    // "Tom" reaches neither the callback nor the store, and the single closing sound shows that
    // "out" started only once.
    EXPECT_EQ(names_, std::vector<std::string>{"Mimi"});
    EXPECT_EQ(stored(kNameKey), "Mimi");
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/close.mp3"});
    EXPECT_TRUE(onStage<NameChangeLayer>().empty());
}

TEST_F(NameChangeLayerTest, CloseKeepsTheOldNameAndTellsNoOne) {
    // A name from before, so that an unwanted write of "Mimi" or of "" would show.
    eng::UserDefault::getInstance()->setStringForKey(kNameKey, "Old");
    NameChangeLayer* popup = open(true);
    ASSERT_NE(popup, nullptr);
    retype(popup, "Mimi");
    effects();
    ASSERT_TRUE(tap("btn_close"));
    runFor(1);
    EXPECT_EQ(stored(kNameKey), "Old");
    EXPECT_TRUE(names_.empty());
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/ui/close.mp3"});
    EXPECT_TRUE(onStage<NameChangeLayer>().empty());
}

TEST_F(NameChangeLayerTest, WithoutCloseButtonOnlyANameLeadsOut) {
    NameChangeLayer* popup = open(true, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(find<eng::Node*>("btn_close")->isVisible());
    // The result is not asserted: what matters is that a tap on the hidden button does not start
    // the closing.
    tap("btn_close");
    EXPECT_FALSE(popup->isClosing());
    // The back key is not the popup's: it stays open.
    EXPECT_FALSE(popup->onBackKeyDown());
    runFor(1);
    EXPECT_EQ(onStage<NameChangeLayer>().size(), 1u);
}

}  // namespace
