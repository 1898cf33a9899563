#pragma once
// The framework's application base: GL view, frame rate, string table and screen globals at launch,
// and the engine's sound paused in the background.
#include "eng/Application.h"
#include "eng/Types.h"

namespace broloFramework {

class LaunchDelegate : public eng::Application {
public:
    ~LaunchDelegate() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    virtual eng::Size initDesignSize() = 0;
    virtual bool isEnableHDDisplay() = 0;

    void _initialBroloResolution();

    static constexpr const char* kGLViewName = "broloGL";
    static constexpr double kFramesPerSecond = 60.0;
};

}  // namespace broloFramework
