// The journal's per-frame work: one frame of a diary page being scratched, and a collection page
// turn that builds the next page of six icons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "Component/smearnode/SmearNode.h"
#include "Journal/CollectionDataManager.h"
#include "Journal/CollectionPage.h"
#include "Journal/DiaryItem.h"
#include "Journal/DiaryManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "eng/ui/PageView.h"
#include "support/EngineFixture.h"
#include "support/StageQueries.h"

namespace {

void addImage(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 255);
    std::string png;
    eng::Image::encodePng(rgba.data(), width, height, false, png);
    eng::FileUtils::getInstance()->addOverlayFile(path, png);
}

// A running 640 x 960 scene over the shipped layouts and diary, installed a day ago.
eng::Scene* journalScene() {
    const std::string writable = (std::filesystem::temp_directory_path() / "catgame-journal-bench").string();
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    testsupport::resetEngine(writable);
    testsupport::setUpView({640, 960}, {640, 960});
    broloFramework::SCREEN_SIZE = eng::Size(640, 960);
    broloFramework::Localization::getInstance();
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    const long long now = plat::Clock::nowMillis() / 1000;
    eng::UserDefault::getInstance()->setStringForKey("KEY_INSTALL_TIME", std::to_string(now - 86400));
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->tick();
    return scene;
}

// A finger rubbing one row of the cover back and forth, 40 points a frame, so the page never opens.
void BM_DiaryScratchFrame(benchmark::State& state) {
    eng::Scene* scene = journalScene();
    const int pageId = DiaryManager::getInstance()->getAllDiaryInfo().front()->get_id();
    const std::string folder = "content/dairy/" + std::to_string(pageId);
    addImage(folder + "/bg.png", 580, 760);
    addImage(folder + "/10101.png", 300, 300);
    addImage("ui_public/diary/bg2.png", 580, 760);
    addImage("content/public/solid_brush_96.png", 96, 96);
    addImage("ui/public/new_icon.png", 60, 60);
    DiaryItem* page = DiaryItem::create(DiaryManager::getInstance()->getInfoById(pageId));
    page->setPosition(320, 480);
    scene->addChild(page);
    const eng::Rect box = page->getBoundingBox();
    const float y = box.getMidY();
    float x = box.getMinX() + 50;
    float step = 40;
    eng::input::touchBegin(0, x, y);
    for (auto _ : state) {
        if (x + step > box.getMaxX() - 50 || x + step < box.getMinX() + 50) step = -step;
        x += step;
        eng::input::touchMove(0, x, y);
        eng::Director::getInstance()->tick();
    }
    eng::input::touchEnd(0, x, y);
    SmearNode* cover = testsupport::findOnStage<SmearNode>(page);
    state.counters["cells"] = cover ? cover->getPrecentCount() : -1;
    testsupport::resetEngine("");
}
BENCHMARK(BM_DiaryScratchFrame)->Unit(benchmark::kMicrosecond);

// Turning between the middle pages of the furniture tab: each turn fills the next page's six cells
// and empties the page two away. Argument 0: the pictures the assets lack are searched for each time
// they are asked; 1: they load as the runner's stand-ins.
void BM_CollectionPageTurn(benchmark::State& state) {
    journalScene();
    eng::Image::setStandInForMissing(state.range(0) == 1);
    for (CollectionInfo* info : CollectionDataManager::getInstance()->rebuildCollectionData(kCollectionFurniture))
        addImage(info->getIconPath(), 160, 160);
    CollectionPage* book = CollectionPage::showCollectionPage(kCollectionFurniture, 100, nullptr);
    eng::Director::getInstance()->tick();
    eng::ui::PageView* pages = testsupport::findOnStage<eng::ui::PageView>(book);
    const ssize_t last = book->getPageCount() - 2;
    ssize_t next = 1;
    ssize_t step = 1;
    for (auto _ : state) {
        pages->scrollToPage(next);
        eng::Director::getInstance()->tick();
        if (next + step > last || next + step < 1) step = -step;
        next += step;
    }
    state.counters["pages"] = book->getPageCount();
    eng::Image::setStandInForMissing(false);
    testsupport::resetEngine("");
}
BENCHMARK(BM_CollectionPageTurn)->ArgName("standIns")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
