#pragma once
// The game's application object: the framework base sets up the engine and the screen, then this
// starts the ads, the resource folders, the logo-loading-house chain, the install time and the random
// seed; in the background it stores the cat's leaving record and applies it on the way back.
#include <string>
#include <vector>

#include "BroloFramework/LaunchDelegate.h"

class GameApplication : public broloFramework::LaunchDelegate {
public:
    static constexpr const char* kInstallTimeKey = "KEY_INSTALL_TIME";
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;

    // The resource sub-folders every base search path is joined with, in search order; a language
    // change rebuilds the paths with the same list.
    static const std::vector<std::string>& resourceFolders();

    ~GameApplication() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    eng::Size initDesignSize() override;
    bool isEnableHDDisplay() override { return false; }

    // The scene chain of a launch: logo, loading, then the house in the living room.
    static void runStartScenes();
    // The logo's hand-over: the loading screen, or the house at once when that cannot be built.
    static void showLoadingScene();
    static void showHouseScene();
    // Stores the install time once, in whole seconds, and never changes it again.
    static void recordInstallTime();
};
