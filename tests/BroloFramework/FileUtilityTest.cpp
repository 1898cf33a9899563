/*
 * Exercises the file helpers against real temporary folders: listing sounds, creating folders,
 * joining and cutting paths, and emptying a tree. Each case that touches the disk builds its own
 * folder. The asset root and the umask belong to the whole process, so the cases that change them
 * put the old values back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "BroloFramework/Utils/FileUtility.h"
#include "support/TempFolder.h"
#include "eng/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns.
void touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(FileUtilityTest, ListsOnlyMp3FilesDirectlyInTheFolder) {
    testsupport::TempFolder dir;
    std::string sounds = dir.path + "/sounds/ui";
    // Every other entry is a decoy: a folder with the right ending, an upper-case ending, another
    // format and a symbolic link to a real mp3. The link is left out although its target is a
    // regular file.
    fs::create_directories(sounds + "/d.mp3");
    touch(sounds + "/a.mp3");
    touch(sounds + "/b.MP3");
    touch(sounds + "/c.ogg");
    touch(dir.path + "/real.mp3");
    ASSERT_EQ(symlink((dir.path + "/real.mp3").c_str(), (sounds + "/e.mp3").c_str()), 0);
    auto* files = eng::FileUtils::getInstance();
    std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(dir.path);
    // The names keep the folder as it was passed in, relative to the asset root.
    EXPECT_EQ(FileUtility::getSoundFileName("sounds/ui"), std::vector<std::string>{"sounds/ui/a.mp3"});
    EXPECT_TRUE(FileUtility::getSoundFileName("sounds/none").empty());
    EXPECT_TRUE(FileUtility::getSoundFileName("sounds/ui/a.mp3").empty());
    files->setAssetRoot(oldRoot);
}

TEST(FileUtilityTest, CreatesDirectoriesWithoutTouchingTheUmask) {
    testsupport::TempFolder dir;
    // Sets a known mask, so the mode can be worked out: 0777 without 022 is 0755.
    mode_t old = umask(022);
    std::string made = dir.path + "/pics";
    EXPECT_TRUE(FileUtility::createDirectory(made.c_str()));
    EXPECT_TRUE(FileUtility::createDirectory(made.c_str())) << "existing counts";
    // A missing parent is not created along the way.
    EXPECT_FALSE(FileUtility::createDirectory((dir.path + "/missing/child").c_str()));
    struct stat info;
    ASSERT_EQ(stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    // Restores the old mask and checks in the same call, since umask returns the value it
    // replaces.
    EXPECT_EQ(umask(old), 022u);
}

TEST(FileUtilityTest, PathHelpers) {
    EXPECT_EQ(FileUtility::getFilePath("dir/", "x"), "dir/x");
    EXPECT_EQ(FileUtility::getFilePath("dir", "x"), "dir/x");
    EXPECT_EQ(FileUtility::getFileDirectory("/sdcard/pic/a.png"), "/sdcard/pic");
    // A slash at the very start does not count as a folder boundary, so the path comes back whole,
    // as it does without a slash.
    EXPECT_EQ(FileUtility::getFileDirectory("/a.png"), "/a.png");
    EXPECT_EQ(FileUtility::getFileDirectory("a.png"), "a.png");
    EXPECT_FALSE(FileUtility::isFileExist(""));
    EXPECT_FALSE(FileUtility::createFile(""));
}

TEST(FileUtilityTest, RemoveDirEmptiesTheTreeAndKeepsTheTop) {
    testsupport::TempFolder dir;
    std::string top = dir.path + "/top";
    fs::create_directories(top + "/a/b");
    touch(top + "/a/b/f");
    ASSERT_TRUE(FileUtility::createFile(top + "/g"));
    EXPECT_TRUE(FileUtility::isFileExist(top + "/g"));
    EXPECT_TRUE(FileUtility::isFile((top + "/g").c_str()));
    EXPECT_TRUE(FileUtility::isDir((top + "/a").c_str()));
    EXPECT_TRUE(FileUtility::removeDir(top));
    EXPECT_TRUE(FileUtility::isDir(top.c_str()));
    EXPECT_TRUE(fs::is_empty(top));
    // A folder that does not exist counts as already emptied.
    EXPECT_TRUE(FileUtility::removeDir(top + "/gone"));
}

}  // namespace
