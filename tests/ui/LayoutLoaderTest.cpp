#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <typeinfo>

#include "eng/Component.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/PageView.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextField.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using eng::Size;
using eng::Vec2;
using namespace eng::ui;

constexpr const char* kPopHint = R"(#layout 1
Layer root size=640,960
  Sprite bg image=ui_public/pop/bg.png pct=0.5,0.5
  Text setting_title pos=320,700 text="Hint \"1\"" fontSize=32
  Text Text_1 pos=320,520 text=""
  Button btn_confirm pos=440,300 size=180,80 tag=7
  Button btn_cancel pos=200,300 size=180,80 z=3
    Node btn_cancel_Audio file=sounds/ui/click.mp3
timeline fps=60
  anim in 0 20
  anim standby 21 80
  anim out 81 100
  key 0 bg scale=0.1
  key 20 bg scale=1
)";

class LayoutLoaderTest : public testsupport::EngineTest {
protected:
    void add(const std::string& path, const std::string& text) {
        eng::FileUtils::getInstance()->addOverlayFile(path, text);
    }
};

TEST_F(LayoutLoaderTest, DocumentBuildsTypedNamedNodes) {
    add("res-normal/csb/pop_hint.csb", kPopHint);
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    eng::RefPtr<eng::Node> root(loadLayout("pop_hint.csb"));
    ASSERT_TRUE(root);
    EXPECT_NE(dynamic_cast<eng::Layer*>(root.get()), nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 960));
    ASSERT_EQ(root->getChildrenCount(), 5u);

    EXPECT_NE(root->findByName<eng::Sprite*>("bg"), nullptr);
    auto* title = root->findByName<Text*>("setting_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hint \"1\"");
    EXPECT_EQ(title->getFontSize(), 32);
    EXPECT_EQ(title->getPosition(), Vec2(320, 700));
    EXPECT_EQ(root->findByName<Text*>("Text_1")->getString(), "");

    auto* confirm = root->findByName<Button*>("btn_confirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getContentSize(), Size(180, 80));
    EXPECT_EQ(confirm->getTag(), 7);
    EXPECT_TRUE(confirm->isTouchEnabled());
    EXPECT_EQ(root->findByName("btn_cancel")->getLocalZOrder(), 3);
    // The "<widget>_Audio" child carries the inert audio component of the same name.
    auto* audio = dynamic_cast<eng::ComAudio*>(root->findByName("btn_cancel_Audio")->getComponent("btn_cancel_Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getFile(), "sounds/ui/click.mp3");
    // A label is no button.
    EXPECT_EQ(root->findByName<Button*>("setting_title"), nullptr);
}

TEST_F(LayoutLoaderTest, EveryWidgetTypeTakesItsKeys) {
    add("all.csb", R"(#layout 1
Node root
  CheckBox box selected=true size=60,60
  Text label text="猫ab" fontSize=10
  TextAtlas coins text=12/30 atlas=ui/num.png,82,96,/
  TextField name text="your cat" size=300,40
  ImageView icon size=10,20 visible=false opacity=128
  LoadingBar bar percent=140 size=200,20
  Slider volume percent=30 size=200,20
  ScrollView list size=100,100 inner=100,500 direction=vertical
    Button row size=100,50
  PageView container size=300,200 clip=true
    Panel page_0
    Panel page_1
    Text caption text=x
  Include hint file=hint.csb pos=5,6
)");
    add("hint.csb", "#layout 1\nPanel hint_root size=50,50\n  Button btn_ok size=10,10\n");
    eng::RefPtr<eng::Node> root(loadLayout("all.csb"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->findByName<CheckBox*>("box")->isSelected());
    EXPECT_TRUE(root->findByName<Text*>("label")->getContentSize().equals(Size(18, 10)));
    auto* coins = root->findByName<TextAtlas*>("coins");
    EXPECT_EQ(coins->getStartChar(), '/');
    EXPECT_EQ(coins->getContentSize(), Size(5 * 82, 96));
    EXPECT_EQ(root->findByName<TextField*>("name")->getPlaceHolder(), "your cat");
    EXPECT_EQ(root->findByName<TextField*>("name")->getContentSize(), Size(300, 40));
    auto* icon = root->findByName<ImageView*>("icon");
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getOpacity(), 128);
    EXPECT_EQ(root->findByName<LoadingBar*>("bar")->getPercent(), 100);
    EXPECT_EQ(root->findByName<Slider*>("volume")->getPercent(), 30);
    auto* list = root->findByName<ScrollView*>("list");
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 500));
    EXPECT_EQ(root->findByName("row")->getParent(), list->getInnerContainer());
    auto* pages = root->findByName<PageView*>("container");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2);
    EXPECT_EQ(pages->getPage(1)->getName(), "page_1");
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(300, 200));
    EXPECT_NE(root->findByName("caption"), nullptr);
    // The included root takes the Include line's name and keys.
    eng::Node* hint = root->findByName("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), Vec2(5, 6));
    EXPECT_NE(hint->findByName<Button*>("btn_ok"), nullptr);
}

