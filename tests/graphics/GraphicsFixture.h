/*
 * Starts a new scene and runs one frame before each test, then empties the log so that tests find
 * only lines logged after that.
 */
#pragma once
// A running scene over the shipped assets.
#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"
#include "support/EngineFixture.h"

class GraphicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        director()->tick();
        eng::clearLog();
    }
    eng::Scene* scene = nullptr;
};
