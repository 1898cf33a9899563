#pragma once
// A running scene with a 640 x 960 view over the per-case reset. Images are made in memory on demand.
#include <gtest/gtest.h>

#include <string>

#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Types.h"
#include "support/EngineFixture.h"

namespace helperstest {

// Encoded PNG of the size in one colour (opaque white unless asked).
std::string pngBytes(int width, int height, const eng::Color4B& color = eng::Color4B(255, 255, 255, 255));

class HelperTest : public testsupport::EngineTest {
protected:
    void SetUp() override;

    // Registers an in-memory image under the name, for sprites and the texture cache.
    void addImage(const std::string& name, int width, int height,
                  const eng::Color4B& color = eng::Color4B(255, 255, 255, 255));
    // Runs the director for whole frames of 1/60 s.
    void run(double seconds) { eng::Director::getInstance()->runFor(seconds); }
    void tick() { eng::Director::getInstance()->tick(); }
    eng::Scene* scene() const { return scene_; }

private:
    eng::Scene* scene_ = nullptr;
};

}  // namespace helperstest
