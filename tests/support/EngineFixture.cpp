/*
 * Prepares the engine for a test: a process reset with an optional writable path, a GL view, and
 * the live-object count taken as a baseline.
 */
#include "support/EngineFixture.h"

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Ref.h"

namespace testsupport {

void resetEngine(const std::string& writable) {
    resetProcess();
    // Must follow the reset, which points the writable path at the case's own folder.
    if (!writable.empty()) eng::FileUtils::getInstance()->setWritablePath(writable);
}

void EngineTest::SetUp() { baseline_ = eng::Ref::liveCount(); }

void setUpView(const eng::Size& frame, const eng::Size& design) {
    eng::GLView* view = eng::GLView::create("test");
    view->setFrameSize(frame.width, frame.height);
    view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::NO_BORDER);
    eng::Director::getInstance()->setOpenGLView(view);
}

}  // namespace testsupport
