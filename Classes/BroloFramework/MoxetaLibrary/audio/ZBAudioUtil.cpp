/*
 * Plays music and effects through the engine, subject to switches and volumes kept in UserDefault.
 * getInstance creates the object and loads the settings, and the open, close and switch methods
 * change a flag, act on the engine and save at once. Volume setters change only memory and the
 * engine, so their values reach the store with the next save. The remembered music path links
 * these methods: it lets a track requested while music is off start when it is opened again.
 */
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"

#include <algorithm>

#include "BroloFramework/Utils/FileUtility.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scheduler.h"
#include "eng/UserDefault.h"

const char* const KEY_ALL_AUDIO = "AllAudio";
const char* const KEY_VOICE_AUDIO = "VoiceAudio";
const char* const KEY_BG_MUSIC = "BgMusic";
const char* const KEY_EFFECT_MUSIC = "EffectMusic";
const char* const KEY_BG_VOLUME = "BgVolume";
const char* const KEY_EFFECT_VOLUME = "EffectVolume";

namespace {

const char* const kModelEffectKey = "QJRAudio";
const char* const kSwitchSound = "sounds/ui/bt_common.mp3";
const char* const kEffectFolders[] = {"sounds/ui", "sounds/voice", "sounds/tool"};

// Limits a volume to 0..1: 1.5 becomes 1 and -0.2 becomes 0. NaN also becomes 0, because std::max
// returns its first argument when the comparison is false; swapping the arguments would let NaN
// through.
float clampVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }

}  // namespace

ZBAudioUtil* g_audioUtil = nullptr;

ZBAudioUtil* ZBAudioUtil::getInstance() {
    if (g_audioUtil == nullptr) {
        g_audioUtil = new ZBAudioUtil();
        g_audioUtil->loadAudioConfig();
    }
    return g_audioUtil;
}

void ZBAudioUtil::destroyInstance() {
    delete g_audioUtil;
    g_audioUtil = nullptr;
}

ZBAudioUtil::ZBAudioUtil() : engine_(eng::SimpleAudioEngine::getInstance()) {}

// Its one-shot timer would fire into a deleted object.
ZBAudioUtil::~ZBAudioUtil() {
    // peekInstance can give null, and then there is no scheduler to clear.
    if (eng::Director* director = eng::Director::peekInstance()) director->getScheduler()->unscheduleAllForTarget(this);
}

// Keys absent from the store count as switched on and full volume, so a first run has sound.
void ZBAudioUtil::loadAudioConfig() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    allAudio_ = store->getBoolForKey(KEY_ALL_AUDIO, true);
    voice_ = store->getBoolForKey(KEY_VOICE_AUDIO, true);
    music_ = store->getBoolForKey(KEY_BG_MUSIC, true);
    effects_ = store->getBoolForKey(KEY_EFFECT_MUSIC, true);
    // A damaged store must not push the engine outside its range.
    musicVolume_ = clampVolume(store->getFloatForKey(KEY_BG_VOLUME, 1.0f));
    effectVolume_ = clampVolume(store->getFloatForKey(KEY_EFFECT_VOLUME, 1.0f));
    // A switched-off channel is silenced in the engine only; the field keeps the stored volume, so
    // the next save does not overwrite it with 0.
    engine_->setBackgroundMusicVolume(music_ ? musicVolume_ : 0.0f);
    engine_->setEffectsVolume(effects_ ? effectVolume_ : 0.0f);
}

void ZBAudioUtil::saveAudioConfig() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(KEY_ALL_AUDIO, allAudio_);
    store->setBoolForKey(KEY_VOICE_AUDIO, voice_);
    store->setBoolForKey(KEY_BG_MUSIC, music_);
    store->setBoolForKey(KEY_EFFECT_MUSIC, effects_);
    store->setFloatForKey(KEY_BG_VOLUME, musicVolume_);
    store->setFloatForKey(KEY_EFFECT_VOLUME, effectVolume_);
    store->flush();
}

void ZBAudioUtil::playBackGroundMusic(const std::string& path) {
    // The path is remembered before the switches are tested, so a track asked for while music is
    // off can be started later by openBgMusic.
    bool changed = path != musicPath_;
    if (changed) musicPath_ = path;
    if (!allAudio_ || !music_) return;
    if (musicPath_.empty()) {
        engine_->stopBackgroundMusic();
        return;
    }
    // Asking for the current track again does not restart it from the beginning; only the volume
    // is set again.
    if (changed) {
        engine_->stopBackgroundMusic();
        engine_->playBackgroundMusic(musicPath_, true);
    }
    setBgMusicVolume(0.5f);
}

void ZBAudioUtil::stopBackGroundMusic() {
    engine_->stopBackgroundMusic();
    // Forgetting the path makes the same track count as changed on the next playBackGroundMusic,
    // which then starts it.
    musicPath_.clear();
}

void ZBAudioUtil::pauseBackgroundMusic() { engine_->pauseBackgroundMusic(); }

void ZBAudioUtil::resumeBackgroundMusic() {
    // A pause followed by switching the music off must not be undone by a resume.
    if (allAudio_ && music_) engine_->resumeBackgroundMusic();
}

