/*
 * Prepares the GL view, frame interval and string table at launch, then derives the resolution
 * class and screen globals from the view's frame and the design size a subclass supplies. Going to
 * the background pauses music and effects, and coming back resumes them.
 */
#include "BroloFramework/LaunchDelegate.h"

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/GLView.h"

namespace broloFramework {

namespace {
constexpr int kHighDefinitionPlatform = 5;
constexpr float kHighDefinitionSide = 2048.0f;

int launchHook() { return 0; }
}  // namespace

bool LaunchDelegate::applicationDidFinishLaunching() {
    auto* director = eng::Director::getInstance();
    // A view that is already set is kept.
    if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create(kGLViewName));
    director->setAnimationInterval(1.0 / kFramesPerSecond);
    // Built before the globals, so the first choice of folders sees the normal resolution class.
    SingleTon<Localization>::getInstance();
    _initialBroloResolution();
    launchHook();
    return true;
}

void LaunchDelegate::applicationDidEnterBackground() {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void LaunchDelegate::applicationWillEnterForeground() {
    auto* audio = eng::SimpleAudioEngine::getInstance();
    audio->resumeAllEffects();
    audio->resumeBackgroundMusic();
}

void LaunchDelegate::initGLContextAttrs() { eng::GLView::setGLContextAttrs(eng::GLContextAttrs{8, 8, 8, 8, 24, 8}); }

void LaunchDelegate::_initialBroloResolution() {
    auto* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view the globals are computed from a zero frame.
    const eng::Size frame = view ? view->getFrameSize() : eng::Size::ZERO;
    if (isEnableHDDisplay()) {
        // On this platform one long side is enough: 2048 x 1536 gives class 1, while 1920 x 1080
        // leaves RESOLUTION_TYPE as it was. Other platforms are set to 0, and with HD display off
        // nothing is assigned.
        if (static_cast<int>(getTargetPlatform()) == kHighDefinitionPlatform) {
            if (frame.width >= kHighDefinitionSide || frame.height >= kHighDefinitionSide) RESOLUTION_TYPE = 1;
        } else {
            RESOLUTION_TYPE = 0;
        }
    }
    const eng::Size resolution = computeScreenGlobals(frame, initDesignSize());
    if (view) view->setDesignResolutionSize(resolution.width, resolution.height, eng::ResolutionPolicy::NO_BORDER);
}

}  // namespace broloFramework
