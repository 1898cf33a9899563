/*
 * Checks a key-value store kept in an SQLite file: typed reads and writes, what a flush makes
 * durable, and what survives damage or a killed process. The cases share one pattern: write
 * through the store, flush, reset the in-memory session, then read again so that the answers come
 * from the file. Damage cases change the main file or its write-ahead log between sessions and
 * then look at the values, the log lines and the copies set aside. The reset also closes the
 * connection, so it has to come before a fork and before a temporary folder goes out of scope.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <random>

#include <sqlite3.h>

#include "support/TempFolder.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

using eng::FileUtils;
using eng::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    // A new session on the same folder: nothing in memory survives.
    void restart() { UserDefault::resetForTests(); }

    // The store lives in the case's save folder.
    const testsupport::Folder save = testsupport::caseFolder();
    // The cases go on using this pointer after resetForTests, so a reset has to leave the same
    // object usable.
    UserDefault* ud = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, EveryTypeSurvivesFlushReloadAndRestart) {
    EXPECT_EQ(ud->storePath(), save.file("UserDefault.sqlite"));
    ud->setBoolForKey("AllAudio", false);
    ud->setBoolForKey("KEY_RATED_FLAG", true);
    ud->setIntegerForKey("KEY_GOLD_VALUE", 123456);
    // INT_MIN is the edge for parsing: its magnitude does not fit a positive int, so reading the
    // digits first and negating afterwards would overflow.
    ud->setIntegerForKey("negative", INT_MIN);
    ud->setFloatForKey("BgVolume", 0.3f);
    ud->setDoubleForKey("key_launch_time", 1700000000.125);
    ud->setStringForKey("KEY_INSTALL_TIME", "1700000000");
    ud->setStringForKey("empty", "");
    EXPECT_EQ(ud->unflushedKeys().size(), 8u);
    EXPECT_TRUE(ud->rawEntries().empty());  // nothing reaches the file before a flush

    ud->flush();
    EXPECT_TRUE(ud->unflushedKeys().empty());
    // Stored as typed text.
    auto raw = ud->rawEntries();
    EXPECT_EQ(raw["AllAudio"], "false");
    EXPECT_EQ(raw["KEY_RATED_FLAG"], "true");
    EXPECT_EQ(raw["KEY_GOLD_VALUE"], "123456");
    // 0.3f widened to double is about 0.3000000119, so the text has to be written with float
    // precision to come out as "0.3" and still read back as the same float.
    EXPECT_EQ(raw["BgVolume"], "0.3");
    // The fraction .125 is exact in binary, but six significant digits, the usual default for
    // printing, would lose it and most of the seconds as well.
    EXPECT_EQ(raw["key_launch_time"], "1700000000.125");

    // The first pass rereads the file within the same session, the second starts a new one; both
    // have to give the same answers.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0) ud->reload(); else restart();
        EXPECT_FALSE(ud->getBoolForKey("AllAudio", true));
        EXPECT_TRUE(ud->getBoolForKey("KEY_RATED_FLAG"));
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 123456);
        EXPECT_EQ(ud->getIntegerForKey("negative"), INT_MIN);
        EXPECT_EQ(ud->getFloatForKey("BgVolume", 1.0f), 0.3f);
        EXPECT_EQ(ud->getDoubleForKey("key_launch_time"), 1700000000.125);
        EXPECT_EQ(ud->getStringForKey("KEY_INSTALL_TIME"), "1700000000");
        EXPECT_EQ(ud->getStringForKey("empty", "unset"), "");  // stored empty is not absent
        // Absent keys give the caller's default.
        EXPECT_TRUE(ud->getBoolForKey("SHOW_GUIDE_KEY", true));
        EXPECT_EQ(ud->getIntegerForKey("SELETED_CAT_ID", 10101), 10101);
        EXPECT_EQ(ud->getFloatForKey("EffectVolume", 1.0f), 1.0f);
        EXPECT_EQ(ud->getStringForKey("KEY_STORED_TIMESTAMP", "0"), "0");
    }

    ud->deleteValueForKey("KEY_GOLD_VALUE");
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE", -1), -1);
    ud->flush();
    restart();
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE", -1), -1);
    // The row itself is gone; a deleted key is not kept as an empty value, which would read as
    // present.
    EXPECT_EQ(ud->rawEntries().count("KEY_GOLD_VALUE"), 0u);
}

TEST_F(UserDefaultTest, PlayerTextInKeysAndValuesIsStoredAsIs) {
    const std::string kKeys[] = {
        "KEY_CAT_NAME",
        "名字<&\"\n猫",
        "x'); DROP TABLE data; --",
        "' OR 1=1 --",
    };
    const std::string value = "小猫 <&\"\n' ; DROP TABLE data; \xF0\x9F\x90\xB1";
    // Each value ends with its own key, so a row stored under the wrong key would show up as a
    // wrong value.
    for (const auto& k : kKeys) ud->setStringForKey(k.c_str(), value + k);
    ud->flush();
    restart();
    auto raw = ud->rawEntries();
    // Four rows mean that no two keys were merged and that the quoted SQL in them was never run as
    // SQL.
    EXPECT_EQ(raw.size(), 4u);
    for (const auto& k : kKeys) {
        EXPECT_EQ(ud->getStringForKey(k.c_str()), value + k) << k;
        EXPECT_EQ(raw[k], value + k) << k;
    }
}

TEST_F(UserDefaultTest, CrossTypeReadsParseStoredTextWithCare) {
    struct Case {
        const char* text;
        int asInt;    // default 7
        bool asBool;  // default true
        double asDouble;  // default -1
    };
    // A number is read whole or not at all, with blanks around it allowed. Integers drop the
    // fraction (12.9 gives 12) and clamp to the int range (99999999999 gives INT_MAX), while a
    // double beyond its range, as in 1e999, gives the default. Hex and nan are refused although
    // strtod would take them. The bool default is true, so a false result can come only from
    // parsing "0" or "false".
    const Case kCases[] = {
        {"12", 12, true, 12},
        {"-3", -3, true, -3},
        {" 42 ", 42, true, 42},
        {"12.9", 12, true, 12.9},
        {"0", 0, false, 0},
        {"1", 1, true, 1},
        {"true", 7, true, -1},
        {"false", 7, false, -1},
        {"99999999999", INT_MAX, true, 99999999999.0},
        {"-99999999999", INT_MIN, true, -99999999999.0},
        // Not numbers: the caller's default, as a fresh store would give.
        {"abc", 7, true, -1},
        {"12abc", 7, true, -1},
        {"", 7, true, -1},
        {"nan", 7, true, -1},
        {"1e999", 7, true, -1},
        {"0x10", 7, true, -1},
    };
    for (const auto& c : kCases) {
        // Nothing is flushed here: the reads parse the pending text, and each round overwrites the
        // same key.
        ud->setStringForKey("k", c.text);
        EXPECT_EQ(ud->getIntegerForKey("k", 7), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(ud->getBoolForKey("k", true), c.asBool) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(ud->getDoubleForKey("k", -1), c.asDouble) << '"' << c.text << '"';
    }
    EXPECT_TRUE(eng::logContains("\"k\" holds \"abc\""));

    // One prefix read with two types.
    ud->setBoolForKey("kTaskCompletePrefix7", true);
    ud->setIntegerForKey("kTaskCompletePrefix1101", 3);
    ud->flush();
    restart();
    EXPECT_TRUE(ud->getBoolForKey("kTaskCompletePrefix7"));
    EXPECT_EQ(ud->getIntegerForKey("kTaskCompletePrefix1101"), 3);
    EXPECT_EQ(ud->getIntegerForKey("kTaskCompletePrefix7", 5), 5);  // "true" is no number
}

TEST_F(UserDefaultTest, FlushCountsCallsAndCommitsOnlyThen) {
    EXPECT_EQ(ud->flushCount(), 0u);
    ud->setIntegerForKey("KEY_DIAMOND_VALUE", 5);
    ud->flush();
    ud->flush();  // nothing pending still counts: callers flush after every write
    EXPECT_EQ(ud->flushCount(), 2u);

    ud->setIntegerForKey("KEY_DIAMOND_VALUE", 9);
    ud->setStringForKey("ShareAndroid", "unflushed");
    EXPECT_EQ(ud->unflushedKeys(), (std::vector<std::string>{"KEY_DIAMOND_VALUE", "ShareAndroid"}));
    EXPECT_EQ(ud->getIntegerForKey("KEY_DIAMOND_VALUE"), 9);  // pending state is what reads see
    // The raw entries show the last commit, so the file still says 5 while reads already give 9.
    EXPECT_EQ(ud->rawEntries()["KEY_DIAMOND_VALUE"], "5");
    ud->reload();  // drops what was never flushed
    EXPECT_EQ(ud->getIntegerForKey("KEY_DIAMOND_VALUE"), 5);
    EXPECT_EQ(ud->getStringForKey("ShareAndroid", "none"), "none");
    // A reload neither commits nor counts as a flush; only a reset takes the count back to zero.
    EXPECT_EQ(ud->flushCount(), 2u);
    UserDefault::resetForTests();
    EXPECT_EQ(ud->flushCount(), 0u);
}

std::string makeRealStore(UserDefault* ud) {
    // 400 rows of 40 characters each, plus their keys, spread the table over several pages, so a
    // single page can be damaged later on.
    for (int i = 0; i < 400; ++i)
        ud->setStringForKey(("PLANT_NODE_PREFIX_" + std::to_string(i)).c_str(), std::string(40, 'a' + i % 26));
    ud->flush();
    UserDefault::resetForTests();  // closing checkpoints the journal into the main file
    std::ifstream in(ud->storePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(UserDefaultTest, DamagedStoreIsKeptAsideAndAFreshOneStarts) {
    const std::string good = makeRealStore(ud);
    // The damage below needs this size: the scribble covers the third 4096-byte page, bytes 8192
    // to 12287, and half of the file must still hold whole pages.
    ASSERT_GT(good.size(), 4u * 4096);
    std::string scribbled = good;
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) scribbled[i] = static_cast<char>(i * 7);
    std::string badHeader = good;
    // The replacement is exactly 16 bytes, the length of the SQLite header string, so no later
    // byte moves and only the header is wrong.
    badHeader.replace(0, 16, "not a store file");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // SQLite opens a zero-length file as a new, empty database without complaint, so the emptied
    // case needs a check of the store's own to be reported as damage.
    const Case kCases[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"scribbled page", scribbled},
        {"half", good.substr(0, good.size() / 2)},
        {"bad header", badHeader},
        {"emptied", ""},
    };
    for (const auto& c : kCases) {
        // This also clears the log and the copy set aside by the case before, which could
        // otherwise make this case pass or fail for the wrong reason.
        std::filesystem::remove_all(save.path);
        save.write("UserDefault.sqlite", c.bytes);
        restart();
        eng::clearLog();
        // The log was cleared after the restart, so the damage line has to come from this first
        // read, which opens the store.
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE", 77), 77) << c.what;
        EXPECT_TRUE(eng::logContains("is damaged")) << c.what;
        EXPECT_EQ(save.read("UserDefault.sqlite.damaged"), c.bytes) << c.what;
        ud->setIntegerForKey("KEY_GOLD_VALUE", 8);
        ud->flush();
        restart();
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 8) << c.what;
    }
    // A healthy store is never moved aside.
    eng::clearLog();
    // The file left by the last case is a fresh store holding 8, so it serves as the healthy one.
    restart();
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 8);
    EXPECT_FALSE(eng::logContains("damaged"));
}

// The files a killed process leaves: the rows flushed into the log, the main file never checkpointed.
void copyStoreFiles(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    for (const char* name : {"UserDefault.sqlite", "UserDefault.sqlite-wal"}) {
        // Errors are dropped on purpose of the loop going on: a store without a log yields a copy
        // without one. SQLite's shared-memory file is left out because it is rebuilt from the log.
        std::error_code ec;
        std::filesystem::copy_file(from + "/" + name, to + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

TEST_F(UserDefaultTest, DamagedLogOrMainFileIsNoticedAndWhatCanBeReadIsKept) {
    testsupport::TempFolder killed;
    ud->setIntegerForKey("checkpointed", 7);
    ud->flush();
    ud->checkpoint();  // at background: this row is in the main file from now on
    ud->setIntegerForKey("KEY_GOLD_VALUE", 1234);
    ud->setIntegerForKey("KEY_DIAMOND_VALUE", 56);
    ud->flush();
    copyStoreFiles(save.path, killed.path);
    // The log's header alone takes 32 bytes; anything beyond it means that the second flush is
    // still in the log, as the cases need.
    ASSERT_GT(std::filesystem::file_size(killed.file("UserDefault.sqlite-wal")), 32u);

    struct Case {
        const char* what;
        void (*damage)(const testsupport::TempFolder&);
        int checkpointed, gold;  // what the fresh store still gives (-1: gone)
        bool damaged;
    };
    // Deleting the log loses rows without any report, since a main file without a log is a whole
    // database by itself.
    const Case kCases[] = {
        {"as left", [](const testsupport::TempFolder&) {}, 7, 1234, false},
        {"main emptied", [](const testsupport::TempFolder& f) { f.write("UserDefault.sqlite", ""); }, -1, -1, true},
        {"log header garbled",
         [](const testsupport::TempFolder& f) {
             // Bytes 8 to 15 of the header hold the page size and the checkpoint number. Changing
             // them breaks the header's checksum, so no frame in the log can be used: the
             // checkpointed 7 survives in the main file and the 1234 is lost.
             std::string wal = f.read("UserDefault.sqlite-wal");
             wal.replace(8, 8, "garbage!");
             f.write("UserDefault.sqlite-wal", wal);
         },
         7, -1, true},
        {"log deleted", [](const testsupport::TempFolder& f) { std::filesystem::remove(f.file("UserDefault.sqlite-wal")); },
         7, -1, false},
    };
    for (const auto& c : kCases) {
        testsupport::TempFolder run;
        copyStoreFiles(killed.path, run.path);
        c.damage(run);
        // The path has to change before the restart, so that the next read opens the copy and not
        // the folder of the case before.
        FileUtils::getInstance()->setWritablePath(run.path);
        restart();
        eng::clearLog();
        EXPECT_EQ(ud->getIntegerForKey("checkpointed", -1), c.checkpointed) << c.what;
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE", -1), c.gold) << c.what;
        EXPECT_EQ(eng::logContains("is damaged"), c.damaged) << c.what;
        if (c.damaged) {
            EXPECT_TRUE(std::filesystem::exists(run.file("UserDefault.sqlite.damaged"))) << c.what;
            EXPECT_TRUE(std::filesystem::exists(run.file("UserDefault.sqlite-wal.damaged"))) << c.what;
        }
        // Closes the store in this case's folder before the folder object goes out of scope.
        restart();
    }
}

// The log's frames as the file lays them out: a 32-byte header, then frames of a 24-byte header and a page.
struct LogFrames {
    size_t pageSize = 0;
    std::vector<size_t> commits;  // the frames that end a commit, in order

    // The log must hold at least its header, as the page size is read from it first and start()
    // depends on that. Numbers in the log are big-endian.
    explicit LogFrames(const std::string& wal) {
        const auto be = [&](size_t at) {
            const auto* p = reinterpret_cast<const unsigned char*>(wal.data() + at);
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        pageSize = be(8);
        // A frame cut off at the end is not counted. The word at offset 4 of a frame header is the
        // database size in pages for a frame that ends a commit and zero for the others, which is
        // how commits are told apart.
        for (size_t frame = 0; start(frame) + 24 + pageSize <= wal.size(); ++frame)
            if (be(start(frame) + 4) != 0) commits.push_back(frame);
    }
    // With 4096-byte pages frame 0 starts at 32 and frame 1 at 32 + 4120 = 4152.
    size_t start(size_t frame) const { return 32 + frame * (24 + pageSize); }
};

TEST_F(UserDefaultTest, ALogDamagedAfterItsGoodCommitsKeepsThemAndTellsHowManyWereDropped) {
    testsupport::TempFolder killed;
    ud->setIntegerForKey("KEY_GOLD_VALUE", 1234);
    ud->flush();
    // Moves 1234 into the main file and empties the log, so the log copied below holds just the
    // three commits that follow, and 1234 is what remains when all of them are lost.
    ud->checkpoint();
    // Three commits in the log of a killed process.
    ud->setIntegerForKey("KEY_GOLD_VALUE", 2000);
    ud->flush();
    ud->setIntegerForKey("KEY_DIAMOND_VALUE", 5);
    ud->flush();
    ud->setIntegerForKey("KEY_GOLD_VALUE", 4321);
    ud->flush();
    copyStoreFiles(save.path, killed.path);
    const std::string wal = killed.read("UserDefault.sqlite-wal");
    const LogFrames frames(wal);
    ASSERT_EQ(frames.commits.size(), 3u);
    // A page byte of the first frame of each commit, and a cut inside the last commit's last page.
    const size_t inCommit[] = {frames.start(0) + 24 + 100, frames.start(frames.commits[0] + 1) + 24 + 100,
                               frames.start(frames.commits[1] + 1) + 24 + 100};
    const size_t cut = frames.start(frames.commits[2]) + 24 + 100;
    // With 4096-byte pages a last commit ending in frame 2 would give 32 + 2 * 4120 + 124 = 8396,
    // which leaves 204.
    ASSERT_NE(cut % 4096, 0u) << "a kill can stop a write there";

    struct Case {
        const char* what;
        std::string log;
        int gold, diamonds;
        const char* dropped;  // what the log line says, or null for none
    };
    // XOR with a nonzero value changes the byte whatever it was; a fixed replacement could happen
    // to match it.
    const auto garbled = [&](size_t at) {
        std::string bytes = wal;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
        return bytes;
    };
    // Frame checksums build on those before them, so one bad frame ends the usable log even if
    // later frames are intact. Garbling the second commit therefore drops two: gold stays at the
    // 2000 of commit 1 and the diamonds were never stored.
    const Case kCases[] = {
        {"as left", wal, 4321, 5, nullptr},
        {"cut in the last commit", wal.substr(0, cut), 2000, 5, "after its commit 2: 1 later commit is dropped"},
        {"garbled in the last commit", garbled(inCommit[2]), 2000, 5, "after its commit 2: 1 later commit is dropped"},
        {"garbled in the second commit", garbled(inCommit[1]), 2000, -1, "after its commit 1: 2 later commits are dropped"},
        {"garbled in the first commit", garbled(inCommit[0]), 1234, -1, "after its commit 0: 3 later commits are dropped"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder run;
        copyStoreFiles(killed.path, run.path);
        run.write("UserDefault.sqlite-wal", c.log);
        FileUtils::getInstance()->setWritablePath(run.path);
        restart();
        eng::clearLog();
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE", -1), c.gold);
        EXPECT_EQ(ud->getIntegerForKey("KEY_DIAMOND_VALUE", -1), c.diamonds);
        EXPECT_FALSE(eng::logContains("is damaged"));  // the store itself is sound
        if (c.dropped) {
            EXPECT_TRUE(eng::logContains(c.dropped));
            // Comparing with == keeps a mismatch from printing two binary logs.
            EXPECT_TRUE(run.read("UserDefault.sqlite-wal.damaged") == c.log);
        } else {
            EXPECT_FALSE(eng::logContains("dropped"));
        }
        // The next start, killed again before any checkpoint, finds nothing more to report.
        ud->setIntegerForKey("KEY_GOLD_VALUE", 99);
        ud->flush();
        // The store is still open here, so the new commit sits in the copied log just as after a
        // kill.
        copyStoreFiles(run.path, run.file("again"));
        FileUtils::getInstance()->setWritablePath(run.file("again"));
        restart();
        eng::clearLog();
        EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 99);
        EXPECT_EQ(ud->getIntegerForKey("KEY_DIAMOND_VALUE", -1), c.diamonds);
        EXPECT_FALSE(eng::logContains("dropped"));
        restart();
    }
}

TEST_F(UserDefaultTest, ClosingAndBackgroundLeaveEveryRowInTheMainFile) {
    ud->setIntegerForKey("KEY_GOLD_VALUE", 1234);
    ud->flush();
    ud->checkpoint();
    // Zero means the checkpoint truncates the log; SQLite's default would leave the file at its
    // size and overwrite it later.
    EXPECT_EQ(std::filesystem::file_size(save.file("UserDefault.sqlite-wal")), 0u);
    ud->setIntegerForKey("KEY_DIAMOND_VALUE", 56);
    ud->flush();
    restart();  // closing checkpoints too
    // Removing a file that is not there is no error, so this holds whether or not closing already
    // deleted the log. Afterwards the rows can come only from the main file.
    std::filesystem::remove(save.file("UserDefault.sqlite-wal"));
    restart();
    EXPECT_EQ(ud->getIntegerForKey("KEY_GOLD_VALUE"), 1234);
    EXPECT_EQ(ud->getIntegerForKey("KEY_DIAMOND_VALUE"), 56);
}

TEST_F(UserDefaultTest, ABrokenIndexPageLosesNoRow) {
    for (int i = 0; i < 51; ++i) ud->setIntegerForKey(("row" + std::to_string(i)).c_str(), i);
    ud->flush();
    // Closing moves the rows into the main file, which is then read and damaged directly.
    restart();
    // Find the key index's root page, then scribble over it.
    int page = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(save.file("UserDefault.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) page = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) pageSize = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Page 0 would mean that no index was found, and page 1 holds the file header and the schema,
    // whose loss would be a different case.
    ASSERT_GT(page, 1);
    std::string bytes = save.read("UserDefault.sqlite");
    // SQLite numbers pages from 1, so page 3 of 4096 bytes begins at offset 8192.
    for (int i = 0; i < pageSize; ++i) bytes[static_cast<size_t>((page - 1) * pageSize + i)] = static_cast<char>(i * 13);
    save.write("UserDefault.sqlite", bytes);
    restart();
    eng::clearLog();
    // The index only repeats the keys; the table pages still hold the rows, so all 51 can be
    // recovered without it.
    for (int i = 0; i < 51; ++i) EXPECT_EQ(ud->getIntegerForKey(("row" + std::to_string(i)).c_str(), -1), i);
    EXPECT_TRUE(eng::logContains("is damaged"));
    EXPECT_TRUE(eng::logContains("recovered 51 rows"));
    restart();
    eng::clearLog();
    EXPECT_EQ(ud->getIntegerForKey("row50", -1), 50);
    EXPECT_FALSE(eng::logContains("recovered 51 rows")) << "the fresh store is healthy";
}

// Reads one flushed sequence number from the child; false at end of stream.
bool readReport(int fd, int& seq) {
    // A pipe may hand over fewer bytes than asked for, so the loop collects a whole int and
    // retries when a signal interrupts it. On false seq may be partly overwritten, so callers use
    // it only after true.
    size_t got = 0;
    char* p = reinterpret_cast<char*>(&seq);
    while (got < sizeof seq) {
        ssize_t n = ::read(fd, p + got, sizeof seq - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// Each sequence number rewrites one slot, so together the slots hold the last seven numbers.
constexpr int kSlots = 7;

// Writes seq and the slots it touches, flushes, then reports; runs until it is killed.
[[noreturn]] void writerChild(int reportFd) {
    UserDefault::resetForTests();
    UserDefault* ud = UserDefault::getInstance();
    // Goes on from the number stored by the child before, so the sequence grows without gaps over
    // all rounds.
    for (int seq = ud->getIntegerForKey("seq", -1) + 1; seq < 1000000; ++seq) {
        ud->setIntegerForKey("seq", seq);
        ud->setStringForKey(("slot" + std::to_string(seq % kSlots)).c_str(), "value " + std::to_string(seq));
        ud->setDoubleForKey("half", seq + 0.5);
        ud->flush();
        // The report comes strictly after the flush: a number the parent has read must therefore
        // be in the file. The reverse order would report writes that a kill could still lose.
        if (::write(reportFd, &seq, sizeof seq) != sizeof seq) break;
    }
    ::_exit(0);
}

TEST_F(UserDefaultTest, KilledWriterNeverLosesAFlushedWrite) {
    // The fixed seed repeats the same draws in each run, though the exact moment of the kill still
    // depends on scheduling.
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 12);
    std::uniform_int_distribution<int> spin(0, 400000);
    int flushedSoFar = -1;
    UserDefault::resetForTests();  // no open connection may cross the fork
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writerChild(fds[1]);
        }
        ::close(fds[1]);
        // The parent's write end is closed by now; if it stayed open, the draining loop after the
        // kill would never see the end of the stream.
        int last = flushedSoFar;
        int seq = 0;
        for (int n = reportsBeforeKill(rng); n > 0 && readReport(fds[0], seq); --n) last = seq;
        // Land the kill at a varying point of the next write and flush.
        for (volatile int i = spin(rng); i > 0; i = i - 1) {
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (readReport(fds[0], seq)) last = seq;  // reports sent just before the kill count too
        ::close(fds[0]);
        // A child that had stopped by itself would not test a kill at all.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        eng::clearLog();
        UserDefault::resetForTests();
        int stored = ud->getIntegerForKey("seq", -1);
        // The stored number may be ahead of the last report, when the kill fell between the commit
        // and the write to the pipe, but never behind it.
        EXPECT_GE(stored, last) << "round " << round << ": a reported flush was lost";
        // Each commit is whole: every slot agrees with the stored sequence number.
        for (int s = 0; s < kSlots; ++s) {
            // Finds the newest number up to stored that falls in slot s. For stored 10 and s 6 the
            // distance is 4, so it is 6. For stored 2 and s 5, -3 % 7 is -3 and becomes 4, giving
            // -2: that slot was never written and reads as empty.
            int latest = stored - ((stored - s) % kSlots + kSlots) % kSlots;
            std::string expected = latest >= 0 ? "value " + std::to_string(latest) : "";
            EXPECT_EQ(ud->getStringForKey(("slot" + std::to_string(s)).c_str()), expected) << "round " << round;
        }
        EXPECT_EQ(ud->getDoubleForKey("half"), stored + 0.5);
        EXPECT_FALSE(eng::logContains("damaged")) << "round " << round;
        // Closes the connection opened for these checks before the next round forks.
        UserDefault::resetForTests();
        flushedSoFar = stored;
    }
    EXPECT_GT(flushedSoFar, 20);
}

}  // namespace