unsigned int ZBAudioUtil::playEffect(const char* path, bool loop) {
    if (!effectsAllowed() || path == nullptr) return kNoSound;
    return engine_->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int ZBAudioUtil::playEffectWithStop(const char* path, bool loop, unsigned int stopSoundId) {
    // Tested before stopping: with effects off, the old sound is left alone and no new one starts.
    if (!effectsAllowed()) return kNoSound;
    engine_->stopEffect(stopSoundId);
    return playEffect(path, loop);
}

void ZBAudioUtil::stopEffectBySoundId(unsigned int soundId) { engine_->stopEffect(soundId); }

void ZBAudioUtil::stopAllEffect() { engine_->stopAllEffects(); }

void ZBAudioUtil::playRandomEffect(std::vector<std::string> paths) {
    if (paths.empty()) return;
    // lrand48 gives no negative numbers, so the remainder is a valid index: 10 with 4 paths picks
    // index 2. The empty check above prevents a division by zero.
    long index = plat::Rng::lrand48() % static_cast<long>(paths.size());
    eng::log("================>index:%d", static_cast<int>(index));
    playEffect(paths[static_cast<size_t>(index)].c_str(), false);
}

void ZBAudioUtil::playModelEffect(const std::string& path, float duration) {
    if (!modelEffect_.empty()) {
        eng::log("model effect is playing.");
        return;
    }
    // A non-empty modelEffect_ is the busy mark that refuses the next call. It is set whether or
    // not playEffect makes a sound, so the waiting time also holds with effects off.
    modelEffect_ = path;
    playEffect(modelEffect_.c_str(), false);
    eng::Director* director = eng::Director::getInstance();
    // Runs once, after duration, and lifts the busy mark. Passing this as the target is what lets
    // the destructor cancel the timer.
    director->getScheduler()->schedule([this](float) { modelEffect_.clear(); }, this, 0.0f, 0, duration,
                                       director->isPaused(), kModelEffectKey);
}

void ZBAudioUtil::update(float dt) {
    frameCounter_ += 1.0f;
    if (frameCounter_ >= 240.0f) modelEffect_.clear();
}

void ZBAudioUtil::preloadBackgroundMusic(const char* path) {
    if (path != nullptr) engine_->preloadBackgroundMusic(path);
}

void ZBAudioUtil::preloadEffect(const char* path) {
    if (path != nullptr) engine_->preloadEffect(path);
}

void ZBAudioUtil::preloadAllEffects() {
    for (const char* folder : kEffectFolders) {
        for (const std::string& file : FileUtility::getSoundFileName(folder)) preloadEffect(file.c_str());
    }
}

void ZBAudioUtil::closeBgMusic() {
    // Stops the engine directly instead of calling stopBackGroundMusic, which would clear
    // musicPath_ and leave openBgMusic with nothing to restart.
    engine_->stopBackgroundMusic();
    music_ = false;
    saveAudioConfig();
}

void ZBAudioUtil::closeAllEffect() {
    engine_->stopAllEffects();
    effects_ = false;
    saveAudioConfig();
}

// Turns off all three switches, unlike switchAllAudio, which flips allAudio_ alone and leaves the
// music and effect choices as they were.
void ZBAudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    allAudio_ = false;
    saveAudioConfig();
}

void ZBAudioUtil::openBgMusic() {
    music_ = true;
    saveAudioConfig();
    if (!musicPath_.empty()) engine_->playBackgroundMusic(musicPath_, true);
}

void ZBAudioUtil::openAllEffect() {
    effects_ = true;
    saveAudioConfig();
}

// Also turns on the separate music and effect switches, even if one had been closed by itself
// before.
void ZBAudioUtil::openAllAudio() {
    allAudio_ = true;
    openBgMusic();
    openAllEffect();
    saveAudioConfig();
}

void ZBAudioUtil::setBgMusicVolume(float volume) {
    // While music is off the new value is dropped, not kept for later; applying it would make the
    // silenced channel audible.
    if (!music_) return;
    musicVolume_ = clampVolume(volume);
    engine_->setBackgroundMusicVolume(musicVolume_);
}

void ZBAudioUtil::setEffectMusicVolume(float volume) {
    if (!effects_) return;
    effectVolume_ = clampVolume(volume);
    engine_->setEffectsVolume(effectVolume_);
}

void ZBAudioUtil::switchAllAudio() {
    playEffect(kSwitchSound, false);
    allAudio_ = !allAudio_;
    if (allAudio_) {
        if (!musicPath_.empty()) engine_->playBackgroundMusic(musicPath_, true);
    } else {
        // This clears musicPath_, so switching on again starts music only if playBackGroundMusic
        // was given a path in the meantime.
        stopBackGroundMusic();
        engine_->stopAllEffects();
    }
    saveAudioConfig();
}

void ZBAudioUtil::switchAllAudioByVoice() {
    voice_ = !voice_;
    if (voice_) {
        engine_->setBackgroundMusicVolume(musicVolume_);
        engine_->setEffectsVolume(1.0f);
    } else {
        engine_->setBackgroundMusicVolume(0.0f);
        engine_->setEffectsVolume(0.0f);
    }
    saveAudioConfig();
}

void ZBAudioUtil::exitStopAndSaveConfig() {
    engine_->stopAllEffects();
    engine_->stopBackgroundMusic();
    saveAudioConfig();
}
