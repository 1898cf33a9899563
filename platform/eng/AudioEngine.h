#pragma once
// The simple audio engine: nothing sounds, every call is recorded for tests.
#include <memory>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // The data is kept unless asked.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    // Ids count from 1; files are not checked.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // Test hooks: one line per call, such as "playEffect sounds/a.mp3 loop=0".
    std::vector<std::string> calls() const;
    void clearCalls();
    const std::string& currentMusic() const;
    size_t loopingEffectCount() const;
    void setNextEffectIdForTest(unsigned int id);
    void reset();

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
