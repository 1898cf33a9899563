/*
 * Checks how the language code is chosen and stored, how the string table is read and how the
 * resource search paths are built. Constructing a Localization does all three, so the fixture
 * first puts a view and a small string table in place, and tests set the device language or stored
 * code before constructing. The results land in the UserDefault and FileUtils singletons. A live
 * object picks up a changed language or resolution type when clearSearchPath() is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/Localization.h"
#include "BroloFramework/ScreenGlobals.h"
#include "support/EngineFixture.h"
#include "eng/Application.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

using broloFramework::Localization;
using Paths = std::vector<std::string>;

namespace {

// The device's side of the launch: an application object that reports the device language.
struct DeviceApp : eng::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class LocalizationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        setFrame(1080, 1920);
        // The table carries its edge cases with it: CRLF line ends, a second row for id 1 that
        // must lose to the first, and the id "x3", which is not a number and reads as 0.
        eng::FileUtils::getInstance()->addOverlayFile(
            "configs/strings.csv",
            "id,string_zh,string_en\r\n1,\xE7\x8C\xAB,cat\r\n2,\xE7\x8B\x97,dog\r\n1,x,again\r\n"
            "x3,zero,nought\r\n");
    }
    static void setFrame(float w, float h) {
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(w, h);
        eng::Director::getInstance()->setOpenGLView(view);
    }
    static std::string storedCode() {
        return eng::UserDefault::getInstance()->getStringForKey(Localization::kLanguageCodeKey, "<none>");
    }
    // Built with the fixture, before SetUp, so an application object exists by the time a test
    // constructs a Localization.
    DeviceApp app_;
};

TEST_F(LocalizationTest, FirstStartTakesTheDeviceLanguage) {
    struct Case {
        const char* device;
        const char* code;
        const char* text;
        bool chinese;
    };
    // "fr" has no column in the table and falls back to English; "zh" and "en" are taken as they
    // are.
    const Case cases[] = {
        {"fr", "en", "cat", false},
        {"zh", "zh", "\xE7\x8C\xAB", true},
        {"en", "en", "cat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        eng::UserDefault::resetForTests();
        // Each case has to look like a first start. Without the deletion, the code stored by the
        // case before would stand and the device language would not be asked.
        eng::UserDefault::getInstance()->deleteValueForKey(Localization::kLanguageCodeKey);
        eng::UserDefault::getInstance()->flush();
        eng::Application::setDeviceLanguageCode(c.device);
        Localization strings;
        EXPECT_EQ(storedCode(), c.code);
        std::string folder = std::string("res-normal-") + c.code;
        // The language folder comes first, so its files win over the shared ones in res-normal.
        EXPECT_EQ(strings.getBasePaths(), (Paths{folder, "res-normal", "fonts"}));
        EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(), (Paths{folder, "res-normal", "fonts"}));
        EXPECT_EQ(strings.getString(1), c.text) << "the first row of an id wins";
        EXPECT_EQ(strings.isChinese(), c.chinese);
    }
}

TEST_F(LocalizationTest, StoredChoiceStandsAndIsNotOverwritten) {
    eng::Application::setDeviceLanguageCode("zh");
    eng::UserDefault::getInstance()->setStringForKey(Localization::kLanguageCodeKey, "en");
    eng::UserDefault::getInstance()->flush();
    Localization strings;
    EXPECT_EQ(storedCode(), "en");
    EXPECT_EQ(strings.getString(2), "dog");
    EXPECT_FALSE(strings.isChinese());
    // The settings switch the language and rebuild.
    eng::UserDefault::getInstance()->setStringForKey(Localization::kLanguageCodeKey, "zh");
    eng::UserDefault::getInstance()->flush();
    // The rebuild reads the stored code again and changes both the texts and the folders, without
    // a new object.
    strings.clearSearchPath();
    EXPECT_EQ(strings.getString(2), "\xE7\x8B\x97");
    EXPECT_EQ(strings.getBasePaths(), (Paths{"res-normal-zh", "res-normal", "fonts"}));
}

TEST_F(LocalizationTest, UnknownIdsAndCellsReadEmptyOrZero) {
    Localization strings;
    EXPECT_EQ(strings.getString(99), "");
    // An unknown id yields an empty string and leaves a log line naming the id.
    EXPECT_TRUE(eng::logContains("Localization--> can't find string by id : 99, please check config table."));
    EXPECT_EQ(strings.getString(0), "nought") << "an id that is no number reads 0";
    eng::FileUtils::getInstance()->clearOverlay();
    // With both the overlay and the search paths gone, the table can't be found. Id 1 had a text
    // before, so the empty result below also shows that reloading discards the old rows.
    eng::FileUtils::getInstance()->setSearchPaths({});
    strings.loadResouce();
    EXPECT_EQ(strings.getString(1), "") << "a missing table lacks every id";
}

TEST_F(LocalizationTest, SubFoldersFollowEveryBasePathInOrder) {
    Localization strings;
    // The base folders stay in front, followed by each base combined with each sub-folder: 3 + 3 *
    // 2 = 9 entries.
    strings.setSearchPaths({"/csb", "/ui"});
    EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(),
              (Paths{"res-normal-en", "res-normal", "fonts", "res-normal-en/csb", "res-normal-en/ui", "res-normal/csb",
                     "res-normal/ui", "fonts/csb", "fonts/ui"}));
    // The engine's list now holds the new sub-folder under each of the three bases and no longer
    // the nine entries from before.
    strings.addSearchPaths("/content");
    EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(),
              (Paths{"res-normal-en/content", "res-normal/content", "fonts/content"}));
    // Both sub-folders are known by now, "/csb" from setSearchPaths() and "/content" from the call
    // above, so the list keeps its three entries.
    strings.addSearchPaths("/content");
    strings.addSearchPaths("/csb");
    EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths().size(), 3u) << "known sub-folders change nothing";
    strings.clearSearchPath();
    EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(), (Paths{"res-normal-en", "res-normal", "fonts"}));
}

TEST_F(LocalizationTest, HighDefinitionLayoutAddsTheHdFolders) {
    // Set before the object is built, because the constructor derives the folders from it. The HD
    // folders go in front and the normal ones remain as fallback.
    broloFramework::RESOLUTION_TYPE = 1;
    setFrame(1536, 2048);
    Localization strings;
    EXPECT_EQ(strings.getBasePaths(), (Paths{"res-hd-en", "res-hd", "res-normal-en", "res-normal", "fonts"}));
    // The frame is still 1536 by 2048, so it is the type and not the frame size that removes the
    // HD folders.
    broloFramework::RESOLUTION_TYPE = 0;
    strings.clearSearchPath();
    EXPECT_EQ(strings.getBasePaths(), (Paths{"res-normal-en", "res-normal", "fonts"}));
}

}  // namespace
