/*
 * Models a sound player without playing anything: calls that play, stop or adjust sound add a text
 * line to a record and update a small state that the getters read. All of it lives in Impl behind
 * one mutex, which every method touching that state locks for itself. The mutex is not recursive,
 * so these methods must not call one another while holding it. Shared logic belongs in Impl, as
 * record() does, and runs with the lock already held.
 */
#include "eng/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {

// Bounded so a long soak run cannot grow the record without limit.
constexpr size_t kMaxCalls = 20000;
constexpr unsigned int kInvalidEffectId = 0xFFFFFFFFu;

// Limits a volume to 0..1, so 1.5 becomes 1 and -0.2 becomes 0. With the arguments in this order a
// NaN also comes out as 0.
float clampVolume(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Gives a piece with a leading space, ready to append, such as " volume=0.50".
std::string formatFloat(const char* name, float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, " %s=%.2f", name, static_cast<double>(v));
    return buf;
}

}  // namespace

struct SimpleAudioEngine::Impl {
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex;
    std::vector<std::string> calls;
    // The last path played; it outlives a stop unless the data is released.
    std::string music;
    bool musicPlaying = false;
    // Counts only together with musicPlaying; play and stop both clear it.
    bool musicPaused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    unsigned int nextEffectId = 1;
    // Only looping effects are remembered: a one-off effect has ended as far as anyone can tell.
    std::set<unsigned int> loopingEffects;

    // The caller must hold the mutex. When 20000 lines are reached the oldest 10000 go in one
    // step, so the cost of shifting the vector falls on one call in 10000 instead of on each.
    void record(std::string line) {
        if (calls.size() >= kMaxCalls) calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
        calls.push_back(std::move(line));
    }
};

SimpleAudioEngine::SimpleAudioEngine() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SimpleAudioEngine::~SimpleAudioEngine() = default;

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static SimpleAudioEngine* engine = new SimpleAudioEngine();  // never destroyed: callers may play during exit
    return engine;
}

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("preloadBackgroundMusic " + path);
}

// Replaces whatever was playing and drops an earlier pause, so new music never starts paused.
void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("playBackgroundMusic " + path + (loop ? " loop=1" : " loop=0"));
    impl_->music = path;
    impl_->musicPlaying = true;
    impl_->musicPaused = false;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record(releaseData ? "stopBackgroundMusic release=1" : "stopBackgroundMusic");
    impl_->musicPlaying = false;
    impl_->musicPaused = false;
    // Without a release, currentMusic() still names the stopped track.
    if (releaseData) impl_->music.clear();
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("pauseBackgroundMusic");
    // A pause with no music playing is recorded but leaves no flag behind.
    if (impl_->musicPlaying) impl_->musicPaused = true;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("resumeBackgroundMusic");
    // Lifts a pause only; after a stop the music stays stopped.
    impl_->musicPaused = false;
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->musicPlaying && !impl_->musicPaused;
}

float SimpleAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->musicVolume;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->musicVolume = clampVolume(volume);
    // Recorded after clamping, so the line shows the volume in effect: setting 3 writes
    // "volume=1.00".
    impl_->record("setBackgroundMusicVolume" + formatFloat("volume", impl_->musicVolume));
}

unsigned int SimpleAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string line = "playEffect " + path + (loop ? " loop=1" : " loop=0");
    // Plain calls keep the short line. If one value differs from its default all three are
    // written, as in "playEffect a.mp3 loop=0 pitch=1.00 pan=0.50 gain=1.00".
    if (pitch != 1.0f || pan != 0.0f || gain != 1.0f)
        line += formatFloat("pitch", pitch) + formatFloat("pan", pan) + formatFloat("gain", gain);
    impl_->record(std::move(line));
    // The caller gets the value from before the increment; after 0xFFFFFFFE the next id is 1.
    const unsigned int id = impl_->nextEffectId;
    // 0 and 0xFFFFFFFF mean "no sound" to callers, so the counter wraps past both.
    if (++impl_->nextEffectId == kInvalidEffectId) impl_->nextEffectId = 1;
    if (loop) impl_->loopingEffects.insert(id);
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("stopEffect " + std::to_string(soundId));
    // Erasing an id that is not in the set does nothing, so one-off and unknown ids are accepted.
    impl_->loopingEffects.erase(soundId);
}

void SimpleAudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("stopAllEffects");
    impl_->loopingEffects.clear();
}

// Writes a line and changes no state: paused loops still count in loopingEffectCount().
void SimpleAudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("pauseAllEffects");
}

void SimpleAudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("resumeAllEffects");
}

float SimpleAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->effectsVolume;
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->effectsVolume = clampVolume(volume);
    impl_->record("setEffectsVolume" + formatFloat("volume", impl_->effectsVolume));
}

void SimpleAudioEngine::preloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("preloadEffect " + path);
}

void SimpleAudioEngine::unloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->record("unloadEffect " + path);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<std::string> SimpleAudioEngine::calls() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->calls;
}

// Empties the record alone; music, volumes, looping effects and the id counter stay.
void SimpleAudioEngine::clearCalls() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->calls.clear();
}

const std::string& SimpleAudioEngine::currentMusic() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->music;
}

size_t SimpleAudioEngine::loopingEffectCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->loopingEffects.size();
}

void SimpleAudioEngine::setNextEffectIdForTest(unsigned int id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Keeps the rule that playEffect() relies on, that the counter never holds a "no sound" value.
    // Setting 0xFFFFFFFE makes the next effect take that id and the one after it 1.
    impl_->nextEffectId = (id == 0 || id == kInvalidEffectId) ? 1 : id;
}

// Puts back the values Impl starts with, field by field; a field added there needs a line here
// too.
void SimpleAudioEngine::reset() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->calls.clear();
    impl_->music.clear();
    impl_->musicPlaying = false;
    impl_->musicPaused = false;
    impl_->musicVolume = 1.0f;
    impl_->effectsVolume = 1.0f;
    impl_->nextEffectId = 1;
    impl_->loopingEffects.clear();
}

}  // namespace eng
