// Friend cats: a line at a time, each counted once, and a fresh look on every entry.
#include <set>
#include <vector>

#include "CourtyardFixture.h"
#include "Courtyard/CatNode.h"
#include "GameData/CatInfoManager.h"
#include "eng/TextureCache.h"
#include "eng/spine/SkeletonAnimation.h"
#include "support/ManagerTestEnv.h"
#include "eng/ui/Text.h"

namespace courtyardtest {
namespace {

// These tests put a CatNode straight into the running scene, without a courtyard, and read results
// back from three places: the skeleton's tracks and slots, the bubble's text and the stored task
// counter.
class CatNodeTest : public CourtyardTest {
protected:
    // The look a cat's body shows: the catalogue id whose skin image its body slot draws, 0 for none.
    static int lookOf(CatNode* cat, const std::vector<int>& ids) {
        // The cast gives null when the slot holds no region attachment, which the comparison below
        // has to allow for.
        auto* region = dynamic_cast<eng::spine::RegionAttachment*>(cat->getCatNodeSpine()->findSlot("body_1")->attachment);
        eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
        for (int id : ids) {
            eng::Texture2D* skin = cache->getTextureForKey("content/skin/" + std::to_string(id) + "/body_1.png");
            // Both null checks matter: without them a region that has no texture would match an id
            // whose skin is not in the cache.
            if (region && skin && region->rendererData.texture.get() == skin) return id;
        }
        return 0;
    }
    // Adds the cat and runs one frame. The cat stays on stage so its look can be read, and the
    // caller removes it before the next entry because a node has one parent at a time.
    static void enterAndLeave(CatNode* cat) {
        eng::Director::getInstance()->getRunningScene()->addChild(cat);
        tick();
    }
};

TEST_F(CatNodeTest, ALineWhileOneShowsIsDroppedAndNotCounted) {
    // The group is stored before the cat speaks, so that task 90104 is among today's tasks when
    // the line is counted.
    useTaskGroup(901);
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    eng::Director::getInstance()->getRunningScene()->addChild(cat.get());
    auto* text = dynamic_cast<eng::ui::Text*>(cat->findByName("txt"));
    ASSERT_TRUE(text);
    cat->showConversation("first");
    runFor(1);
    cat->showConversation("second");
    EXPECT_EQ(text->getString(), "first");
    EXPECT_EQ(taskCount(90104), 1);
    // This makes 3.1 s since "first" began, while at 1 s it still blocked "second".
    runFor(2.1);
    // The line is over: the next one shows.
    cat->showConversation("third");
    EXPECT_EQ(text->getString(), "third");
    EXPECT_EQ(taskCount(90104), 2);
    cat->removeFromParent();
}

TEST_F(CatNodeTest, PlayAnimationClearsTheOtherTracks) {
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    cat->playAnimation(1, "cat_idle_L", true, false);
    // Starting track 0 with the last argument true must empty track 1, which was filled with that
    // argument false.
    cat->playAnimation(0, "cat_walk_R", true, true);
    EXPECT_FALSE(cat->getCatNodeSpine()->getCurrent(1));
    ASSERT_TRUE(cat->getCatNodeSpine()->getCurrent(0));
    EXPECT_EQ(cat->getCatNodeSpine()->getCurrent(0)->animation->name, "cat_walk_R");
}

TEST_F(CatNodeTest, EveryEntryDrawsALookFromTheWholeCatalogue) {
    // Neither cat is unlocked at level 0, and neither is the player's: both still come up.
    testenv::addTable("configs/cat_data.csv",
                      "id,name,description,unlock_level,cost_coin,cost_diamond,exp\r\n"
                      "10105,1,1,9,800,0,0\r\n"
                      "10106,1,1,9,0,20,0\r\n");
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    std::set<int> looks;
    // One cat enters repeatedly, so a look chosen once at creation would leave a single id in the
    // set. With even draws, twelve entries would miss one of the two looks about once in 2048
    // runs.
    for (int entry = 0; entry < 12; ++entry) {
        enterAndLeave(cat.get());
        const int look = lookOf(cat.get(), {10105, 10106});
        EXPECT_NE(look, 0) << "entry " << entry;
        looks.insert(look);
        cat->removeFromParent();
    }
    EXPECT_EQ(looks, (std::set<int>{10105, 10106}));
}

TEST_F(CatNodeTest, AnEmptyCatalogueKeepsTheDefaultLookAndABubbleWithoutTextStillCounts) {
    // With a header and no rows there is no id to draw, and the replaced layout has no "txt" node
    // for the bubble to write to.
    testenv::addTable("configs/cat_data.csv", "id,name,description,unlock_level,cost_coin,cost_diamond,exp\r\n");
    testenv::addTable("dialog.csb", "#layout 1\nNode bubble\n");
    useTaskGroup(901);
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    // The slot is read again on each call, so a swapped attachment would show up as a different
    // texture.
    auto bodyTexture = [&cat] {
        auto* region = dynamic_cast<eng::spine::RegionAttachment*>(cat->getCatNodeSpine()->findSlot("body_1")->attachment);
        return region ? region->rendererData.texture.get() : nullptr;
    };
    eng::Ref* before = bodyTexture();
    enterAndLeave(cat.get());
    EXPECT_EQ(bodyTexture(), before);
    ASSERT_TRUE(cat->findByName("dialog_root"));
    cat->showConversation("hello");
    EXPECT_EQ(taskCount(90104), 1);
    runFor(3.1);
    cat->showConversation("again");
    EXPECT_EQ(taskCount(90104), 2) << "the line was over";
    cat->removeFromParent();
}

}  // namespace
}  // namespace courtyardtest
