#pragma once
// The screen fixture for the care screens: sounds on, stand-in pictures, small tables of a test's own
// (`addTables`) and the progression routes cleared.
#include "Progression/ProgressionRoutes.h"
#include "eng/UserDefault.h"
#include "support/ManagerTestEnv.h"
#include "support/ScreenFixture.h"

namespace caretest {

class CareTest : public testsupport::ScreenTest {
protected:
    CareTest() {
        options.soundOn = true;
        options.standIns = true;
    }
    void SetUp() override {
        ScreenTest::SetUp();
        progression::resetRoutes();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        progression::resetRoutes();
    }

    static void setStored(const char* key, int value) {
        eng::UserDefault::getInstance()->setIntegerForKey(key, value);
        eng::UserDefault::getInstance()->flush();
    }
};

}  // namespace caretest
