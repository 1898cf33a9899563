#pragma once
// A running scene over the shipped assets, reset around every test.
#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TextureCache.h"

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
        director()->reset();
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        director()->tick();
        eng::clearLog();
    }
    void TearDown() override {
        director()->reset();
        director()->getTextureCache()->removeAllTextures();
        eng::drainPool();
        eng::FileUtils::destroyInstance();
    }
    static eng::Director* director() { return eng::Director::getInstance(); }
    eng::Scene* scene = nullptr;
};
