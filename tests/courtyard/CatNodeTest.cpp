// Friend cats: a line at a time, each counted once, and a fresh look on every entry.
#include "CourtyardFixture.h"
#include "Courtyard/CatNode.h"
#include "GameData/CatInfoManager.h"
#include "eng/spine/SkeletonAnimation.h"
#include "eng/ui/Text.h"

namespace courtyardtest {
namespace {

class CatNodeTest : public CourtyardTest {};

TEST_F(CatNodeTest, ALineWhileOneShowsIsDroppedAndNotCounted) {
    useTaskGroup(901);
    // Holds its own reference, so the cat outlives removeFromParent at the end.
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    eng::Director::getInstance()->getRunningScene()->addChild(cat.get());
    auto* text = dynamic_cast<eng::ui::Text*>(cat->getConversationNode()->getChildByName("txt"));
    ASSERT_TRUE(text);
    cat->showConversation("first");
    // One second in, the first line is still up, so the second call must change neither the text
    // nor the task count.
    runFor(1);
    cat->showConversation("second");
    EXPECT_EQ(text->getString(), "first");
    EXPECT_EQ(taskCount(CatNode::kTalkTask), 1);
    // Brings the total to 3.1 seconds, by when the line has gone and the next one is accepted and
    // counted.
    runFor(2.1);
    EXPECT_FALSE(cat->getIsConversationShowing());
    cat->showConversation("third");
    EXPECT_EQ(text->getString(), "third");
    EXPECT_EQ(taskCount(CatNode::kTalkTask), 2);
    cat->removeFromParent();
}

TEST_F(CatNodeTest, PlayAnimationClearsTheOtherTracks) {
    eng::RefPtr<CatNode> cat(CatNode::create());
    ASSERT_TRUE(cat);
    cat->playAnimation(1, "cat_idle_L", true, false);
    // The first call fills track 1; this one, with true as its last argument, must empty it and be
    // current on track 0.
    cat->playAnimation(0, "cat_walk_R", true, true);
    EXPECT_FALSE(cat->getCatNodeSpine()->getCurrent(1));
    ASSERT_TRUE(cat->getCatNodeSpine()->getCurrent(0));
    EXPECT_EQ(cat->getCatNodeSpine()->getCurrent(0)->animation->name, "cat_walk_R");
}

}  // namespace
}  // namespace courtyardtest