TEST_F(LayoutLoaderTest, BrokenFilesGiveNullAndNameFileAndLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case kCases[] = {
        {"layout 1\nNode root\n", "bad.csb:1:"},
        {"#layout 2\nNode root\n", "bad.csb:1:"},
        {"#layout 1\nNode root\n   Node odd\n", "bad.csb:3:"},
        {"#layout 1\nNode root\n    Node too_deep\n", "bad.csb:3:"},
        {"#layout 1\nNode root\n\tNode tab\n", "bad.csb:3:"},
        {"#layout 1\nNode root\nNode second\n", "bad.csb:3:"},
        {"#layout 1\n# only a comment\n", "bad.csb:2:"},
        {"#layout 1\nNode root\n  Text t text=\"open\n", "bad.csb:3:"},
        {"#layout 1\nNode\n", "bad.csb:2:"},
    };
    for (const Case& c : kCases) {
        eng::clearLog();
        add("bad.csb", c.text);
        EXPECT_EQ(loadLayout("bad.csb"), nullptr) << c.text;
        EXPECT_TRUE(eng::logContains(c.logged)) << c.text;
    }
}

TEST_F(LayoutLoaderTest, SoftFaultsAreLoggedAndSkipped) {
    add("soft.csb", "#layout 1\nNode root\n  Gadget thing pos=1,2\n  Button b colour=1 pos=abc scale=2 stray\n"
                    "timeline\n  anim in 5 2\n  anim ok 0 3\n  spin 4\n  key 1 b rot=3 scale=2\n");
    eng::RefPtr<eng::Node> root(loadLayout("soft.csb"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->findByName("thing")->getPosition(), Vec2(1, 2));
    EXPECT_EQ(root->findByName("b")->getScale(), 2);
    for (const char* line : {"soft.csb:3: unknown node type Gadget", "soft.csb:4: unknown key \"colour\"",
                             "soft.csb:4: bad value for \"pos\"", "soft.csb:4: expected key=value", "soft.csb:6:",
                             "soft.csb:8:", "soft.csb:9: key: skipped \"rot\""})
        EXPECT_TRUE(eng::logContains(line)) << line;
    eng::RefPtr<Timeline> timeline(loadTimeline("soft.csb"));
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->isAnimationInfoExists("in"));
    EXPECT_TRUE(timeline->isAnimationInfoExists("ok"));
}

TEST_F(LayoutLoaderTest, MissingFilesAndNamesResolveThroughSearchPaths) {
    EXPECT_EQ(loadLayout("nowhere.csb"), nullptr);
    EXPECT_TRUE(eng::logContains("nowhere.csb"));
    EXPECT_EQ(loadTimeline("nowhere.csb"), nullptr);

    eng::clearLog();
    EXPECT_EQ(loadLayout(""), nullptr);
    EXPECT_TRUE(eng::logLines().empty());

    add("res-normal/csbFile/ending_continue.csb", "#layout 1\nNode ending\n");
    add("csb/main.csb", "#layout 1\nNode main\ntimeline fps=30\n  anim in 0 10\n");
    eng::FileUtils::getInstance()->addSearchPath("csb");
    eng::RefPtr<eng::Node> ending(loadLayout("res-normal/csbFile/ending_continue.csb"));
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->getName(), "ending");
    EXPECT_EQ(loadTimeline("res-normal/csbFile/ending_continue.csb"), nullptr);  // no timeline block
    eng::RefPtr<Timeline> main(loadTimeline("main.csb"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->getFps(), 30);

    add("self.csb", "#layout 1\nNode root\n  Include me file=self.csb\n");
    eng::RefPtr<eng::Node> self(loadLayout("self.csb"));
    ASSERT_TRUE(self);
    EXPECT_TRUE(eng::logContains("includes itself"));
    EXPECT_EQ(loadJsonLayout("old.json"), nullptr);
}

// A tree as text: type, name, place, size, z, tag and visibility of every node, depth first.
std::string describeTree(const eng::Node* node, int depth = 0) {
    std::ostringstream out;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << typeid(*node).name() << " " << node->getName() << " "
        << node->getPositionX() << "," << node->getPositionY() << " " << node->getContentSize().width << "x"
        << node->getContentSize().height << " z=" << node->getLocalZOrder() << " tag=" << node->getTag()
        << (node->isVisible() ? "" : " hidden") << "\n";
    for (const eng::Node* child : node->getChildren()) out << describeTree(child, depth + 1);
    return out.str();
}

