/*
 * Checks a node that paints or erases a canvas with a brush and reports how much of it the strokes
 * have touched. Strokes given in world coordinates are split into spaced stamps, which change the
 * canvas pixels and mark cells of a coverage grid, and a delegate receives the covered fraction.
 * The tests read pixels, cells and shader uniforms back directly. The later ones compare whole
 * canvases, by a checksum and against a subclass that keeps to the float fragment step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Component/smearnode/SmearNode.h"
#include "Component/smearnode/support/SmearShaders.h"
#include "eng/GLProgram.h"
#include "eng/Log.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "Component/HelperFixture.h"
#include "support/PixelFixtures.h"

using namespace eng;

namespace {

const Color4B kCover(200, 40, 60, 255);

class SmearNodeTest : public helperstest::HelperTest {
protected:
    void SetUp() override {
        HelperTest::SetUp();
        addImage("cover.png", 100, 100, kCover);
        addImage("brush.png", 10, 10);
        node = SmearNode::create("cover.png", "brush.png");
        ASSERT_NE(node, nullptr);
        // The 100 by 100 cover is centred on the node, so its lower left corner is 50 units down
        // and left of this point. The helpers world and pixel depend on that offset, and a test
        // with a cover of another size has to choose a position that keeps it.
        node->setPosition(200, 300);  // canvas (0, 0) lies at world (150, 250)
        scene()->addChild(node);
        node->setPercentDelegate([this](float f) { fractions.push_back(f); });
    }
    Vec2 world(float x, float y) const { return Vec2(150 + x, 250 + y); }
    Color4B pixel(int x, int y) const { return node->getCanvas().pixelAt(x, y); }
    int uniformInt(const std::string& name) const {
        const UniformValue* u = node->getPaint()->getGLProgramState()->getUniform(name);
        // A result of -1 means the uniform was never set, which keeps it apart from a flag that
        // was set to 0.
        return u ? std::get<int>(u->value) : -1;
    }
    SmearNode* node = nullptr;
    std::vector<float> fractions;
};

TEST_F(SmearNodeTest, StrokesStampEverySpacingButNeverTheEnd) {
    struct Case { Vec2 from, to; float step; std::vector<float> xs; };
    // The start is stamped and the end is not, so 25 units at spacing 10 give 0, 10 and 20. A
    // stroke shorter than one unit gives no stamp, not even at its start.
    const Case kCases[] = {
        {{0, 0}, {25, 0}, 10, {0, 10, 20}},
        {{0, 0}, {0.9f, 0}, 10, {}},
        {{5, 5}, {5, 5}, 1, {}},
        {{0, 0}, {3, 0}, 0, {0, 1, 2}},     // a spacing below 1 counts as 1
        {{0, 0}, {3, 0}, -5, {0, 1, 2}},
        {{0, 0}, {10, 0}, 0.5f, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : kCases) {
        const auto points = smearMath::interpolate(c.from, c.to, c.step);
        ASSERT_EQ(points.size(), c.xs.size()) << c.step;
        for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i].x, c.xs[i], 1e-4f);
    }
}

TEST_F(SmearNodeTest, CoverageCountsEachGridCellOnce) {
    node->setPrecentEnable(true);
    // The grid has 10 by 10 cells, numbered from the lower left along the rows, so (15, 5) is cell
    // 1 and one new cell adds 0.01. The delegate is called for newly covered cells only, so six
    // dabs give three reports here.
    node->draw(world(5, 5));
    node->draw(world(7, 3));      // same cell
    node->draw(world(15, 5));
    node->draw(world(100, 100));  // top-right edge: the last cell
    node->draw(world(-1, 50));    // outside the canvas
    node->draw(world(101, 50));
    EXPECT_EQ(fractions, (std::vector<float>{0.01f, 0.02f, 0.03f}));
    EXPECT_TRUE(node->isCellCovered(0));
    EXPECT_TRUE(node->isCellCovered(1));
    EXPECT_TRUE(node->isCellCovered(99));

    // Three cells are already covered, so this pass over the grid adds 97 reports and makes 100 in
    // total.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) node->draw(world(col * 10 + 5.0f, row * 10 + 5.0f));
    EXPECT_EQ(node->getPrecentCount(), 100);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);
    EXPECT_EQ(fractions.size(), 100u);

    // Setting the rectangle empties the cells but leaves the count, which goes back to 0 with
    // resetPercentage.
    node->setPercentRect(Rect(0, 0, 100, 100));
    EXPECT_EQ(node->getPrecentCount(), 100);
    EXPECT_FALSE(node->isCellCovered(0));
    node->resetPercentage();
    EXPECT_EQ(node->getPrecentCount(), 0);
    // A grid of no size counts nothing.
    node->setPercentRect(Rect(10, 10, 0, 0));
    node->draw(world(10, 10));
    EXPECT_EQ(node->getPrecentCount(), 0);
}

TEST_F(SmearNodeTest, DiaryScratchOffClearsUnderTheBrush) {
    // Erasing needs something to erase, so the cover is first drawn over the whole canvas. That
    // adds nothing to the coverage count, which is 3 at the end, one for each dab.
    node->drawSelf();
    EXPECT_EQ(pixel(0, 0), kCover);
    EXPECT_EQ(pixel(99, 99), kCover);
    node->setInterpolateValue(10);
    node->setPaintType(SmearNode::ERASE);
    node->setPaintHardness(1.0f);
    node->setPrecentEnable(true);
    node->draw(world(50, 50), world(75, 50));  // dabs at x 50, 60, 70
    // The brush is 10 wide, so the dabs at 50, 60 and 70 join up and clear x 45 to 75. Pixel 80
    // lies beyond them, and y 60 lies above the cleared band of 45 to 55.
    for (int x : {46, 50, 54, 60, 70, 74})
        EXPECT_EQ(pixel(x, 50).a, 0) << x;
    EXPECT_EQ(pixel(80, 50), kCover);
    EXPECT_EQ(pixel(50, 60), kCover);
    EXPECT_EQ(node->getPrecentCount(), 3);
}

TEST_F(SmearNodeTest, SoftEraseFadesAndPaintCopiesTheTarget) {
    node->drawSelf();
    node->setPaintType(SmearNode::ERASE);
    // Hardness 0.5 turns the solid flag off and makes one dab take away half the alpha: 255 x 0.5
    // = 127.5, hence 128 give or take 1.
    node->setPaintHardness(0.5f);
    EXPECT_EQ(uniformInt("b_solid_enable"), 0);
    node->draw(world(20, 20));
    EXPECT_NEAR(pixel(20, 20).a, 128, 1);

    node->clearSelf();
    EXPECT_EQ(pixel(20, 20).a, 0);
    node->setPaintType(SmearNode::PAINT);
    node->setPaintHardness(1.0f);
    // The dab copies the cover pixel that lies at the same place. It reaches from y 65 to 75, so y
    // 80 stays clear.
    node->draw(world(30, 70));
    EXPECT_EQ(pixel(30, 70), kCover);
    EXPECT_EQ(pixel(30, 80).a, 0);
}

TEST_F(SmearNodeTest, ColourTargetPaintsThatColour) {
    node->setTarget(Color4B(0, 255, 0, 255));
    node->draw(world(50, 50));
    EXPECT_EQ(pixel(50, 50), Color4B(0, 255, 0, 255));
}

TEST_F(SmearNodeTest, ShaderSourcesAndUniformsAreRecordedPerNode) {
    // The key is the name under which the node's program can be found in the cache. It differs
    // between nodes even when they are made from the same two files.
    const std::string key = node->getProgramKey();
    EXPECT_EQ(key.rfind("SmearShaderName", 0), 0u);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(key);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getFragmentSource(), smearShaders::kSmearFragment);
    EXPECT_EQ(node->getPaint()->getGLProgram(), program);
    EXPECT_EQ(uniformInt("b_color_enable"), 0);
    EXPECT_EQ(uniformInt("b_solid_enable"), 1);

    SmearNode* other = SmearNode::create("cover.png", "brush.png");
    EXPECT_NE(other->getProgramKey(), key);

    // The texture already in use rebinds nothing.
    node->setTarget(Color4B(1, 2, 3, 4));
    node->setTarget(node->getTarget()->getTexture());
    EXPECT_EQ(uniformInt("b_color_enable"), 1);
}

TEST_F(SmearNodeTest, OutOfRangeValuesAreLoggedAndUsed) {
    // The value is reported in the log but not clamped, so the getter must return 1.5 as given.
    node->setPaintHardness(1.5f);
    EXPECT_TRUE(logContains("Hard value must in [0.0,1.0]"));
    EXPECT_FLOAT_EQ(node->getPaintHardness(), 1.5f);
    node->bindPaintAlphaValue(-1);
    EXPECT_TRUE(logContains("Apha value must in [0.0,1.0]"));
    EXPECT_EQ(SmearNode::create("missing.png", "brush.png"), nullptr);
}

}  // namespace

namespace {

TEST(SmearShaderTest, FragmentProgramsAreValidGlsl) {
    // The check needs an external program, so a machine without it skips the test instead of
    // failing it.
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0) GTEST_SKIP() << "no glslangValidator";
    const char* base = std::getenv("CATGAME_TEST_TMP");
    const std::string folder = base && *base ? base : "/tmp";
    std::filesystem::create_directories(folder);
    struct Case { const char* name; const char* source; };
    const Case kCases[] = {{"smear.frag", smearShaders::kSmearFragment},
                           {"smear_clipping.frag", smearShaders::kSmearClippingFragment}};
    for (const auto& c : kCases) {
        const std::string path = folder + "/" + c.name;
        // The version line has to come first, so it is put in front of the source. The stream is a
        // temporary that closes at the end of this statement, so the file is complete before the
        // validator reads it. The validator takes the shader stage from the .frag ending.
        std::ofstream(path) << "#version 100\n" << c.source;
        EXPECT_EQ(std::system(("glslangValidator " + path + " >/dev/null").c_str()), 0) << c.name;
        std::filesystem::remove(path);
    }
}

// Strokes of a soft brush in both modes over a patterned cover: the checksum pins the canvas bytes and the
// coverage grid, so a faster brush must leave exactly the same result.
TEST_F(SmearNodeTest, StrokesLeaveTheSameCanvasAndCoverage) {
    std::string cover, brush;
    const auto coverPixels = testsupport::patternPixels(100, 100, 11);
    const auto brushPixels = testsupport::patternPixels(12, 12, 12);
    ASSERT_TRUE(Image::encodePng(coverPixels.data(), 100, 100, false, cover));
    ASSERT_TRUE(Image::encodePng(brushPixels.data(), 12, 12, false, brush));
    FileUtils::getInstance()->addOverlayFile("pattern-cover.png", cover);
    FileUtils::getInstance()->addOverlayFile("pattern-brush.png", brush);
    SmearNode* smear = SmearNode::create("pattern-cover.png", "pattern-brush.png");
    ASSERT_NE(smear, nullptr);
    // Same place and cover size as the fixture's node, so world() fits this canvas too.
    smear->setPosition(200, 300);
    scene()->addChild(smear);
    smear->setPrecentEnable(true);
    std::vector<float> seen;
    smear->setPercentDelegate([&](float f) { seen.push_back(f); });
    smear->setPaintType(SmearNode::PAINT);
    // The paint stroke comes first so that the soft and the hard erase strokes have pixels to work
    // on. The checksum depends on the pictures, the points and the order of the strokes, so
    // changing one of them calls for a new value.
    smear->draw(world(3, 4), world(90, 60));
    smear->setPaintType(SmearNode::ERASE);
    smear->setPaintHardness(0.6f);
    smear->draw(world(10, 90), world(80, 10));
    smear->setPaintHardness(1.0f);
    smear->draw(world(40, 20), world(45, 95));
    EXPECT_EQ(testsupport::fnv1a(smear->getCanvas().pixels()), 9907681172333600057ull);
    ASSERT_FALSE(seen.empty());
    // Six of the 100 cells were touched by the three strokes together.
    EXPECT_FLOAT_EQ(seen.back(), 0.06f);
}

// The float fragment step for every stamp, to hold a faster path against.
class FloatStepSmear : public SmearNode {
protected:
    // This is the subclass's only difference from SmearNode, so a byte that differs comes from the
    // way a stamp is drawn.
    bool plainFragment() const override { return false; }
};

// Stamps that only copy texels are drawn on the canvas bytes. Over a target holding every byte in every
// channel, on a canvas already painted, and at alpha thresholds on and between bytes, they must leave the
// bytes the float step leaves: the whole cover at once and a soft brush along a stroke.
TEST_F(SmearNodeTest, CopiedStampsLeaveTheBytesOfTheFloatStep) {
    std::vector<uint8_t> texels(256 * 16 * 4);
    for (int row = 0; row < 16; ++row)
        for (int x = 0; x < 256; ++x) {
            // Bytes wrap at 256, so each row holds the 256 values once in every channel, paired
            // differently from row to row. In row 1 at x 250, blue is 1750 + 31 = 1781, which
            // wraps to 245, and alpha is 250 + 17 = 267, which wraps to 11.
            uint8_t* t = &texels[static_cast<size_t>(row * 256 + x) * 4];
            t[0] = static_cast<uint8_t>(x);
            t[1] = static_cast<uint8_t>(255 - x);
            t[2] = static_cast<uint8_t>(x * 7 + row * 31);
            t[3] = static_cast<uint8_t>(x + row * 17);
        }
    std::string cover, brush;
    const auto brushPixels = testsupport::patternPixels(12, 12, 12);
    ASSERT_TRUE(Image::encodePng(texels.data(), 256, 16, false, cover));
    ASSERT_TRUE(Image::encodePng(brushPixels.data(), 12, 12, false, brush));
    FileUtils::getInstance()->addOverlayFile("bytes-cover.png", cover);
    FileUtils::getInstance()->addOverlayFile("pattern-brush.png", brush);
    struct Case { float brushAbove, targetFrom; };
    // 128 / 255 falls exactly on a byte, while 0.5 is 127.5 / 255 and falls between two. These are
    // the places where a byte comparison and a float comparison could round apart.
    const Case kCases[] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {128 / 255.0f, 128 / 255.0f}, {0.2f, 0.9f}, {1, 0}};
    for (const Case& c : kCases) {
        SmearNode* plain = SmearNode::create("bytes-cover.png", "pattern-brush.png");
        // SmearNode::create would build the base class, so the subclass is made from sprites of
        // the same two files.
        SmearNode* floats = createWithInit<FloatStepSmear>(Sprite::create("bytes-cover.png"),
                                                           Sprite::create("pattern-brush.png"));
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(floats, nullptr);
        for (SmearNode* smear : {plain, floats}) {
            // Half of the 256 by 16 cover is added, which puts canvas (0, 0) at world (150, 250),
            // where world() expects it.
            smear->setPosition(150 + 128, 250 + 8);
            scene()->addChild(smear);
            // In bytes this colour is 51, 102, 153, 204, the values the painted count below looks
            // for. Being partly transparent, it also gives the stamps something to blend with.
            smear->clear(0.2f, 0.4f, 0.6f, 0.8f);
            smear->bindPaintAlphaValue(c.brushAbove);
            smear->bindTargetAlphaValue(c.targetFrom);
            smear->drawSelf();
            smear->setInterpolateValue(3);
            // The 12 wide brush starts at x 2, so the first stamps hang over the canvas edge and
            // their clipping is compared as well.
            smear->draw(world(2, 3), world(250, 12));
        }
        const std::vector<uint8_t>& got = plain->getCanvas().pixels();
        const std::vector<uint8_t>& want = floats->getCanvas().pixels();
        // The loop below indexes both buffers by the size of the first, so unequal sizes have to
        // stop the test here.
        ASSERT_EQ(got.size(), want.size());
        size_t wrong = 0;
        for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != want[i];
        EXPECT_EQ(wrong, 0u) << "brush above " << c.brushAbove << ", target from " << c.targetFrom;
        // Past a threshold below one the stamps did write: not every pixel keeps the clear colour.
        size_t painted = 0;
        for (size_t i = 0; i < got.size(); i += 4)
            painted += got[i] != 51 || got[i + 1] != 102 || got[i + 2] != 153 || got[i + 3] != 204;
        // No brush alpha can be above 1, so at that threshold neither drawSelf nor the stroke may
        // change a pixel.
        if (c.brushAbove < 1) EXPECT_GT(painted, 0u) << c.brushAbove;
        else EXPECT_EQ(painted, 0u);
        // got and want refer to the nodes' own canvases, so the nodes are removed only after the
        // last comparison.
        plain->removeFromParent();
        floats->removeFromParent();
    }
}

}  // namespace
