/*
 * Declares the audio singleton, its storage keys and its state. Sound passes two kinds of control:
 * allAudio_ with music_ or effects_ decides whether playback may start, while voice_ acts through
 * the engine's volumes. The getters read the fields and not the engine, so a volume they report
 * can be above zero while the channel is silent.
 */
#pragma once
// The game's one way to sound: music and effects filtered through persisted switches and volumes.
#include <string>
#include <vector>

namespace eng {
class SimpleAudioEngine;
}

// Names under which the settings are stored; changing a value would make existing settings fall
// back to their defaults.
extern const char* const KEY_ALL_AUDIO;
extern const char* const KEY_VOICE_AUDIO;
extern const char* const KEY_BG_MUSIC;
extern const char* const KEY_EFFECT_MUSIC;
extern const char* const KEY_BG_VOLUME;
extern const char* const KEY_EFFECT_VOLUME;

class ZBAudioUtil {
public:
    // Nothing was played.
    static constexpr unsigned int kNoSound = static_cast<unsigned int>(-1);

    static ZBAudioUtil* getInstance();
    // Deletes the instance (tests, between cases); the next getInstance loads the settings again.
    static void destroyInstance();
    virtual ~ZBAudioUtil();

    void loadAudioConfig();
    void saveAudioConfig();

    void playBackGroundMusic(const std::string& path);
    void stopBackGroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    unsigned int playEffect(const char* path, bool loop = false);
    unsigned int playEffectWithStop(const char* path, bool loop, unsigned int stopSoundId);
    void stopEffectBySoundId(unsigned int soundId);
    void stopAllEffect();
    void stopEffectByPath(const std::string& path) {}
    void playRandomEffect(std::vector<std::string> paths);
    // One at a time: a second one before the first's duration has passed is refused.
    void playModelEffect(const std::string& path, float duration);
    void update(float dt);

    void preloadBackgroundMusic(const char* path);
    void preloadEffect(const char* path);
    void preloadAllEffects();

    void closeBgMusic();
    void closeAllEffect();
    void closeAllAudio();
    void openBgMusic();
    void openAllEffect();
    void openAllAudio();
    void setBgMusicVolume(float volume);
    void setEffectMusicVolume(float volume);
    void switchAllAudio();
    void switchAllAudioByVoice();
    // True only with both switches on: allAudio_ true and voice_ false gives false. The music and
    // effect switches are not considered.
    bool getAudioState() const { return allAudio_ && voice_; }
    void exitStopAndSaveConfig();

    bool getBgMusicState() const { return music_; }
    bool getEffectState() const { return effects_; }
    float getBgVolume() const { return musicVolume_; }

    // Test hooks.
    bool getAllAudioState() const { return allAudio_; }
    bool getVoiceState() const { return voice_; }
    float getEffectVolume() const { return effectVolume_; }
    const std::string& getMusicPath() const { return musicPath_; }
    const std::string& getModelEffect() const { return modelEffect_; }

private:
    ZBAudioUtil();
    // Leaves out voice_, so an effect can start and return a sound id while voice_ is off.
    bool effectsAllowed() const { return allAudio_ && effects_; }

    float frameCounter_ = 0;
    // Path of the model effect in progress; empty means that a new one is accepted.
    std::string modelEffect_;
    bool allAudio_ = true;
    bool voice_ = true;
    bool music_ = true;
    bool effects_ = true;
    // Track last requested, kept even when the switches stopped it from playing; empty after
    // stopBackGroundMusic.
    std::string musicPath_;
    float musicVolume_ = 1.0f;
    float effectVolume_ = 1.0f;
    // Obtained from the engine's own getInstance and not deleted here.
    eng::SimpleAudioEngine* engine_;
};
