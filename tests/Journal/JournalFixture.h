#pragma once
// The overlay fixture over the shipped diary table, with the journal's pictures supplied as small
// in-memory images and the install time one whole day before the clock.
#include <string>

#include "BroloFramework/OverlayFixture.h"
#include "Journal/CollectionDataManager.h"
#include "Journal/DiaryManager.h"

namespace journaltest {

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
        CollectionDataManager::getInstance()->clearCachedData(0);
        installedDaysAgo(1);
        addPictures(0);
    }
    void TearDown() override {
        CollectionDataManager::getInstance()->clearCachedData(0);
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
    static DiaryManager* diary() { return DiaryManager::getInstance(); }

    static void installedDaysAgo(int days) {
        const long long now = plat::Clock::nowMillis() / 1000;
        store()->setStringForKey("KEY_INSTALL_TIME", std::to_string(now - days * 86400LL));
        store()->flush();
    }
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
