/*
 * Drives the shared audio engine through its public calls and checks what it returns and records.
 * One test looks at how effect ids are handed out, the other at playback state, volume and the
 * ordered text log behind calls().
 */
#include "eng/AudioEngine.h"

#include <gtest/gtest.h>

namespace {

using eng::SimpleAudioEngine;

class AudioEngineTest : public ::testing::Test {
protected:
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
};

TEST_F(AudioEngineTest, EffectIdsCountFromOneAndSkipTheInvalidId) {
    EXPECT_EQ(audio->playEffect("sounds/ui/bt_common.mp3"), 1u);
    EXPECT_EQ(audio->playEffect("sounds/ui/bt_common.mp3"), 2u);
    // Starting at 0xFFFFFFFE shows the wrap: that id is still handed out, then 0xFFFFFFFF and 0
    // are both passed over and the next effect gets 1.
    audio->setNextEffectIdForTest(0xFFFFFFFEu);
    EXPECT_EQ(audio->playEffect("a.mp3"), 0xFFFFFFFEu);
    EXPECT_EQ(audio->playEffect("b.mp3"), 1u);
}

TEST_F(AudioEngineTest, RecordsCallsAndTracksTheMusic) {
    audio->playBackgroundMusic("elimination_bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "elimination_bg.mp3");  // stopping keeps the data
    audio->setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    unsigned int loop = audio->playEffect("rain.mp3", true);
    audio->playEffect("pop.mp3", false, 1.5f);
    EXPECT_EQ(audio->loopingEffectCount(), 1u);
    audio->stopEffect(loop);
    EXPECT_EQ(audio->loopingEffectCount(), 0u);

    const std::vector<std::string> expected = {
        "playBackgroundMusic elimination_bg.mp3 loop=1",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "stopBackgroundMusic",
        "setEffectsVolume volume=1.00",
        "playEffect rain.mp3 loop=1",
        "playEffect pop.mp3 loop=0 pitch=1.50 pan=0.00 gain=1.00",
        "stopEffect 1",
    };
    // The match is exact, so the engine must enter this test with an empty log and ids starting at
    // 1. State queries leave no entry, and the volume is logged as clamped.
    EXPECT_EQ(audio->calls(), expected);
}

}  // namespace
