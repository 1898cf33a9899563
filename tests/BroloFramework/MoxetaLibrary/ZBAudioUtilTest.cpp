// The audio manager over the engine's recording audio engine and the key-value store.
#include <gtest/gtest.h>

#include <algorithm>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "support/TempFolder.h"
#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scheduler.h"
#include "eng/UserDefault.h"

namespace {

using Calls = std::vector<std::string>;

class AudioUtil : public ::testing::Test {
protected:
    // Built now, so its first calls to the engine are not the test's.
    void SetUp() override {
        // The first access constructs the singleton.
        audio();
        engine()->clearCalls();
    }
    static ZBAudioUtil* audio() { return ZBAudioUtil::getInstance(); }
    static eng::SimpleAudioEngine* engine() { return eng::SimpleAudioEngine::getInstance(); }
    // Saves, closes the store and loads the settings again, as a restart of the game does.
    static void restart() {
        // The store is reset before loading, so the settings come from what was saved and not from
        // values still in memory.
        eng::UserDefault::resetForTests();
        audio()->loadAudioConfig();
    }
};

// With nothing stored, the switches default to on and the volume to 1, and the engine is given the
// same volume.
TEST_F(AudioUtil, AFreshStoreHasEverythingOnAtFullVolume) {
    EXPECT_TRUE(audio()->getAllAudioState());
    EXPECT_TRUE(audio()->getBgMusicState());
    EXPECT_TRUE(audio()->getEffectState());
    EXPECT_TRUE(audio()->getAudioState());
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine()->getEffectsVolume(), 1.0f);
}

TEST_F(AudioUtil, SwitchesAndVolumesSurviveARestartOfTheStore) {
    audio()->setEffectMusicVolume(0.3f);
    // The volume is set before the channel is closed, because a music volume asked for while music
    // is off is ignored.
    audio()->setBgMusicVolume(0.7f);
    audio()->closeAllEffect();
    audio()->closeBgMusic();
    restart();
    EXPECT_FALSE(audio()->getBgMusicState());
    EXPECT_FALSE(audio()->getEffectState());
    // The switch for all audio is separate: closing both channels leaves it on.
    EXPECT_TRUE(audio()->getAllAudioState());
    // The manager still reports the chosen volumes, 0.7 and 0.3, while the engine below is at 0.
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio()->getEffectVolume(), 0.3f);
    // Switched off at start: the engine plays at 0 until the next volume change.
    EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine()->getEffectsVolume(), 0.0f);
    EXPECT_EQ(audio()->playEffect("sounds/ui/bt_common.mp3"), ZBAudioUtil::kNoSound);
}

TEST_F(AudioUtil, EffectsPlayOnlyWhileAllAudioAndEffectsAreOn) {
    EXPECT_NE(audio()->playEffect("sounds/ui/a.mp3", true), ZBAudioUtil::kNoSound);
    audio()->closeAllEffect();
    engine()->clearCalls();
    EXPECT_EQ(audio()->playEffect("sounds/ui/a.mp3"), ZBAudioUtil::kNoSound);
    EXPECT_EQ(audio()->playEffectWithStop("sounds/ui/a.mp3", false, 4), ZBAudioUtil::kNoSound);
    // A refused effect makes no engine call at all; playEffectWithStop() does not even stop sound
    // 4.
    EXPECT_TRUE(engine()->calls().empty());
    audio()->openAllEffect();
    EXPECT_NE(audio()->playEffectWithStop("sounds/ui/b.mp3", false, 4), ZBAudioUtil::kNoSound);
    Calls calls = engine()->calls();
    // Exactly two calls are expected: the first names the old sound 4, the second plays the new
    // file. Reopening the effects adds none.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find("4"), std::string::npos);
    EXPECT_NE(calls[1].find("sounds/ui/b.mp3"), std::string::npos);
}

TEST_F(AudioUtil, TheSameMusicTwiceKeepsPlayingAtHalfVolume) {
    audio()->playBackGroundMusic("sounds/bg.mp3");
    audio()->setBgMusicVolume(0.9f);
    audio()->playBackGroundMusic("sounds/bg.mp3");
    EXPECT_EQ(engine()->currentMusic(), "sounds/bg.mp3");
    Calls calls = engine()->calls();
    // rfind with position 0 tests for a prefix, so the calls that start music are counted whatever
    // arguments follow the name.
    long plays = std::count_if(calls.begin(), calls.end(),
                               [](const std::string& c) { return c.rfind("playBackgroundMusic", 0) == 0; });
    EXPECT_EQ(plays, 1);
    // Asking again for the music that is playing does not restart it but sets the volume to 0.5,
    // replacing the 0.9 chosen in between.
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), 0.5f);
}

