#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "support/TempFolder.h"
#include "eng/AtomicFile.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Value.h"

namespace {

using eng::FileUtils;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { fu->setAssetRoot(assets.path); }

    testsupport::TempFolder assets;
    const testsupport::Folder save = testsupport::caseFolder();
    FileUtils* fu = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, ResolvesThroughBasePathsAndSubFoldersInOrder) {
    for (const char* f : {"res-normal-en/shared.png", "res-normal/shared.png", "res-normal-en/csb/a.csb",
                          "res-normal/csb/b.csb", "res-normal/ui/c.png", "fonts/f.ttf", "top.csv"})
        assets.write(f, "x");
    fu->addOverlayFile("res-normal/ui/over.json", "{}");
    // The framework's order: base paths, then every base path joined with every sub-folder.
    fu->setSearchPaths({"res-normal-en", "res-normal/", "fonts", "res-normal-en/csb", "res-normal-en//ui",
                        "res-normal/csb", "res-normal/ui", "fonts/csb", "fonts/ui"});
    struct Case {
        const char* name;
        const char* expected;  // relative to the asset root; "" for not found
    };
    const Case kCases[] = {
        {"shared.png", "res-normal-en/shared.png"},  // the language folder wins
        {"a.csb", "res-normal-en/csb/a.csb"},
        {"b.csb", "res-normal/csb/b.csb"},
        {"csb/b.csb", "res-normal/csb/b.csb"},  // trailing slash of the search path is normalised
        {"c.png", "res-normal/ui/c.png"},
        {"./ui//c.png", "res-normal/ui/c.png"},
        {"f.ttf", "fonts/f.ttf"},
        {"over.json", "res-normal/ui/over.json"},  // the overlay counts as existing
        {"res-normal/csb/b.csb", "res-normal/csb/b.csb"},  // through the asset root itself
        {"top.csv", "top.csv"},
        {"missing.png", ""},
        {"csb/missing.csb", ""},
        {"", ""},
    };
    for (const auto& c : kCases) {
        std::string expected = *c.expected ? assets.file(c.expected) : "";
        EXPECT_EQ(fu->fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(fu->isFileExist(c.name), *c.expected != 0) << c.name;
    }
    EXPECT_EQ(fu->getDataFromFile("over.json"), "{}");
    EXPECT_EQ(fu->getStringFromFile("a.csb"), "x");
}

TEST_F(FileUtilsTest, PathChangesAndNewFilesAreSeenAfterALookup) {
    assets.write("res-normal-en/shared.png", "en");
    assets.write("res-normal-zh/shared.png", "zh");
    fu->setSearchPaths({"res-normal-en"});
    EXPECT_EQ(fu->getDataFromFile("shared.png"), "en");
    // A language switch rebuilds the paths; the cached answer must go.
    fu->setSearchPaths({"res-normal-zh"});
    EXPECT_EQ(fu->getDataFromFile("shared.png"), "zh");
    fu->addSearchPath("res-normal-en", true);
    EXPECT_EQ(fu->getDataFromFile("shared.png"), "en");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"res-normal-en", "res-normal-zh"}));
}

