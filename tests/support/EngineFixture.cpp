#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "eng/Application.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/Rng.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"

namespace testsupport {
namespace {
std::string makeFolder() {
    const char* base = std::getenv("CATGAME_TEST_TMP");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "engine-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed under " << root;
    return pattern;
}
}  // namespace

void resetEngine(const std::string& writable) {
    plat::shutdown();
    eng::Director::getInstance()->reset();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::UserDefault::resetForTests();
    eng::FileUtils::destroyInstance();
    eng::Image::setStandInForMissing(false);
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    if (!writable.empty()) eng::FileUtils::getInstance()->setWritablePath(writable);
    eng::SimpleAudioEngine::getInstance()->reset();
    eng::Application::resetDevice();
    eng::GLView::setDefaultFrameSize(eng::Size(1080, 1920));
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs());
    plat::Rng::clearScript();
    plat::Clock::setNow(EngineTest::kStartMillis);
    eng::drainPool();
    eng::clearLog();
}

void setUpView(const eng::Size& frame, const eng::Size& design) {
    eng::GLView* view = eng::GLView::create("test");
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::NO_BORDER);
    eng::Director::getInstance()->setOpenGLView(view);
}

void EngineTest::SetUp() {
    writable_ = makeFolder();
    resetEngine(writable_);
    baseline_ = eng::Ref::liveCount();
}

void EngineTest::TearDown() {
    resetEngine("");
    // Tests outside the fixture expect the real clock.
    plat::Clock::useRealTime();
    std::error_code ec;
    std::filesystem::remove_all(writable_, ec);
}

}  // namespace testsupport
