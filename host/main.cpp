// Desktop runner: plays the phone's part for the game. It creates the application through the
// factory the game library registers, as the phone's entry does, and drives 60 simulated frames a second.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "CatLifeJob.h"
#include "FrameReport.h"
#include "PhoneHosts.h"
#include "Role/RoleAttributeManager.h"
#include "Runner.h"
#include "Shot.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"

namespace {

constexpr double kLifeSeconds = 30 * 60;
// Every default job finds the cat this long alone since the last one ended.
constexpr int64_t kSecondsAway = 2 * 3600;

// The wall clock at start: the given time, else now, and for the default job at least some time
// after the last run's end, so every run shows the change while the game was away.
void setStartClock(const host::Options& options) {
    if (options.nowSeconds >= 0) {
        plat::Clock::setNow(options.nowSeconds * 1000);
        return;
    }
    int64_t now = plat::Clock::nowMillis();
    if (options.script.empty()) {
        const int64_t lastLeft = RoleAttributeManager::getStoredLeavingTime();
        if (lastLeft > 0) now = std::max(now, (lastLeft + kSecondsAway) * 1000);
    }
    plat::Clock::setNow(now);
}

// The whole script, read before the game starts, so a missing or unreadable file stops nothing half-way.
bool readScript(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) return false;
    text = all.str();
    return true;
}

int runScript(std::istream& in, const std::string& shotsDir) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const int failedBefore = host::failureCount();
        const bool goOn = host::runCommand(line, std::cout);
        if (!shotsDir.empty() && host::failureCount() > failedBefore)
            host::writeFailureShot(shotsDir, number, std::cout);
        if (!goOn) break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    options.assetsDir = CATGAME_ASSETS_DIR;
    options.saveDir = host::defaultSaveDir();
    bool help = false, listCommands = false;
    if (!host::parseOptions(argc, argv, options, help, listCommands)) {
        host::printUsage(std::cerr);
        return 2;
    }
    if (help) {
        host::printUsage(std::cout);
        return 0;
    }
    if (listCommands) {
        host::printCommands(std::cout);
        return 0;
    }

    std::string script;
    if (!options.script.empty() && options.script != "-" && !readScript(options.script, script)) {
        std::cerr << "catgame: cannot read the script " << options.script << "\n";
        return 1;
    }
    std::error_code ec;
    // Absolute, since the engine resolves relative paths against the assets folder.
    options.assetsDir = std::filesystem::absolute(options.assetsDir, ec).lexically_normal().string();
    if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "configs", ec)) {
        std::cerr << "catgame: the assets folder " << options.assetsDir << " has no configs/ folder\n";
        return 1;
    }
    std::filesystem::create_directories(options.saveDir, ec);
    if (ec) {
        std::cerr << "catgame: cannot create the save folder " << options.saveDir << ": " << ec.message() << "\n";
        return 1;
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(options.assetsDir);
    files->setWritablePath(options.saveDir);
    // Game time and the wall clock move together from now on, driven by the script.
    setStartClock(options);
    // No art ships: pictures the assets lack stand in as flat squares, so touches and hit tests work.
    eng::Image::setStandInForMissing(true);

    if (!plat::hasApplicationFactory()) {
        std::cerr << "catgame: the game library registered no application\n";
        return 1;
    }
    // The phone's hosts register before the game starts, as the phone's activity creates them first.
    if ((options.phoneHosts || host::scriptNeedsPhoneHosts(script)) &&
        !host::startPhoneHosts(options.saveDir, std::cerr))
        return 1;
    std::cout << "catgame: frame " << options.frame.width << "x" << options.frame.height << ", save "
              << options.saveDir << ", assets " << options.assetsDir << ", clock " << plat::Clock::nowSeconds()
              << "\n";
    if (!plat::start(options.frame)) {
        host::flushLogs(std::cout);
        std::cerr << "catgame: the application did not start\n";
        return 1;
    }
    host::reportLongestFrame(options.longestFrame);
    host::setVerbose(options.verbose);
    host::timedTick(1.0f / 60);
    host::flushLogs(std::cout);

    int status = 0;
    if (options.script.empty()) {
        status = runCatLifeJob(kLifeSeconds);
    } else if (options.script == "-") {
        status = runScript(std::cin, options.shotsDir);
    } else {
        std::istringstream in(script);
        status = runScript(in, options.shotsDir);
    }
    plat::shutdown();
    host::flushLogs(std::cout);
    host::printLongestFrame(std::cout);
    if (host::failureCount() > 0) {
        std::cout << "catgame: " << host::failureCount() << " failed script lines\n";
        return 1;
    }
    return status;
}