// A miss is remembered, so a picture the assets lack is not searched for on every use; whatever changes the
// files or where they are looked for forgets it, and the file is then found.
TEST_F(FileUtilsTest, MissesAreRememberedUntilFilesOrFoldersChange) {
    const std::vector<unsigned char> pixel = {1, 2, 3, 255};
    struct Case {
        const char* what;
        bool byTheGame;  // the change writes the file itself; otherwise it lands on disk first, unseen
        std::function<void(const std::string& full)> change;
    };
    const Case kCases[] = {
        {"writeStringToFile", true, [&](const std::string& full) { fu->writeStringToFile("x", full); }},
        {"writeValueMapToFile", true, [&](const std::string& full) { fu->writeValueMapToFile({}, full); }},
        {"atomic writer", true, [](const std::string& full) { eng::writeFileAtomically(full, "x"); }},
        {"Image::saveToFile", true,
         [&](const std::string& full) {
             eng::Image image;
             ASSERT_TRUE(image.initWithRawData(pixel.data(), pixel.size(), 1, 1));
             ASSERT_TRUE(image.saveToFile(full));
         }},
        {"setSearchPaths", false, [&](const std::string&) { fu->setSearchPaths({"res"}); }},
        {"addSearchPath", false, [&](const std::string&) { fu->addSearchPath("elsewhere"); }},
        {"setAssetRoot", false, [&](const std::string&) { fu->setAssetRoot(assets.path); }},
        {"setWritablePath", false, [&](const std::string&) { fu->setWritablePath(save.path); }},
        {"addOverlayFile", false, [&](const std::string&) { fu->addOverlayFile("other.txt", "y"); }},
        {"clearOverlay", false, [&](const std::string&) { fu->clearOverlay(); }},
    };
    int n = 0;
    for (const auto& c : kCases) {
        fu->setSearchPaths({"res"});
        const std::string name = "later-" + std::to_string(n++) + ".png";
        const std::string full = assets.file("res/" + name);
        std::filesystem::create_directories(assets.file("res"));
        EXPECT_EQ(fu->fullPathForFilename(name), "") << c.what;
        if (!c.byTheGame) {
            assets.write("res/" + name, "x");
            EXPECT_EQ(fu->fullPathForFilename(name), "") << c.what << ": the miss was searched again";
        }
        c.change(full);
        EXPECT_EQ(fu->fullPathForFilename(name), full) << c.what;
        EXPECT_TRUE(fu->isFileExist(name)) << c.what;
    }
}

// A folder found missing answers for every name under it, so a screen asking for thirty absent pictures of one
// folder looks at the disk once; a write forgets it like any miss, and what landed there meanwhile is found.
TEST_F(FileUtilsTest, AMissingFolderIsRememberedUntilFilesChange) {
    fu->setSearchPaths({"res"});
    EXPECT_EQ(fu->fullPathForFilename("skin/a.png"), "");
    assets.write("res/skin/b.png", "x");  // lands on disk unseen
    EXPECT_EQ(fu->fullPathForFilename("skin/b.png"), "") << "the missing folder was looked at again";
    ASSERT_TRUE(fu->writeStringToFile("x", assets.file("res/skin/c.png")));
    EXPECT_EQ(fu->fullPathForFilename("skin/b.png"), assets.file("res/skin/b.png"));
    EXPECT_EQ(fu->fullPathForFilename("skin/c.png"), assets.file("res/skin/c.png"));
    EXPECT_EQ(fu->fullPathForFilename("skin/a.png"), "");
}

// A game write forgets only the answers it can alter: a miss elsewhere stays (a file landed unseen stays
// unfound), while the written name, and the names of a folder it brings into being, are looked up again.
TEST_F(FileUtilsTest, AWriteForgetsOnlyTheNamesThatReachIt) {
    fu->setSearchPaths({"res", "res-extra"});
    std::filesystem::create_directories(assets.file("res"));
    EXPECT_EQ(fu->fullPathForFilename("unrelated.png"), "");
    EXPECT_EQ(fu->fullPathForFilename("./written.png"), "");
    EXPECT_EQ(fu->fullPathForFilename("skin/hidden.png"), "");
    assets.write("res/unrelated.png", "x");  // lands on disk unseen
    assets.write("res-extra/skin/hidden.png", "x");
    // Outside every search folder, then beside the unseen file, then in a folder known to be missing.
    ASSERT_TRUE(fu->writeStringToFile("x", save.file("progress.txt")));
    EXPECT_EQ(fu->fullPathForFilename("unrelated.png"), "") << "the save searched an unrelated miss again";
    ASSERT_TRUE(fu->writeStringToFile("x", assets.file("res/written.png")));
    EXPECT_EQ(fu->fullPathForFilename("./written.png"), assets.file("res/written.png"));
    EXPECT_EQ(fu->fullPathForFilename("unrelated.png"), "") << "a write beside it searched the miss again";
    ASSERT_TRUE(fu->writeStringToFile("x", assets.file("res-extra/skin/new.png")));
    EXPECT_EQ(fu->fullPathForFilename("skin/new.png"), assets.file("res-extra/skin/new.png"));
    EXPECT_EQ(fu->fullPathForFilename("skin/hidden.png"), assets.file("res-extra/skin/hidden.png"));
    // A write to an earlier search folder takes over a name found in a later one.
    std::filesystem::create_directories(assets.file("res/skin"));
    ASSERT_TRUE(fu->writeStringToFile("x", assets.file("res/skin/new.png")));
    EXPECT_EQ(fu->fullPathForFilename("skin/new.png"), assets.file("res/skin/new.png"));
    // A file moved aside is gone for its name and found under the new one.
    const std::string aside = eng::moveAside(assets.file("res/written.png"));
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(fu->fullPathForFilename("written.png"), "");
    EXPECT_EQ(fu->fullPathForFilename("written.png.damaged"), aside);
    // A write followed by more saves than are listed for the resolver to catch up on is still seen.
    EXPECT_EQ(fu->fullPathForFilename("late.png"), "");
    ASSERT_TRUE(fu->writeStringToFile("x", assets.file("res/late.png")));
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(eng::writeFileAtomically(save.file("progress.txt"), "x"));
    EXPECT_EQ(fu->fullPathForFilename("late.png"), assets.file("res/late.png"));
}

