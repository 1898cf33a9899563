/*
 * Checks which cameras a scene lists and which nodes they draw, how a camera's position relates
 * screen points to world points, and how shader programs are built and cached. The camera tests
 * hang cameras at different depths of the scene tree and compare the results with numbers worked
 * out by hand. The shader test uses the process-wide program cache without the graphics fixture
 * and ends by running an outside validator if there is one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "GraphicsFixture.h"
#include "eng/Camera.h"
#include "eng/GLProgram.h"
#include "support/TempFolder.h"

namespace {

using eng::Camera;
using eng::CameraFlag;
using eng::Rect;
using eng::Vec2;

class CameraTest : public GraphicsTest {};

TEST_F(CameraTest, SceneListsTheDefaultCameraFirstThenCamerasInEntryOrder) {
    Camera* house = Camera::createOrthographic(640, 960, 0, 1);
    house->setCameraFlag(CameraFlag::USER2);
    Camera* yard = Camera::createOrthographic(640, 960, 0, 1);
    yard->setCameraFlag(CameraFlag::USER3);
    auto* holder = eng::Node::create();
    scene->addChild(holder);
    // yard was created second but enters the scene first, because its holder is already there; the
    // list must follow entry, not creation.
    holder->addChild(yard);
    scene->addChild(house);
    std::vector<Camera*> cameras = scene->getCameras();
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_TRUE(cameras[0]->isDefault());
    EXPECT_EQ(cameras[0], Camera::getDefaultCamera());
    EXPECT_EQ(cameras[1], yard);
    EXPECT_EQ(cameras[2], house);

    auto* node = eng::Node::create();
    node->setCameraMask(static_cast<unsigned short>(CameraFlag::USER2));
    // A node masked for USER2 is drawn by the USER2 camera alone, so the default camera has to
    // leave it out as well.
    EXPECT_FALSE(cameras[0]->drawsNode(node));
    EXPECT_TRUE(house->drawsNode(node));
    EXPECT_FALSE(yard->drawsNode(node));

    holder->removeFromParent();  // the yard camera leaves with its parent
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{cameras[0], house}));
    EXPECT_EQ(cameras.size(), 3u);  // the earlier copy is unchanged
}

TEST_F(CameraTest, ProjectAndScreenPointTestFollowTheCameraCorner) {
    // The camera hangs under a moving node; the node under test sits at (300, 100), 50x40, scaled 2.
    struct Case { Vec2 mover, camera, screen; bool inside; };
    // The target covers x 300 to 400 and y 100 to 180 in the world. The world point is the screen
    // point plus the camera's corner, so in the last row 501 - 100 = 401 falls just outside.
    const Case kCases[] = {
        {{0, 0}, {0, 0}, {310, 110}, true},
        {{0, 0}, {0, 0}, {290, 110}, false},
        {{0, 0}, {200, 0}, {110, 110}, true},       // world (310, 110)
        {{150, 0}, {50, 0}, {110, 110}, true},      // corner (200, 0) through the parent
        {{0, 0}, {-100, -50}, {490, 229}, true},    // world (390, 179): inside the 100x80 box
        {{0, 0}, {-100, -50}, {501, 110}, false},   // world (401, 60)
    };
    auto* target = eng::Node::create();
    target->setContentSize({50, 40});
    target->setScale(2);
    target->setPosition(300, 100);
    scene->addChild(target);
    for (const auto& c : kCases) {
        auto* mover = eng::Node::create();
        mover->setPosition(c.mover);
        scene->addChild(mover);
        Camera* camera = Camera::createOrthographic(640, 960, 0, 1);
        camera->setPosition(c.camera);
        mover->addChild(camera);
        // A plain sum is enough because the mover is neither scaled nor rotated.
        Vec2 corner = c.mover + c.camera;
        // Projecting takes the corner away: with the corner at (200, 0), world (400, 300) lands on
        // screen (200, 300).
        EXPECT_EQ(camera->project(Vec2(400, 300)), Vec2(400, 300) - corner);
        EXPECT_EQ(eng::isScreenPointInRect(c.screen, camera, target->getWorldToNodeTransform(), Rect(0, 0, 50, 40)),
                  c.inside)
            << c.screen.x << "," << c.screen.y;
        // Takes the camera out along with its parent, so cameras don't pile up from case to case.
        mover->removeFromParent();
    }
    // The same point was inside in the first case; without a camera the answer is false.
    EXPECT_FALSE(eng::isScreenPointInRect({310, 110}, nullptr, target->getWorldToNodeTransform(), Rect(0, 0, 50, 40)));
}

TEST(Shaders, ProgramsCompileWhenBothSourcesExistAndTheCacheReplacesByKey) {
    // Starts from a new cache, so no program left by another test can answer for a key.
    eng::GLProgramCache::destroyInstance();
    auto* cache = eng::GLProgramCache::getInstance();
    eng::GLProgram* builtin = cache->getGLProgram(eng::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(builtin, nullptr);
    EXPECT_TRUE(builtin->isLinked());
    EXPECT_EQ(eng::GLProgram::createWithByteArrays("", "void main(){}"), nullptr);
    EXPECT_EQ(eng::GLProgram::createWithByteArrays("void main(){}", ""), nullptr);
    eng::GLProgram* first = eng::GLProgram::createWithByteArrays("void main(){}", "void main(){}");
    eng::GLProgram* second = eng::GLProgram::createWithByteArrays("void main(){ }", "void main(){ }");
    cache->addGLProgram(first, "smear");
    cache->addGLProgram(second, "smear");
    // The second program added under a key replaces the first.
    EXPECT_EQ(cache->getGLProgram("smear"), second);
    EXPECT_EQ(eng::glGetError(), 0);

    // The built-in sources are real GLSL: check them when the validator is installed.
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0) GTEST_SKIP() << "no glslangValidator";
    testsupport::TempFolder folder;
    // The engine's matrices and sampler are declared the way the engine injects them.
    const std::string header = "#version 100\nprecision mediump float;\nuniform mat4 CC_PMatrix;\n"
                               "uniform mat4 CC_MVPMatrix;\nuniform sampler2D CC_Texture0;\n";
    // The file endings .vert and .frag tell the validator which shader stage to check.
    folder.write("p.vert", header + builtin->getVertexSource());
    folder.write("p.frag", header + builtin->getFragmentSource());
    for (const char* file : {"p.vert", "p.frag"})
        EXPECT_EQ(std::system(("glslangValidator " + folder.file(file) + " >/dev/null").c_str()), 0) << file;
}

}  // namespace
