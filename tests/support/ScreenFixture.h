#pragma once
// The shared screen fixture: a running scene on a 640 x 960 screen over the shipped string table and
// layout documents, with the helpers the screen tests drive it by (frames, taps, lookups, sounds, purse).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// What screen tests commonly reach for besides the fixture.
#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/VirtualCurrencyManager.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/Types.h"
#include "eng/UserDefault.h"
#include "eng/ui/TapHarness.h"
#include "support/EngineFixture.h"

namespace testsupport {

// The effects played since the audio calls were last cleared, as their paths, in order.
std::vector<std::string> playedEffects();
// The same, clearing the calls: each call returns what played since the one before.
std::vector<std::string> takeEffects();
// A picture of that size in one colour (opaque white unless asked), in the file overlay under the path.
void addImage(const std::string& path, int width, int height,
              const eng::Color4B& color = eng::Color4B(255, 255, 255, 255));

class ScreenTest : public EngineTest {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 960;

protected:
    // What differs between the screens' set-ups; a fixture sets it in its constructor.
    struct Options {
        // Every frame moves the wall clock along, as on a phone.
        bool clockFollowsFrames = false;
        // Music and effects on, as for a player who never muted them.
        bool soundOn = false;
        // Missing pictures load as stand-ins, as in the runner, so sprites and tools have areas.
        bool standIns = false;
    };

    void SetUp() override;
    // Tables into the file overlay; called before the string table and any manager are built.
    virtual void addTables() {}

    static eng::Scene* scene();
    // The screen alone in a new running scene, one frame on, as a screen opens over the last one.
    static void showInOwnScene(eng::Node* screen);
    // Frames of 1/60 s; the wall clock moves along with them when the fixture's options say so.
    static void tick(int frames = 1);
    // Whole frames for that long, the wall clock moving along.
    static void runFor(double seconds);
    // Frames until the node's x stays put for one (ten seconds at most): how far it went.
    static float travelUntilStill(const eng::Node* node);
    // How far a glide of that speed and length carries the world over these frames, its speed easing
    // out as (1 - p)^4: what a drag let go quickly should show.
    static float easedGlide(float speed, float seconds);
    // Began and ended at the centre of the first node of that name in the running scene.
    static bool tap(const std::string& name);
    // The first node of that name in the running scene, as T (null when missing or of another kind).
    template <class T>
    static T find(const std::string& name) {
        return dynamic_cast<T>(findInScene(name));
    }
    // The scene's children of that kind: the popups and layers shown on it.
    template <class T>
    static std::vector<T*> onStage() {
        std::vector<T*> found;
        for (eng::Node* child : scene()->getChildren())
            if (auto* shown = dynamic_cast<T*>(child)) found.push_back(shown);
        return found;
    }
    // The effects played since the last call (or the set-up), in order.
    static std::vector<std::string> effects() { return takeEffects(); }
    static bool played(const std::vector<std::string>& sounds, const std::string& sound);
    static VirtualCurrencyManager* purse();
    static void setPurse(int coins, int diamonds);
    // A picture in the file overlay, as `testsupport::addImage`.
    static void addImage(const std::string& path, int width, int height,
                         const eng::Color4B& color = eng::Color4B(255, 255, 255, 255)) {
        testsupport::addImage(path, width, height, color);
    }

    Options options;

private:
    static eng::Node* findInScene(const std::string& name);

    static bool clockFollowsFrames_;
};

}  // namespace testsupport
