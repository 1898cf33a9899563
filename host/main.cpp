// Desktop runner: plays the phone's part for the game. It creates the application through the
// registered factory, as the phone's entry does, and drives 60 simulated frames a second.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "CatLifeJob.h"
#include "Runner.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

int main(int argc, char** argv) {
    host::Options options;
    options.assetsDir = CATGAME_ASSETS_DIR;
    options.saveDir = host::defaultSaveDir();
    bool help = false;
    if (!host::parseOptions(argc, argv, options, help)) {
        host::printUsage(std::cerr);
        return 2;
    }
    if (help) {
        host::printUsage(std::cout);
        return 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(options.saveDir, ec);
    if (ec) {
        std::cerr << "catgame: cannot create the save folder " << options.saveDir << ": " << ec.message() << "\n";
        return 1;
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(options.assetsDir);
    files->setWritablePath(options.saveDir);
    // Game time and the wall clock move together from now on, driven by the script.
    plat::Clock::setNow(plat::Clock::nowMillis());

    if (!plat::hasApplicationFactory()) host::registerPlaceholderApplication();
    std::cout << "catgame: frame " << options.frame.width << "x" << options.frame.height << ", save "
              << options.saveDir << ", assets " << options.assetsDir << "\n";
    if (!plat::start(options.frame)) {
        host::flushLogs(std::cout);
        std::cerr << "catgame: the application did not start\n";
        return 1;
    }
    eng::Director::getInstance()->tick();
    host::flushLogs(std::cout);

    int status = 0;
    if (options.script.empty()) {
        // Three hours of the cat's life in simulated time, two hours alone between runs.
        status = runCatLifeJob(3 * 3600.0, 2 * 3600.0);
        host::runCommand("tree", std::cout);
    } else if (options.script == "-") {
        for (std::string line; std::getline(std::cin, line);)
            if (!host::runCommand(line, std::cout)) break;
    } else {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "catgame: cannot read the script " << options.script << "\n";
            plat::shutdown();
            return 1;
        }
        for (std::string line; std::getline(in, line);)
            if (!host::runCommand(line, std::cout)) break;
    }
    plat::shutdown();
    host::flushLogs(std::cout);
    return status;
}
