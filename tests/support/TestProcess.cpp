/*
 * Puts process-wide state back before each case and reports what the case left behind. The
 * listener resets, records the live nodes in g_baseline, and after the case has finishCase()
 * compare against that record. Reset and check share endGameAndEngine(), because managers and
 * scenes sit in singletons that outlast a case. The save folder made by the reset stays until the
 * check is over.
 */
#include "support/TestProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/SingleTon.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "GameData/CatLevel.h"
#include "Journal/GuidanceController.h"
#include "eng/Application.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"
#include "eng/Ref.h"
#include "eng/Rng.h"
#include "eng/SpriteFrame.h"
#include "eng/UserDefault.h"
#include "support/TempFolder.h"

namespace testsupport {
namespace {

// Either empty or ending in "/"; caseFolder() relies on that when it cuts the last character.
std::string g_saveFolder;
// The nodes alive when the running case began.
std::vector<const eng::Node*> g_baseline;

void removeSaveFolder() {
    if (g_saveFolder.empty()) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing; the path is forgotten either
    // way.
    std::filesystem::remove_all(g_saveFolder, ignored);
    g_saveFolder.clear();
}

void makeSaveFolder() {
    removeSaveFolder();
    const std::string folder = makeTempFolder("case");
    // Adding "/" to an empty result would name the filesystem root, which removeSaveFolder() would
    // later try to delete.
    if (!folder.empty()) g_saveFolder = folder + "/";
}

// The screen globals as the process started with them, before any launch wrote them.
struct ScreenGlobals {
    eng::Size design = broloFramework::DESIGN_SIZE;
    eng::Size screen = broloFramework::SCREEN_SIZE;
    eng::Size offset = broloFramework::DESIGN_OFFSET;
    float designScale = broloFramework::DESIGN_SCALE;
    float backgroundScale = broloFramework::BAC_SCALE;
    bool iphoneX = broloFramework::IPHONE_X;
    int resolutionType = broloFramework::RESOLUTION_TYPE;