TEST_F(LayoutLoaderTest, ParsedOnceEachUseBuildsAnEqualFreshTree) {
    add("res-normal/csb/pop_hint.csb", kPopHint);
    eng::FileUtils::getInstance()->addSearchPath("res-normal/csb");
    eng::RefPtr<eng::Node> first(loadLayout("pop_hint.csb"));
    eng::RefPtr<eng::Node> second(loadLayout("pop_hint.csb"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(describeTree(first.get()), describeTree(second.get()));
    // A tree is the caller's own: changing one leaves the next as the document says.
    first->getChildByName("bg")->setPosition(1, 1);
    first->removeChildByName("btn_cancel");
    eng::RefPtr<eng::Node> third(loadLayout("pop_hint.csb"));
    EXPECT_EQ(describeTree(third.get()), describeTree(second.get()));
    LayoutDocument copy;
    ASSERT_TRUE(readLayoutDocument("pop_hint.csb", copy));
    eng::RefPtr<eng::Node> fromCopy(buildLayout(copy));
    EXPECT_EQ(describeTree(fromCopy.get()), describeTree(second.get()));
    eng::RefPtr<Timeline> timeline(loadTimeline("pop_hint.csb"));
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->isAnimationInfoExists("standby"));
}

// The parsed documents go with every change the file lookups forget on, the per-case reset included.
TEST_F(LayoutLoaderTest, ParsedDocumentsAreForgottenWhenFilesOrFoldersChange) {
    testsupport::TempFolder assets;
    const std::string older = "#layout 1\nNode older\n";
    const std::string newer = "#layout 1\nNode newer\n";
    struct Case {
        const char* what;
        bool absolute;  // asked for by full path, so only the change itself can forget it
        std::function<void(const std::string& full)> change;
    };
    const Case kCases[] = {
        {"written through FileUtils", true,
         [&](const std::string& full) { eng::FileUtils::getInstance()->writeStringToFile(newer, full); }},
        {"search paths set", false,
         [&](const std::string& full) {
             assets.write(full.substr(assets.path.size() + 1), newer);
             eng::FileUtils::getInstance()->setSearchPaths({"csb"});
         }},
        {"per-case reset", true,
         [&](const std::string& full) {
             assets.write(full.substr(assets.path.size() + 1), newer);
             testsupport::resetProcess();
         }},
    };
    int n = 0;
    for (const auto& c : kCases) {
        const std::string rel = "csb/doc-" + std::to_string(n++) + ".csb";
        const std::string full = assets.file(rel);
        eng::FileUtils::getInstance()->setAssetRoot(assets.path);
        eng::FileUtils::getInstance()->setSearchPaths({"csb"});
        assets.write(rel, older);
        const std::string name = c.absolute ? full : rel.substr(4);
        eng::RefPtr<eng::Node> before(loadLayout(name));
        ASSERT_TRUE(before) << c.what;
        EXPECT_EQ(before->getName(), "older") << c.what;
        // Changed behind the engine's back: still the parsed document.
        assets.write(rel, "#layout 1\nNode unseen\n");
        EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout(name))->getName(), "older") << c.what;
        c.change(full);
        eng::RefPtr<eng::Node> after(loadLayout(name));
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(after->getName(), "newer") << c.what;
    }
}

// A document the game rewrites is read again; the others stay parsed, so a file changed behind the
// engine's back is still the document read first.
TEST_F(LayoutLoaderTest, ARewrittenDocumentIsReadAgainWhileOthersStayParsed) {
    testsupport::TempFolder assets;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setAssetRoot(assets.path);
    files->setSearchPaths({"csb", "csb-base"});
    assets.write("csb-base/kept.csb", "#layout 1\nNode kept\n");
    assets.write("csb-base/rewritten.csb", "#layout 1\nNode older\n");
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("kept.csb"))->getName(), "kept");
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("rewritten.csb"))->getName(), "older");
    assets.write("csb-base/kept.csb", "#layout 1\nNode unseen\n");
    ASSERT_TRUE(files->writeStringToFile("#layout 1\nNode newer\n", assets.file("csb-base/rewritten.csb")));
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("rewritten.csb"))->getName(), "newer");
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("kept.csb"))->getName(), "kept");
    // Written to an earlier search folder, the name leads to the new file.
    std::filesystem::create_directories(assets.file("csb"));
    ASSERT_TRUE(files->writeStringToFile("#layout 1\nNode earlier\n", assets.file("csb/rewritten.csb")));
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("rewritten.csb"))->getName(), "earlier");
    EXPECT_EQ(eng::RefPtr<eng::Node>(loadLayout("kept.csb"))->getName(), "kept");
}

// The example of the format page must load without a single complaint.
TEST_F(LayoutLoaderTest, DocumentedExampleLoadsCleanly) {
    std::ifstream in(std::string(CATGAME_SOURCE_DIR) + "/docs/layout-format.md");
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const size_t section = text.find("## Node types");
    ASSERT_NE(section, std::string::npos);
    const size_t start = text.find("#layout 1", section);
    const size_t end = text.find("```", start);
    ASSERT_NE(end, std::string::npos);
    add("example.csb", text.substr(start, end - start));
    add("hint.csb", "#layout 1\nPanel hint_root size=50,50\n");
    eng::clearLog();
    eng::RefPtr<eng::Node> root(loadLayout("example.csb"));
    ASSERT_TRUE(root);
    eng::RefPtr<Timeline> timeline(loadTimeline("example.csb"));
    ASSERT_TRUE(timeline);
    for (const std::string& line : eng::logLines()) {
        // Only the example's images are absent here.
        EXPECT_NE(line.find(".png"), std::string::npos) << line;
    }
    EXPECT_EQ(root->findByName<PageView*>("container")->getPageCount(), 2);
}

}  // namespace
