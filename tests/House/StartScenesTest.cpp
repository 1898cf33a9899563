// The logo and the loading screen: their timings, the cat figure along the bar and the tip.
#include "HouseFixture.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "House/DefaultScene.h"
#include "House/MoxetaLoadingScene.h"
#include "eng/Rng.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"

namespace housetest {
namespace {

class StartScenesTest : public HouseTest {
protected:
    void show(eng::Scene* scene) {
        ASSERT_TRUE(scene);
        eng::Director::getInstance()->replaceScene(scene);
        tick();
    }
    template <class T>
    static T* named(const char* name) {
        return dynamic_cast<T*>(eng::Director::getInstance()->getRunningScene()->findByName(name));
    }
};

TEST_F(StartScenesTest, LogoHandsOverAfterOnePointNineFiveSecondsWithoutItsPicture) {
    int handOvers = 0;
    show(DefaultScene::sceneWithDelegate([&] { ++handOvers; }));
    runFor(1.9);
    EXPECT_EQ(handOvers, 0);
    runFor(0.1);
    EXPECT_EQ(handOvers, 1);
    runFor(5);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(StartScenesTest, LoadingCallsBackOnceAtTwoSecondsAndWalksTheCatAlongTheBar) {
    int done = 0;
    show(MoxetaLoadingScene::create([&] { ++done; }));
    auto* bar = named<eng::ui::LoadingBar>("bar");
    eng::Node* cat = named<eng::Node>("cat");
    ASSERT_TRUE(bar && cat);
    const float startX = -200;  // the layout's figure stands at the bar's left end
    const float width = bar->getContentSize().width;
    runFor(1.0);
    EXPECT_NEAR(bar->getPercent(), 50, 1.5);
    EXPECT_NEAR(cat->getPositionX(), startX + width * bar->getPercent() / 100, 0.01);
    runFor(0.95);
    EXPECT_EQ(done, 0);
    runFor(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(cat->getPositionX(), startX + width);
    runFor(3);
    EXPECT_EQ(done, 1) << "the per-frame update goes on, the callback does not";
}

TEST_F(StartScenesTest, TipIsOneOfTheSevenTexts) {
    // randomI(1, 7) is 1 + raw % 7: raw 6 gives 7, raw 7 gives 1.
    for (long raw : {6L, 7L}) {
        plat::Rng::script({raw});
        show(MoxetaLoadingScene::create(nullptr));
        const int id = 9040000 + 1 + static_cast<int>(raw % 7);
        EXPECT_EQ(named<eng::ui::Text>("txt_tips")->getString(),
                  SingleTon<broloFramework::Localization>::getInstance()->getString(id));
        EXPECT_FALSE(named<eng::ui::Text>("txt_tips")->getString().empty()) << id;
    }
}

TEST_F(StartScenesTest, EachLoadingLeavesNoAtlasWithoutAnOwner) {
    // Three entries, as relaunches in one process do: an atlas left behind by each would leak.
    for (int i = 0; i < 3; ++i) {
        show(MoxetaLoadingScene::create(nullptr));
        EXPECT_EQ(GameUtils::catSpineAtlas, nullptr);
    }
}

TEST_F(StartScenesTest, LoadingWithoutItsLayoutIsNotBuilt) {
    eng::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(MoxetaLoadingScene::create(nullptr), nullptr);
}

TEST_F(StartScenesTest, LoadingSkipsThePlacementWhenTheBarIsGone) {
    show(MoxetaLoadingScene::create(nullptr));
    named<eng::Node>("bar")->removeFromParent();
    runFor(0.5);  // no crash, and the cat stays where it was
    EXPECT_FLOAT_EQ(named<eng::Node>("cat")->getPositionX(), -200);
}

}  // namespace
}  // namespace housetest