    // A global added to the fields above needs its line here too, or one case's value carries into
    // the next.
    void restore() const {
        broloFramework::DESIGN_SIZE = design;
        broloFramework::SCREEN_SIZE = screen;
        broloFramework::DESIGN_OFFSET = offset;
        broloFramework::DESIGN_SCALE = designScale;
        broloFramework::BAC_SCALE = backgroundScale;
        broloFramework::IPHONE_X = iphoneX;
        broloFramework::RESOLUTION_TYPE = resolutionType;
    }
};
const ScreenGlobals kInitialScreenGlobals;

// Managers first: their destructors take their timers off the scheduler the engine reset clears next.
void endGameAndEngine() {
    singletons::destroyAll();
    ZBAudioUtil::destroyInstance();
    GameUtils::resetOverlays();
    catLevel::setSourceForTests({});
    GuidanceController::getInstance()->resetForTests();
    endScenes();
}

// One line per tree of nodes left alive: its top node, its references and how many nodes hang under it.
std::vector<std::string> leftNodes(const std::vector<const eng::Node*>& baseline) {
    const std::vector<const eng::Node*> live = eng::Node::liveNodes();
    std::unordered_set<const eng::Node*> left(live.begin(), live.end());
    // Baseline pointers are only compared, never followed, so nodes that died during the case do
    // no harm here.
    for (const eng::Node* node : baseline) left.erase(node);
    std::vector<const eng::Node*> tops;
    std::unordered_map<const eng::Node*, size_t> under;
    // Walks the live list rather than the set, so the report keeps the order of liveNodes().
    for (const eng::Node* node : live) {
        if (!left.count(node)) continue;
        // Climbs while the parent is also a leftover. If A holds B and B holds C, all three left,
        // A becomes the only top with 2 under it. A leftover below a baseline node is a top of its
        // own.
        const eng::Node* top = node;
        while (top->getParent() && left.count(top->getParent())) top = top->getParent();
        if (top == node) tops.push_back(node);
        else ++under[top];
    }
    std::vector<std::string> lines;
    for (const eng::Node* top : tops) {
        std::string line = "node " + eng::describe(top) + " with " + std::to_string(top->getReferenceCount()) +
                           " reference(s)";
        if (size_t count = under[top]) line += " and " + std::to_string(count) + " node(s) under it";
        lines.push_back(line);
    }
    return lines;
}

void resetClock() {
    plat::Clock::setNow(kStartMillis);
    plat::Clock::setUtcOffsetSeconds(0);
}

}  // namespace

void resetProcess() {
    endGameAndEngine();
    kInitialScreenGlobals.restore();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The store is closed before makeSaveFolder() deletes the folder its file may be in.
    eng::UserDefault::resetForTests();
    eng::FileUtils::destroyInstance();
    eng::Image::setStandInForMissing(false);
    makeSaveFolder();
    // destroyInstance() above dropped the old settings, so the new instance needs its asset root
    // and writable path again. The path can only be set once makeSaveFolder() has run.
    eng::FileUtils::getInstance()->setAssetRoot(CATGAME_ASSETS_DIR);
    eng::FileUtils::getInstance()->setWritablePath(g_saveFolder);
    eng::SimpleAudioEngine::getInstance()->reset();
    eng::Application::resetDevice();
    eng::GLView::setDefaultFrameSize(eng::Size(1080, 1920));
    eng::GLView::setGLContextAttrs(eng::GLContextAttrs());
    plat::Rng::clearScript();
    resetClock();
    // Late in the reset, so objects the steps above left in the pool are gone before the baseline
    // is taken; the log is cleared last to drop messages from the reset itself.
    eng::drainPool();
    eng::clearLog();
}

const std::string& saveFolder() { return g_saveFolder; }

// Lighter than resetProcess(): scenes and managers stay as they are, so a case that needs new
// managers must end them itself.
void freshStore() {
    eng::UserDefault::resetForTests();
    std::error_code ignored;
    // Deletes the entries but keeps the folder, so paths already taken from saveFolder() stay
    // valid.
    for (const auto& entry : std::filesystem::directory_iterator(g_saveFolder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
    eng::FileUtils::getInstance()->setWritablePath(g_saveFolder);
    plat::Rng::clearScript();
    resetClock();
}

// Can run several times for one case, from the fixture's TearDown, leftoversOfCase() and
// endGameAndEngine(), so each step must cope with having nothing left to end. The pool is drained
// last to free what the reset released into it.
void endScenes() {
    plat::shutdown();
    eng::Director::getInstance()->reset();
    eng::drainPool();
}

std::vector<std::string> leftoversOfCase(const std::vector<const eng::Node*>& baseline) {
    // The scenes end first, so screens that stop listening when they leave the stage have done so.
    endScenes();
    std::vector<std::string> lines;
    // Read before the managers are destroyed, since lists that go with them could no longer be
    // reported.
    for (const std::string& listener : delegatelists::leftovers()) lines.push_back("listener " + listener);
    // Lists that outlive the managers (the bridges' own) must not report this case's leftovers again.
    delegatelists::clearAll();
    endGameAndEngine();
    // Observers and nodes are checked only after the managers are gone, so whatever a manager's
    // destructor removes is not reported.
    auto* center = eng::NotificationCenter::getInstance();
    for (const std::string& observer : center->describeObservers()) lines.push_back("observer of " + observer);
    // Without this, the next case would be blamed for the same observers.
    center->removeAllObserversOfAllTargets();
    for (const std::string& node : leftNodes(baseline)) lines.push_back(node);
    return lines;
}

void finishCase() {
    const std::vector<std::string> lines = leftoversOfCase(g_baseline);
    if (!lines.empty()) {
        std::string message = "the case left behind what it should have removed:";
        for (const std::string& line : lines) message += "\n  " + line;
        ADD_FAILURE() << message;
    }
}

namespace {

class CaseListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        resetProcess();
        // Taken after the reset, so nodes that survive it are not held against this case.
        g_baseline = eng::Node::liveNodes();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        finishCase();
        removeSaveFolder();
    }
};

}  // namespace

// GoogleTest owns the appended listener and deletes it. It delivers end events in reverse order of
// registration, so this check runs before the default printer reports the case's result.
void installCaseListener() { ::testing::UnitTest::GetInstance()->listeners().Append(new CaseListener()); }

}  // namespace testsupport
