/*
 * Feeds the particle and sprite sheet loaders property lists built in memory and checks what they
 * accept, replace or refuse. A dictionary body is wrapped as a property list and registered under
 * a path, and the loaders then read that path like any asset. Complaints are found by searching
 * one shared log, so it has to be emptied before a step whose lines are checked. The drawing nodes
 * at the end are only asked for the values they were given.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GraphicsFixture.h"
#include "eng/ParticleSystem.h"
#include "eng/SpriteFrame.h"

namespace {

using eng::ParticleSystem;

class EffectsTest : public GraphicsTest {};

// The body goes straight into the top dictionary, so it must consist of key elements each followed
// by its value.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

TEST_F(EffectsTest, ParticlesLiveForDurationPlusLongestLifeThenLeave) {
    auto* files = eng::FileUtils::getInstance();
    files->addOverlayFile("particle/shower.plist",
                          plist("<key>duration</key><real>0.5</real><key>particleLifespan</key><real>0.3</real>"
                                "<key>particleLifespanVariance</key><real>0.2</real><key>speed</key><real>40</real>"
                                "<key>blendFuncDestination</key><integer>1</integer>"));
    files->addOverlayFile("particle/stars.plist", plist("<key>duration</key><real>-1</real>"));
    EXPECT_EQ(ParticleSystem::create("particle/absent.plist"), nullptr);
    EXPECT_TRUE(eng::logContains("particle/absent.plist"));

    // Held by a RefPtr because the scene lets go of the system when it finishes, and getParent is
    // still called on it afterwards.
    eng::RefPtr<ParticleSystem> shower = ParticleSystem::create("particle/shower.plist");
    ASSERT_TRUE(shower);
    EXPECT_FLOAT_EQ(shower->getLifetime(), 1.0f);
    EXPECT_FLOAT_EQ(shower->getSpeed(), 40);
    EXPECT_TRUE(shower->isBlendAdditive());
    shower->setAutoRemoveOnFinish(true);
    ParticleSystem* stars = ParticleSystem::create("particle/stars.plist");
    stars->setAutoRemoveOnFinish(true);
    EXPECT_LT(stars->getLifetime(), 0);
    scene->addChild(shower.get());
    scene->addChild(stars);
    // The one-second lifetime must run out between frame 59 and frame 61; the frame of slack on
    // either side keeps rounding of the summed steps from deciding the result.
    director()->runFrames(59);
    EXPECT_EQ(shower->getParent(), scene);
    director()->runFrames(2);
    EXPECT_EQ(shower->getParent(), nullptr);
    director()->runFor(5);
    EXPECT_EQ(stars->getParent(), scene);  // a system without end stays

    // Life set while running lengthens the lifetime.
    ParticleSystem* boom = ParticleSystem::createExplosion();
    ASSERT_NE(boom, nullptr);
    // With life 1 and variance 0, the remaining 0.1 of the expected 1.1 is the explosion's own
    // duration.
    boom->setLife(1);
    boom->setLifeVar(0);
    EXPECT_FLOAT_EQ(boom->getLifetime(), 1.1f);
}

// A bad number costs only its own entry: the system is still created and the property takes its
// fallback, which is 0 for most of these, 1 for the lifespan and endless for the duration. The
// value 4294967297 is 2^32 + 1, so cutting it to 32 bits would leave 1 and turn additive blending
// on; 1.5 cut to a whole number would do the same. Both must leave it off.
TEST_F(EffectsTest, ParticleNumbersOutOfRangeFallBackWithALogLine) {
    struct Case {
        const char* entry;
        const char* logged;
        std::function<void(const ParticleSystem&)> check;
    };
    const Case kCases[] = {
        {"<key>maxParticles</key><real>1e12</real>", "\"maxParticles\" 1e+12 out of range",
         [](const ParticleSystem& p) { EXPECT_EQ(p.getTotalParticles(), 0); }},
        {"<key>maxParticles</key><integer>-5</integer>", "\"maxParticles\" -5 out of range",
         [](const ParticleSystem& p) { EXPECT_EQ(p.getTotalParticles(), 0); }},
        {"<key>blendFuncDestination</key><integer>4294967297</integer>", "\"blendFuncDestination\" 4.29497e+09",
         [](const ParticleSystem& p) { EXPECT_FALSE(p.isBlendAdditive()); }},
        {"<key>blendFuncDestination</key><integer>2</integer>", "\"blendFuncDestination\" 2 is no blend factor",
         [](const ParticleSystem& p) { EXPECT_FALSE(p.isBlendAdditive()); }},
        {"<key>blendFuncDestination</key><real>1.5</real>", "\"blendFuncDestination\" 1.5 is no blend factor",
         [](const ParticleSystem& p) { EXPECT_FALSE(p.isBlendAdditive()); }},
        {"<key>duration</key><real>1e9</real>", "\"duration\" 1e+09 out of range",
         [](const ParticleSystem& p) { EXPECT_LT(p.getLifetime(), 0); }},
        {"<key>particleLifespan</key><real>-3</real>", "\"particleLifespan\" -3 out of range",
         [](const ParticleSystem& p) { EXPECT_FLOAT_EQ(p.getLife(), 1); }},
        {"<key>speed</key><real>1e300</real>", "\"speed\" 1e+300 out of range",
         [](const ParticleSystem& p) { EXPECT_FLOAT_EQ(p.getSpeed(), 0); }},
        {"<key>angleVariance</key><real>-10</real>", "\"angleVariance\" -10 out of range",
         [](const ParticleSystem& p) { EXPECT_FLOAT_EQ(p.getAngleVar(), 0); }},
        {"<key>startColorRed</key><real>7</real>", "\"startColorRed\" 7 out of range",
         [](const ParticleSystem& p) { EXPECT_FLOAT_EQ(p.getStartColor().r, 0); }},
    };
    auto* files = eng::FileUtils::getInstance();
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.entry);
        // A new name for each case keeps the overlays apart and lets the log check tie the
        // complaint to the right path.
        const std::string name = "particle/hostile" + std::to_string(n++) + ".plist";
        files->addOverlayFile(name, plist(c.entry));
        eng::clearLog();
        eng::RefPtr<ParticleSystem> system = ParticleSystem::create(name);
        ASSERT_TRUE(system);
        EXPECT_TRUE(eng::logContains(name + ": " + c.logged));
        c.check(*system);
    }
    // The shipped numbers pass as they are.
    eng::clearLog();
    files->addOverlayFile("particle/fine.plist",
                          plist("<key>maxParticles</key><integer>120</integer><key>duration</key><real>-1</real>"
                                "<key>blendFuncDestination</key><integer>771</integer><key>angle</key><real>270</real>"));
    eng::RefPtr<ParticleSystem> fine = ParticleSystem::create("particle/fine.plist");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->getTotalParticles(), 120);
    EXPECT_FLOAT_EQ(fine->getAngle(), 270);
    EXPECT_FALSE(eng::logContains("ParticleSystem"));
}

// The two frames spell their rectangle differently, apple with "frame" and pear with
// "textureRect", and both must be read. The picture's content is just "x", so the sheet has to
// load and report the texture's path without a picture that can be decoded.
TEST_F(EffectsTest, SpriteFramesComeFromASheetAndMissingNamesGiveNull) {
    auto* files = eng::FileUtils::getInstance();
    files->addOverlayFile("fruit.png", "x");
    files->addOverlayFile("fruit.plist", plist(
        "<key>frames</key><dict>"
        "<key>apple.png</key><dict><key>frame</key><string>{{2,4},{30,20}}</string><key>offset</key>"
        "<string>{1,-1}</string><key>rotated</key><true/><key>sourceSize</key><string>{32,22}</string></dict>"
        "<key>pear.png</key><dict><key>textureRect</key><string>{{40,0},{10,12}}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>fruit.png</string></dict>"));
    auto* cache = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("fruit.plist"));
    eng::SpriteFrame* apple = cache->getSpriteFrameByName("apple.png");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->getRect(), eng::Rect(2, 4, 30, 20));
    EXPECT_TRUE(apple->isRotated());
    EXPECT_EQ(apple->getOffset(), eng::Vec2(1, -1));
    EXPECT_EQ(apple->getOriginalSize(), eng::Size(32, 22));
    EXPECT_EQ(apple->getTexture()->getPath(), "fruit.png");
    EXPECT_EQ(cache->getSpriteFrameByName("pear.png")->getRect(), eng::Rect(40, 0, 10, 12));
    eng::clearLog();
    EXPECT_EQ(cache->getSpriteFrameByName("plum.png"), nullptr);
    EXPECT_TRUE(eng::logContains("plum.png"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("candy.plist"));
    // The cache is a shared instance, so frames left in it could be found by later tests.
    cache->removeSpriteFrames();
}

// A streak is created even though its texture is missing, and it keeps the name it was given. None
// of these nodes joins the scene, so no frame has to run before the values are read.
TEST_F(EffectsTest, StreaksLinesAndClippingAreRecorded) {
    auto* streak = eng::MotionStreak::create(0.35f, 1, 20, eng::Color3B(255, 0, 0), "missing.png");
    ASSERT_NE(streak, nullptr);
    EXPECT_FLOAT_EQ(streak->getFade(), 0.35f);
    EXPECT_FLOAT_EQ(streak->getStroke(), 20);
    EXPECT_EQ(streak->getTextureFile(), "missing.png");
    auto* lines = eng::DrawNode::create();
    lines->drawLine({0, 0}, {10, 5}, {1, 0, 0, 1});
    ASSERT_EQ(lines->getLines().size(), 1u);
    EXPECT_EQ(lines->getLines()[0].to, eng::Vec2(10, 5));
    auto* stencil = eng::Node::create();
    auto* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_TRUE(clip->isInverted());
}

}  // namespace