// Saves land on their own thread while the game looks names up; once the writer is done, every file is found.
TEST_F(FileUtilsTest, WritesOnAnotherThreadAreAllFoundAfterLookupsMeanwhile) {
    fu->setSearchPaths({"res"});
    std::filesystem::create_directories(assets.file("res"));
    constexpr int kFiles = 100;
    auto name = [](int i) { return "t-" + std::to_string(i) + ".png"; };
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < kFiles; ++i) fu->writeStringToFile("x", assets.file("res/" + name(i)));
        done = true;
    });
    for (int round = 0; !done; ++round) {
        const int i = round % kFiles;
        const std::string full = fu->fullPathForFilename(name(i));
        if (!full.empty()) {
            EXPECT_EQ(full, assets.file("res/" + name(i)));
        }
        EXPECT_EQ(fu->fullPathForFilename("absent.png"), "");
    }
    writer.join();
    for (int i = 0; i < kFiles; ++i) EXPECT_EQ(fu->fullPathForFilename(name(i)), assets.file("res/" + name(i)));
}

TEST_F(FileUtilsTest, AbsoluteMissingAndWritablePaths) {
    EXPECT_TRUE(fu->isAbsolutePath("/a/b"));
    EXPECT_FALSE(fu->isAbsolutePath("a/b"));
    std::string abs = save.file("nothing-here.bin");
    EXPECT_EQ(fu->fullPathForFilename(abs), abs);
    EXPECT_FALSE(fu->isFileExist(abs));

    EXPECT_EQ(fu->getDataFromFile("configs/none.csv"), "");
    EXPECT_TRUE(eng::logContains("configs/none.csv"));

    std::string w = fu->getWritablePath();
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.back(), '/');
    std::string nested = save.file("deeper/still");
    fu->setWritablePath(nested);
    EXPECT_EQ(fu->getWritablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(fu->writeStringToFile(bytes, fu->getWritablePath() + "blob.bin"));
    EXPECT_EQ(fu->getDataFromFile(fu->getWritablePath() + "blob.bin"), bytes);
    EXPECT_FALSE(fu->writeStringToFile("x", save.file("no/such/folder/f.txt")));
}

TEST(Value, ConversionsReadTextAndNumbers) {
    struct Case {
        Value v;
        int i;
        double d;
        bool b;
        const char* s;
    };
    const Case kCases[] = {
        {Value("12"), 12, 12, true, "12"},
        {Value("12x"), 12, 12, true, "12x"},
        {Value("-7 cats"), -7, -7, true, "-7 cats"},
        {Value("x"), 0, 0, false, "x"},
        {Value(""), 0, 0, false, ""},
        {Value("true"), 0, 0, true, "true"},
        {Value("0"), 0, 0, false, "0"},
        {Value("2.75"), 2, 2.75, true, "2.75"},
        {Value("99999999999"), INT_MAX, 99999999999.0, true, "99999999999"},
        {Value("nan"), 0, 0, false, "nan"},
        {Value(42), 42, 42, true, "42"},
        {Value(-3), -3, -3, true, "-3"},
        {Value(1.5), 1, 1.5, true, "1.5"},
        {Value(0.25f), 0, 0.25, true, "0.25"},
        {Value(1e12), INT_MAX, 1e12, true, "1000000000000"},
        {Value(true), 1, 1, true, "true"},
        {Value(false), 0, 0, false, "false"},
        {Value(), 0, 0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0, false, ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.v.asInt(), c.i) << c.s;
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d) << c.s;
        EXPECT_EQ(c.v.asBool(), c.b) << c.s;
        EXPECT_EQ(c.v.asString(), c.s);
    }
    EXPECT_FLOAT_EQ(Value(0.1f).asFloat(), 0.1f);
    EXPECT_TRUE(Value(3).asValueMap().empty());
}

