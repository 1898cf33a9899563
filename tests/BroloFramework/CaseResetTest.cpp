// The per-case reset and the check of what a case left behind, which every test binary runs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Role/RoleAttributeManager.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "support/EngineFixture.h"

namespace {

// A listener that does nothing when told of a change. It has a named type because the report of
// leftovers prints the class name.
struct LeftBehind : RoleAttributeChangeDelegate {
    void onRoleAttributeChanged(AttributeType) override {}
};

// A screen that listens to the cat while it is on stage.
struct MoodLabel : eng::Node, RoleAttributeChangeDelegate {
    static MoodLabel* create() { return eng::createWithInit<MoodLabel>(); }
    void onEnter() override {
        Node::onEnter();
        // Paired with the removal in onExit. The manager is reached through its singleton, so a
        // label that left without removing itself would stay in that list.
        RoleAttributeManager::getInstance()->addDelegate(this);
    }
    void onExit() override {
        RoleAttributeManager::getInstance()->removeDelegate(this);
        Node::onExit();
    }
    void onRoleAttributeChanged(AttributeType) override {}
};

LeftBehind g_listener;
// Lends its address as the observer's identity; its value is not used.
int g_observer;
eng::Node* g_kept = nullptr;

class CaseResetTest : public testsupport::EngineTest {};

TEST_F(CaseResetTest, PutsEveryPieceOfProcessStateBack) {
    // Copied by value, because the reset changes what saveFolder returns and the old name is
    // needed for the comparison.
    const std::string firstFolder = testsupport::saveFolder();
    eng::UserDefault::getInstance()->setIntegerForKey("coins", 7);
    // Flushed so that the value is written out too, and dropping what is held in memory would not
    // be enough to lose it.
    eng::UserDefault::getInstance()->flush();
    eng::FileUtils::getInstance()->addSearchPath("csb");
    RoleAttributeManager::getInstance()->setMood(3);
    broloFramework::RESOLUTION_TYPE = 1;
    broloFramework::DESIGN_SCALE = 2;
    // Nothing in this case asks for the scripted number directly, so the reset has to discard it.
    plat::Rng::script({5});
    plat::Clock::advance(90);
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::Director::getInstance()->tick();

    testsupport::resetProcess();

    EXPECT_NE(testsupport::saveFolder(), firstFolder);
    EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), testsupport::saveFolder());
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("coins", 0), 0);
    EXPECT_TRUE(eng::FileUtils::getInstance()->getSearchPaths().empty());
    // Compared with a newly built manager instead of a fixed number, so a new default mood needs
    // no change here. The mood set above must differ from that default, or this check would prove
    // nothing.
    EXPECT_EQ(RoleAttributeManager::getInstance()->getMood(), RoleAttributeManager().getMood());
    EXPECT_EQ(broloFramework::RESOLUTION_TYPE, 0);
    EXPECT_EQ(broloFramework::DESIGN_SCALE, 0);
    EXPECT_EQ(plat::Rng::scriptedLeft(), 0u);
    EXPECT_EQ(plat::Clock::nowMillis(), testsupport::kStartMillis);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(CaseResetTest, WhatACaseLeavesBehindFailsItByName) {
    RoleAttributeManager::getInstance()->addDelegate(&g_listener);
    eng::NotificationCenter::getInstance()->addObserver(&g_observer, [](eng::Ref*) {}, "cat_fed");
    g_kept = eng::Node::create();
    g_kept->setName("pot");
    g_kept->addChild(eng::Node::create(), 0, "lid");
    // This reference outlives the pool's, which is what makes the tree a leftover.
    g_kept->retain();

    // The macro passes on exactly one nonfatal failure containing the text, so the listener, the
    // observer and the node tree must be reported together in a single failure. The address after
    // 0x varies and is left out.
    EXPECT_NONFATAL_FAILURE(testsupport::finishCase(), "listener (anonymous namespace)::LeftBehind at 0x");
    g_kept->release();
    g_kept = nullptr;
}

TEST_F(CaseResetTest, EveryKindOfLeftoverIsNamed) {
    RoleAttributeManager::getInstance()->addDelegate(&g_listener);
    eng::NotificationCenter::getInstance()->addObserver(&g_observer, [](eng::Ref*) {}, "cat_fed");
    eng::Node* pot = eng::Node::create();
    pot->setName("pot");
    pot->addChild(eng::Node::create(), 0, "lid");
    pot->addChild(eng::Node::create());
    // Creation and this call make two references. The pool gives one back before the report is
    // written, hence the 1 reference expected below.
    pot->retain();

    eng::Node* label = eng::Node::create();
    label->retain();

    std::vector<std::string> lines = testsupport::leftoversOfCase({});
    // The report is plain text, so the nodes can go before it is checked. Releasing them ahead of
    // the ASSERT also means a failed one, which returns at once, does not leave them behind.
    pot->release();
    label->release();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("LeftBehind at 0x"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("in a RoleAttributeChangeDelegate list"), std::string::npos) << lines[0];
    // A search from the end limited to position 0 is a test for a prefix; the address that follows
    // differs from run to run.
    EXPECT_EQ(lines[1].rfind("observer of \"cat_fed\" observed by 0x", 0), 0u) << lines[1];
    // One line a tree: its top node by name, or by class without one.
    EXPECT_EQ(lines[2], "node pot with 1 reference(s) and 2 node(s) under it");
    EXPECT_EQ(lines[3], "node Node with 1 reference(s)");
    // Reported once: the lists are empty for the next case.
    EXPECT_TRUE(testsupport::leftoversOfCase({}).empty());
}

TEST_F(CaseResetTest, AScreenThatStopsListeningWhenItLeavesTheStageLeavesNothing) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(MoodLabel::create());
    eng::Director::getInstance()->runWithScene(scene);
    eng::Director::getInstance()->tick();
    // Shows that the label did register on entering the stage; without this an empty report would
    // prove nothing. For the report to be empty, the scene must leave the stage before the lists
    // are looked at, so that onExit runs.
    ASSERT_EQ(RoleAttributeManager::getInstance()->delegateCount(), 1u);
    EXPECT_TRUE(testsupport::leftoversOfCase({}).empty());
}

}  // namespace
