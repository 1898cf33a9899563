/*
 * Opens the settings popup over the real audio singleton and the key-value store and checks what a
 * touch changes in each of them. The switches take effect and reach the store at once, while a
 * slider move changes the live volume first and is stored when the popup leaves the stage. A
 * language choice stores its code, rebuilds the file search paths and closes the popup. Audio
 * state, language and search paths outlive a popup, so each test sets or restores what it depends
 * on.
 */
#include <gtest/gtest.h>

#include "BroloFramework/Localization.h"
#include "JournalFixture.h"
#include "Journal/SettingLayer.h"
#include "eng/TouchInput.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/Slider.h"

namespace {

class SettingLayerTest : public journaltest::JournalTest {
protected:
    void SetUp() override {
        JournalTest::SetUp();
        // The audio singleton keeps its values between tests. 0.8 is both the live and the stored
        // volume at the start, which gives the slider its 80 and makes a later stored value
        // recognisable as old or new.
        audio()->setBgMusicVolume(0.8f);
        audio()->setEffectMusicVolume(0.8f);
        audio()->saveAudioConfig();
    }
    SettingLayer* open() {
        // Assigning the new popup drops the reference to the previous one, so loops can call this
        // again after a popup has left.
        layer = SettingLayer::showInNode(scene());
        tick();
        return layer.get();
    }
    static ZBAudioUtil* audio() { return ZBAudioUtil::getInstance(); }
    eng::ui::CheckBox* box(const std::string& name) const {
        return dynamic_cast<eng::ui::CheckBox*>(layer->getRootNode()->findByName(name));
    }
    eng::ui::Slider* slider() const { return dynamic_cast<eng::ui::Slider*>(layer->getRootNode()->findByName("volume")); }
    bool onStage() const { return layer->getParent() != nullptr; }

    // Held, so a closed popup can still be asked whether it left.
    eng::RefPtr<SettingLayer> layer;
};

TEST_F(SettingLayerTest, TheBoxesShowTheChannelsAndSwitchThemAtOnce) {
    struct Case { bool musicOn, effectsOn; };
    const Case kCases[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& c : kCases) {
        c.musicOn ? audio()->openBgMusic() : audio()->closeBgMusic();
        c.effectsOn ? audio()->openAllEffect() : audio()->closeAllEffect();
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), 200);
        // A selected box means the channel is off, hence the negation.
        EXPECT_EQ(box("btn_music")->isSelected(), !c.musicOn);
        EXPECT_EQ(box("btn_effect")->isSelected(), !c.effectsOn);
        EXPECT_EQ(slider()->getPercent(), 80);
        ASSERT_TRUE(tap("btn_music"));
        ASSERT_TRUE(tap("btn_effect"));
        EXPECT_EQ(audio()->getBgMusicState(), !c.musicOn);
        EXPECT_EQ(audio()->getEffectState(), !c.effectsOn);
        // The default passed here is the old state, so a key that was never written reads as
        // unchanged and fails the check.
        EXPECT_EQ(store()->getBoolForKey("BgMusic", c.musicOn), !c.musicOn);
        EXPECT_EQ(store()->getBoolForKey("EffectMusic", c.effectsOn), !c.effectsOn);
        EXPECT_TRUE(store()->unflushedKeys().empty());
        layer->removeFromParent();
    }
}

TEST_F(SettingLayerTest, TheSliderSetsTheChannelsThatAreOnAndIsStoredOnLeaving) {
    audio()->closeBgMusic();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(eng::test::dragNode("volume", eng::Vec2(-100, 0)));
    // The exact landing point of the drag does not matter: the expected volume is derived from the
    // slider, so 55 percent would mean 0.55. Music is off and must keep 0.8.
    const int percent = slider()->getPercent();
    ASSERT_LT(percent, 80);
    EXPECT_FLOAT_EQ(audio()->getEffectVolume(), percent / 100.0f);
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 0.8f);
    // Still the old value while the popup is open; removing it below is what writes the new one.
    EXPECT_FLOAT_EQ(store()->getFloatForKey("EffectVolume", 0), 0.8f);
    layer->removeFromParent();
    EXPECT_FLOAT_EQ(store()->getFloatForKey("EffectVolume", 0), percent / 100.0f);
    // Music switched on again keeps its own volume.
    audio()->openBgMusic();
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 0.8f);
}

TEST_F(SettingLayerTest, ALanguageChoiceStoresReloadsWithEveryLaunchFolderAndCloses) {
    // The repeated option_e covers choosing the language already in use, which must store, reload
    // and close just the same.
    for (const char* option : {"option_e", "option_e", "option_c"}) {
        ASSERT_NE(open(), nullptr);
        ASSERT_TRUE(tap(option));
        const std::string code = std::string(option) == "option_c" ? "zh" : "en";
        EXPECT_EQ(store()->getStringForKey("languageCode", ""), code);
        EXPECT_TRUE(store()->unflushedKeys().empty());
        EXPECT_TRUE(box(option)->isSelected());
        EXPECT_FALSE(box(option)->isTouchEnabled());
        EXPECT_TRUE(layer->isClosing());
        // A second answer during the closing animation does nothing.
        ASSERT_TRUE(tap("btn_music"));
        // The tap lands on the box, yet music stays on because the popup is already closing.
        EXPECT_TRUE(audio()->getBgMusicState());

        const auto& paths = eng::FileUtils::getInstance()->getSearchPaths();
        const std::string base = "res-normal-" + code;
        for (const char* folder : {"/csb", "/csbFile", "/ui", "/content", "/miniGame", "/content/miniGame/CandyGame",
                                   "/doctor"})
            EXPECT_NE(std::find(paths.begin(), paths.end(), base + folder), paths.end()) << base + folder;
        runFor(1.0);
        EXPECT_FALSE(onStage()) << option;
        EXPECT_TRUE(played(effects(), "sounds/ui/close.mp3"));
    }
    // Layouts under the launch folders load again.
    EXPECT_NE(SettingLayer::create(), nullptr);
    // The string table outlives the test: back to the fixture's language.
    store()->setStringForKey("languageCode", "en");
    // Done after the language is put back, so that later lookups start from the restored code
    // rather than the last choice, zh.
    broloFramework::Localization::getInstance()->clearSearchPath();
}

TEST_F(SettingLayerTest, CloseAndTheBackKey) {
    int asked = 0;
    BFLayer* below = BFLayer::create();
    // The expression counts the call and is true on each one, so the layer below reports the key
    // as handled. One call shows that the popup lets the back key through instead of closing on
    // it.
    below->setBackFunc([&] { return ++asked > 0; });
    scene()->addChild(below);
    ASSERT_NE(open(), nullptr);
    eng::input::backKey();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(layer->isClosing());
    ASSERT_TRUE(tap("btn_close"));
    runFor(1.0);
    EXPECT_FALSE(onStage());
}

}  // namespace