TEST(Value, CopiesAndSelfNestingAssignmentsStayIntact) {
    ValueMap inner{{"k", Value("v")}};
    Value outer(ValueVector{Value(inner), Value(2)});
    Value copy = outer;
    EXPECT_EQ(copy, outer);
    copy.asValueVector()[1] = Value(3);
    EXPECT_NE(copy, outer);
    // Assigning a value its own child must not read freed memory.
    outer = outer.asValueVector()[0];
    EXPECT_EQ(outer.asValueMap().at("k").asString(), "v");
    Value built;
    built.asValueMap()["a"] = Value(1);
    EXPECT_EQ(built.asValueMap().size(), 1u);
    EXPECT_EQ(Value::Null.getType(), Value::Type::NONE);
}

ValueMap everyType() {
    ValueMap nested{{"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})})},
                    {"flag", Value(false)}};
    return ValueMap{
        {"10101", Value(1)},
        {"20109", Value(-2147483647 - 1)},
        {"3", Value(INT_MAX)},
        {"real", Value(0.1)},
        {"negReal", Value(-12345.678)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"markup", Value("<&>\" and ' ]]>")},
        {"cjk", Value("小猫咪 喵喵")},
        {"blank", Value("  ")},
        {"empty", Value("")},
        {"lines", Value(" a\nb\tc ")},
        {"<key&\"name\">", Value("v")},
        {"nested", Value(nested)},
        {"deep", Value(ValueMap{{"d", Value(ValueMap{{"e", Value(ValueVector{Value(nested)})}})}})},
    };
}

TEST_F(FileUtilsTest, PropertyListsRoundTripEveryTypeNested) {
    const ValueMap original = everyType();
    for (const char* name : {"DressDataFileName.plist", "OwnedFoodRecordFileName.mx"}) {
        std::string path = fu->getWritablePath() + name;
        ASSERT_TRUE(fu->writeValueMapToFile(original, path)) << name;
        EXPECT_EQ(fu->getValueMapFromFile(path), original) << name;
        std::string xml = fu->getStringFromFile(path);
        EXPECT_NE(xml.find("&lt;&amp;&gt;"), std::string::npos) << xml;
        EXPECT_NE(xml.find("小猫咪"), std::string::npos);  // UTF-8 kept as text, not character references
    }
    // No temporary files left behind.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(save.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);
    EXPECT_FALSE(eng::logContains("bad property list"));
}

TEST_F(FileUtilsTest, PropertyListNumbersReadBackAsText) {
    std::string path = fu->getWritablePath() + "n.plist";
    ASSERT_TRUE(fu->writeValueMapToFile(
        {{"gold", Value(42)}, {"rate", Value(1.5f)}, {"nothing", Value()}, {"broken", Value(std::nan(""))}}, path));
    ValueMap m = fu->getValueMapFromFile(path);
    EXPECT_EQ(m["broken"], Value(0.0));  // a NaN must not make the whole list unreadable
    EXPECT_EQ(m["gold"].asString(), "42");
    EXPECT_EQ(m["rate"].asFloat(), 1.5f);
    EXPECT_EQ(m.count("nothing"), 0u);  // a null has no form in the list
    // Integers wider than 32 bits, as other writers produce them, are kept as numbers.
    assets.write("wide.plist", "<plist><dict><key>t</key><integer>1700000000000</integer></dict></plist>");
    EXPECT_DOUBLE_EQ(fu->getValueMapFromFile("wide.plist")["t"].asDouble(), 1700000000000.0);
}

TEST_F(FileUtilsTest, MissingOrDamagedPropertyListGivesAnEmptyMap) {
    EXPECT_TRUE(fu->getValueMapFromFile("absent.plist").empty());
    EXPECT_TRUE(fu->getValueMapFromFile(fu->getWritablePath() + "absent.mx").empty());
    EXPECT_TRUE(eng::logLines().empty());

    const std::string kBad[] = {
        "",
        std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17),
        "<plist><dict><key>a</key><integer>1",  // cut off mid-write
        "<plist><array><integer>1</integer></array></plist>",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist><dict><key>a</key><real>inf</real></dict></plist>",
        "<plist><dict><key>a</key><blob/></dict></plist>",
        "<html><body/></html>",
    };
    int n = 0;
    for (const std::string& bytes : kBad) {
        const std::string& bad = bytes;
        std::string name = "bad" + std::to_string(n++) + ".plist";
        save.write(name, bytes);
        eng::clearLog();
        EXPECT_TRUE(fu->getValueMapFromFile(save.file(name)).empty()) << bad;
        EXPECT_TRUE(eng::logContains("bad property list " + save.file(name))) << bad;
        // The player's damaged file is kept aside, so a later write cannot destroy the only copy.
        EXPECT_EQ(save.read(name + ".damaged"), bytes) << bad;
        EXPECT_FALSE(std::filesystem::exists(save.file(name)));
    }
    // Deep nesting from outside is refused, not followed down the stack.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    for (int i = 0; i < 5000; ++i) deep += "</array>";
    deep += "</dict></plist>";
    assets.write("deep.plist", deep);
    EXPECT_TRUE(fu->getValueMapFromFile("deep.plist").empty());
    EXPECT_TRUE(eng::logContains("nesting too deep"));
    EXPECT_TRUE(std::filesystem::exists(assets.file("deep.plist")));  // shipped files are never moved
}

