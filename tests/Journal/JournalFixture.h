#pragma once
// A running 640 x 960 scene over the shipped layouts and diary table, with the journal's pictures
// supplied as small in-memory images and the install time one whole day before the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Journal/CollectionDataManager.h"
#include "Journal/DiaryManager.h"
#include "eng/AudioEngine.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "eng/ui/TapHarness.h"
#include "BroloFramework/OverlayFixture.h"
#include "support/EngineFixture.h"

namespace journaltest {

inline std::string pngBytes(int width, int height, const eng::Color4B& color = eng::Color4B(255, 255, 255, 255)) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    std::string out;
    eng::Image::encodePng(rgba.data(), width, height, false, out);
    return out;
}

inline void addImage(const std::string& path, int width, int height) {
    eng::FileUtils::getInstance()->addOverlayFile(path, pngBytes(width, height));
}

// The shipped diary's first pages: day 0, day 1, day 2 and later.
constexpr int kDayZeroPage = 80001;
constexpr int kDayOnePage = 80002;
constexpr int kDayTwoPage = 80003;
// The page background and the cover share a size; pages are scaled to 490 points wide.
constexpr int kPageW = 245, kPageH = 300;

class JournalTest : public overlaytest::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        testsupport::setUpView({640, 960}, {640, 960});
        savedScreen_ = broloFramework::SCREEN_SIZE;
        broloFramework::SCREEN_SIZE = eng::Size(640, 960);
        // Built first: its first use replaces the search paths with the language's base folders.
        broloFramework::Localization::getInstance();
        eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
        CollectionDataManager::getInstance()->clearCachedData(0);
        installedDaysAgo(1);
        addPictures(0);
    }
    void TearDown() override {
        CollectionDataManager::getInstance()->clearCachedData(0);
        broloFramework::SCREEN_SIZE = savedScreen_;
        OverlayTest::TearDown();
    }

    // Every picture of the journal, but the background of the page `without` (0: none left out).
    static void addPictures(int without) {
        for (DiaryInfo* page : DiaryManager::getInstance()->getAllDiaryInfo()) {
            const std::string folder = "content/dairy/" + std::to_string(page->get_id());
            if (page->get_id() != without) addImage(folder + "/bg.png", kPageW, kPageH);
            addImage(folder + "/10101.png", 100, 100);
        }
        addImage("ui_public/diary/bg2.png", kPageW, kPageH);
        addImage("content/public/solid_brush_96.png", 96, 96);
        addImage("ui/public/new_icon.png", 40, 40);
    }
    static void tick() { eng::Director::getInstance()->tick(); }
    static void runFor(double seconds) { eng::Director::getInstance()->runFor(seconds); }
    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    static DiaryManager* diary() { return DiaryManager::getInstance(); }

    static void installedDaysAgo(int days) {
        const long long now = plat::Clock::nowMillis() / 1000;
        store()->setStringForKey("KEY_INSTALL_TIME", std::to_string(now - days * 86400LL));
        store()->flush();
    }
    static bool tap(const std::string& name) { return eng::test::tapNode(name); }
    static bool played(const std::vector<std::string>& list, const std::string& path) {
        return std::find(list.begin(), list.end(), path) != list.end();
    }

private:
    eng::Size savedScreen_;
};

// Counts the diary's notifications while it lives.
struct DiaryCounter : DiaryDelegate {
    explicit DiaryCounter(DiaryManager* manager) : manager(manager) { manager->addDelegate(this); }
    ~DiaryCounter() { manager->removeDelegate(this); }
    void onDiaryStatusChanged() override { ++count; }
    DiaryManager* manager;
    int count = 0;
};

}  // namespace journaltest