TEST_F(AudioUtil, MusicAskedForWhileOffStartsWhenMusicIsOpened) {
    audio()->closeBgMusic();
    engine()->clearCalls();
    // While music is off the request reaches no engine call, but the path is remembered and
    // openBgMusic() plays it.
    audio()->playBackGroundMusic("sounds/house.mp3");
    EXPECT_TRUE(engine()->calls().empty());
    audio()->openBgMusic();
    EXPECT_EQ(engine()->currentMusic(), "sounds/house.mp3");
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    Calls calls = engine()->calls();
    EXPECT_EQ(calls.back().rfind("resumeBackgroundMusic", 0), 0u);
}

TEST_F(AudioUtil, VolumesClampAndAreIgnoredWhileTheirChannelIsOff) {
    struct Case { float asked, kept; };
    // Values are clamped to 0 to 1, in the manager and the engine alike: 1.5 becomes 1 and -0.2
    // becomes 0. The order counts, because the last case leaves 0.25 for the check below.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        audio()->setBgMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio()->getBgVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(engine()->getBackgroundMusicVolume(), c.kept) << c.asked;
    }
    audio()->closeBgMusic();
    audio()->setBgMusicVolume(0.8f);
    // The 0.8 asked for while music is off is dropped, not kept for later.
    EXPECT_FLOAT_EQ(audio()->getBgVolume(), 0.25f);
}

TEST_F(AudioUtil, SwitchingAllAudioOffForgetsTheMusicAndStopsEffects) {
    audio()->playBackGroundMusic("sounds/bg.mp3");
    engine()->clearCalls();
    audio()->switchAllAudio();
    EXPECT_FALSE(audio()->getAllAudioState());
    EXPECT_EQ(audio()->getMusicPath(), "");
    Calls calls = engine()->calls();
    ASSERT_FALSE(calls.empty());
    // The button sound is the first call, so it is played before the switch takes effect and
    // silences effects.
    EXPECT_NE(calls.front().find("sounds/ui/bt_common.mp3"), std::string::npos);
    // The default is true, so a switch that was not saved would fail here.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey(KEY_ALL_AUDIO, true));
    audio()->switchAllAudio();
    EXPECT_TRUE(audio()->getAllAudioState());
}

TEST_F(AudioUtil, OneModelEffectAtATime) {
    eng::clearLog();
    audio()->playModelEffect("sounds/voice/meow.mp3", 1.0f);
    // The second effect is dropped with a log line, not queued: the first one's name stays until
    // its time is up.
    audio()->playModelEffect("sounds/voice/purr.mp3", 1.0f);
    EXPECT_TRUE(eng::logContains("model effect is playing."));
    EXPECT_EQ(audio()->getModelEffect(), "sounds/voice/meow.mp3");
    // The effect was given 1 second; 61 frames at 60 a second go just past it and free the place.
    eng::Director::getInstance()->runFrames(61);
    EXPECT_EQ(audio()->getModelEffect(), "");
    audio()->playModelEffect("sounds/voice/purr.mp3", 1.0f);
    EXPECT_EQ(audio()->getModelEffect(), "sounds/voice/purr.mp3");
    // The last effect's timer is still pending on a singleton that outlives the test, so it is
    // removed here.
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(audio());
}

TEST_F(AudioUtil, PreloadsTheMp3EffectsOfTheThreeSoundFolders) {
    testsupport::TempFolder assets;
    // Two of these six files qualify. The match is case-sensitive, so loud.MP3 is passed over;
    // readme.txt has the wrong extension, deep.mp3 lies in a nested folder, and sounds/other is
    // not searched.
    assets.write("sounds/ui/bt_common.mp3", "x");
    assets.write("sounds/ui/loud.MP3", "x");
    assets.write("sounds/voice/meow.mp3", "x");
    assets.write("sounds/voice/readme.txt", "x");
    assets.write("sounds/tool/brush/deep.mp3", "x");
    assets.write("sounds/other/skip.mp3", "x");
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string previousRoot = files->getAssetRoot();
    files->setAssetRoot(assets.path);
    audio()->preloadAllEffects();
    // The asset root belongs to a singleton and is put back before the temporary folder goes out
    // of scope.
    files->setAssetRoot(previousRoot);
    EXPECT_EQ(engine()->calls(), (Calls{"preloadEffect sounds/ui/bt_common.mp3", "preloadEffect sounds/voice/meow.mp3"}));
}

}  // namespace