TEST_F(FileUtilsTest, DamagedPropertyListKeepsEveryWholeEntry) {
    ValueMap foods;
    for (int i = 0; i < 10; ++i) foods["2010" + std::to_string(i)] = Value(i + 1);
    std::string whole = eng::plist::serialise(foods);

    std::string oneBad = whole;
    const std::string third = "<integer>3</integer>";
    oneBad.replace(oneBad.find(third), third.size(), "<integer>x</integer>");
    save.write("one-bad.mx", oneBad);
    ValueMap read = fu->getValueMapFromFile(save.file("one-bad.mx"));
    EXPECT_EQ(read.size(), 9u);
    EXPECT_EQ(read.count("20102"), 0u);
    EXPECT_EQ(read["20109"].asInt(), 10);
    EXPECT_TRUE(eng::logContains("entry \"20102\""));
    EXPECT_TRUE(std::filesystem::exists(save.file("one-bad.mx.damaged")));

    // Cut inside the ninth entry's value: eight whole entries remain.
    const size_t ninth = whole.find("<integer>9</integer>");
    save.write("cut.mx", whole.substr(0, ninth + 12));
    read = fu->getValueMapFromFile(save.file("cut.mx"));
    EXPECT_EQ(read.size(), 8u);
    EXPECT_EQ(read.count("20108"), 0u);
    EXPECT_EQ(read["20107"].asInt(), 8);
    // Cut just after the last entry ended: all ten stay.
    save.write("cut-after.mx", whole.substr(0, whole.find("</dict>")));
    EXPECT_EQ(fu->getValueMapFromFile(save.file("cut-after.mx")), foods);
}

