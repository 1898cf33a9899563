/*
 * Brings up a running scene for screen tests and drives it in frames of 1/60 s. SetUp depends on
 * its order: view and screen size, overlay tables, string table, search path, sound, then the
 * scene. Lookups and taps work on the director's running scene, so showInOwnScene changes what
 * they find. Sounds are read back from the audio engine's shared call log, which takeEffects
 * empties.
 */
#include "support/ScreenFixture.h"

#include <algorithm>
#include <cmath>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "GameData/VirtualCurrencyManager.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/ui/TapHarness.h"

namespace testsupport {

// Static because tick() is; SetUp copies the fixture's option in before its first tick, replacing
// the previous case's value.
bool ScreenTest::clockFollowsFrames_ = false;

std::vector<std::string> playedEffects() {
    static const std::string kPrefix = "playEffect ";
    std::vector<std::string> played;
    for (const std::string& call : eng::SimpleAudioEngine::getInstance()->calls()) {
        if (call.rfind(kPrefix, 0) != 0) continue;
        // For "playEffect a.mp3 0" the prefix is 11 long and the next space is at 16, so 5
        // characters remain: "a.mp3". With no further space the count is huge and substr takes the
        // rest.
        played.push_back(call.substr(kPrefix.size(), call.find(' ', kPrefix.size()) - kPrefix.size()));
    }
    return played;
}

std::vector<std::string> takeEffects() {
    std::vector<std::string> played = playedEffects();
    eng::SimpleAudioEngine::getInstance()->clearCalls();
    return played;
}

namespace {

std::string pngBytes(int width, int height, const eng::Color4B& color) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    std::string png;
    // This failure does not stop the case; addImage still registers whatever png holds.
    if (!eng::Image::encodePng(rgba.data(), width, height, false, png))
        ADD_FAILURE() << "no PNG of " << width << " x " << height;
    return png;
}

}  // namespace

void addImage(const std::string& path, int width, int height, const eng::Color4B& color) {
    eng::FileUtils::getInstance()->addOverlayFile(path, pngBytes(width, height, color));
}

void ScreenTest::SetUp() {
    EngineTest::SetUp();
    clockFollowsFrames_ = options.clockFollowsFrames;
    setUpView({kWidth, kHeight}, {kWidth, kHeight});
    broloFramework::SCREEN_SIZE = eng::Size(kWidth, kHeight);
    // Switched on only; resetProcess() switches it off again before the next case.
    if (options.standIns) eng::Image::setStandInForMissing(true);
    addTables();
    // Built first: building the string table replaces the search paths with the language's folders.
    broloFramework::Localization::getInstance();
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    if (options.soundOn) ZBAudioUtil::getInstance()->openAllAudio();
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    tick();
    // Drops the calls made during set-up, so the first effects() holds only the test's own sounds.
    eng::SimpleAudioEngine::getInstance()->clearCalls();
}

eng::Scene* ScreenTest::scene() { return eng::Director::getInstance()->getRunningScene(); }

void ScreenTest::showInOwnScene(eng::Node* screen) {
    eng::Scene* own = eng::Scene::create();
    own->addChild(screen);
    eng::Director::getInstance()->replaceScene(own);
    tick();
}

void ScreenTest::tick(int frames) {
    auto* director = eng::Director::getInstance();
    if (!clockFollowsFrames_) {
        director->runFrames(frames, kFrame);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the tick, so code run in a frame already reads that frame's time.
        plat::Clock::advance(kFrame);
        director->tick(kFrame);
    }
}

void ScreenTest::runFor(double seconds) { eng::Director::getInstance()->runFor(seconds, kFrame); }

// The result is signed, negative for a move to the left. A node that does not move in the first
// frame ends the loop at once and gives 0, so the motion must have begun.
float ScreenTest::travelUntilStill(const eng::Node* node) {
    const float from = node->getPositionX();
    for (int frame = 0; frame < 600; ++frame) {
        const float before = node->getPositionX();
        tick();
        if (node->getPositionX() == before) break;
    }
    return node->getPositionX() - from;
}

float ScreenTest::easedGlide(float speed, float seconds) {
    float distance = 0;
    // Sums whole frames and starts at frame 1, already slowed. Speed 600 over 0.04 s counts frames
    // 1 and 2, with factors of about 0.116 and 0.001 at 10 units a frame: about 1.17. A length of
    // zero never enters the loop, so nothing divides by it.
    for (int frame = 1; frame * kFrame < seconds; ++frame)
        distance += speed * std::pow(1 - frame * kFrame / seconds, 4.0f) * kFrame;
    return distance;
}

bool ScreenTest::tap(const std::string& name) { return eng::test::tapNode(name); }

eng::Node* ScreenTest::findInScene(const std::string& name) { return eng::test::findInRunningScene(name); }

bool ScreenTest::played(const std::vector<std::string>& sounds, const std::string& sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

VirtualCurrencyManager* ScreenTest::purse() { return VirtualCurrencyManager::getInstance(); }

void ScreenTest::setPurse(int coins, int diamonds) {
    purse()->setGoldValue(coins);
    purse()->setDiamondValue(diamonds);
}

}  // namespace testsupport