TEST_F(FileUtilsTest, DamagedNestedPropertyListKeepsEveryWholeEntryAtEveryDepth) {
    const ValueMap original{
        {"a", Value(ValueMap{{"hat", Value(5)}, {"glasses", Value(70201)}, {"shoes", Value(3)}})},
        {"b", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"x", Value(true)}})})},
        {"c", Value(ValueMap{{"d", Value(ValueMap{{"e", Value(1.5)}, {"f", Value("deep")}})}, {"g", Value(7)}})},
    };
    const std::string whole = eng::plist::serialise(original);
    // Text edits on the written file: replace the first `from` by `to`, or cut just before or after it.
    enum Edit { kReplace, kCutBefore, kCutAfter };
    struct Case {
        const char* name;
        Edit edit;
        const char* from;
        const char* to;
        ValueMap kept;
    };
    const ValueMap a = original.at("a").asValueMap();
    const ValueVector b = original.at("b").asValueVector();
    const Case kCases[] = {
        {"bad nested value", kReplace, "<integer>70201</integer>", "<integer>7o201</integer>",
         {{"a", Value(ValueMap{{"hat", Value(5)}, {"shoes", Value(3)}})}, {"b", Value(b)}, {"c", original.at("c")}}},
        {"bad array item", kReplace, "<string>two</string>", "<blob/>",
         {{"a", Value(a)}, {"b", Value(ValueVector{Value(1), b[2]})}, {"c", original.at("c")}}},
        {"bad value two deep", kReplace, "<real>1.5</real>", "<real>1,5</real>",
         {{"a", Value(a)}, {"b", Value(b)},
          {"c", Value(ValueMap{{"d", Value(ValueMap{{"f", Value("deep")}})}, {"g", Value(7)}})}}},
        {"cut inside a nested value", kCutBefore, "3</integer>", "",
         {{"a", Value(ValueMap{{"glasses", Value(70201)}, {"hat", Value(5)}})}}},
        {"cut after a nested entry", kCutAfter, "<integer>3</integer>", "",
         {{"a", Value(a)}}},
        {"cut inside an array item", kCutBefore, "</string>", "",
         {{"a", Value(a)}, {"b", Value(ValueVector{Value(1)})}}},
        {"cut two deep", kCutAfter, "<real>1.5</real>", "",
         {{"a", Value(a)}, {"b", Value(b)}, {"c", Value(ValueMap{{"d", Value(ValueMap{{"e", Value(1.5)}})}})}}},
        {"cut right after a dict opens", kCutAfter, "<key>c</key>\n\t\t<dict>", "",
         {{"a", Value(a)}, {"b", Value(b)}}},
        {"garbled end tag", kReplace, "</integer>\n\t\t\t<key>shoes", "</intxger>\n\t\t\t<key>shoes",
         {{"a", Value(ValueMap{{"glasses", Value(70201)}})}}},
        {"garbled start tag", kReplace, "<key>g</key>", "<key>g</key><<",
         {{"a", Value(a)}, {"b", Value(b)}, {"c", Value(ValueMap{{"d", original.at("c").asValueMap().at("d")}})}}},
    };
    int n = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const size_t at = whole.find(c.from);
        ASSERT_NE(at, std::string::npos) << whole;
        std::string bytes = whole;
        if (c.edit == kReplace) bytes.replace(at, std::strlen(c.from), c.to);
        if (c.edit == kCutBefore) bytes.resize(at);
        if (c.edit == kCutAfter) bytes.resize(at + std::strlen(c.from));
        const std::string name = "nested" + std::to_string(n++) + ".plist";
        save.write(name, bytes);
        eng::clearLog();
        // Compared as text, so a difference reads plainly.
        EXPECT_EQ(eng::plist::serialise(fu->getValueMapFromFile(save.file(name))), eng::plist::serialise(c.kept));
        EXPECT_TRUE(eng::logContains("bad property list " + save.file(name)));
        EXPECT_EQ(save.read(name + ".damaged"), bytes);
    }
}

TEST_F(FileUtilsTest, RelativeWritableFolderIsReadBackFromTheSamePlace) {
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(save.path);
    fu->setWritablePath("s");
    EXPECT_EQ(fu->getWritablePath(), save.path + "/s/");
    ASSERT_TRUE(fu->writeValueMapToFile(ValueMap{{"sofa", Value(30102)}}, fu->getWritablePath() + "deco.plist"));
    FileUtils::destroyInstance();
    fu = FileUtils::getInstance();
    fu->setAssetRoot(assets.path);
    fu->setWritablePath("s");
    EXPECT_EQ(fu->getValueMapFromFile(fu->getWritablePath() + "deco.plist")["sofa"].asInt(), 30102);
    std::filesystem::current_path(cwd);
}

}  // namespace
