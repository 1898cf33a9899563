/*
 * Takes the database wrapper through creating, filling, querying, changing and reopening a table,
 * then through empty results and failures. Query results are tables of strings whose first row
 * holds the column names, so two records come back as three rows. Failures are checked by the
 * return value and, for most calls, by the log line as well.
 */
#include <gtest/gtest.h>

#include "BroloFramework/Utils/DBUtil.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace {

// The database goes in the case's save folder.
class DBUtilTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a case early. Closing with nothing open is allowed, so a case
    // may also close the database itself.
    void TearDown() override { db_.closeDatabase(); }
    DBUtil db_;
};

TEST_F(DBUtilTest, StoresAndFindsRowsWithBoundValues) {
    ASSERT_TRUE(db_.openDefaultDatabase());
    ASSERT_TRUE(db_.createTable("create table cat(id integer, name text)"));
    ASSERT_TRUE(db_.insertData("cat", {"1", "Tom"}));
    // A value with quotes and SQL in it is data, not statement.
    ASSERT_TRUE(db_.insertData("cat", {"2", "O'Malley'); drop table cat; --"}));
    // The logged statement has one placeholder for each value and not the values themselves.
    EXPECT_TRUE(eng::logContains("insertData sql = insert into cat values(?,?)"));

    SQLTable all = db_.findAllData("cat", "order by id");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(all[2][1], "O'Malley'); drop table cat; --");

    // The result object takes the header row off: one match counts as one row, and rows()[0] is
    // already the record.
    SQLResult result(db_.findData("cat", "id = 1"));
    EXPECT_EQ(result.getRows(), 1);
    EXPECT_EQ(result.getCloumns(), 2);
    EXPECT_EQ(result.getCloumnIndex("name"), 1);
    EXPECT_EQ(result.getCloumnIndex("age"), -1);
    EXPECT_EQ(result.rows()[0][1], "Tom");

    // Both arguments are pieces of SQL, unlike the values given to insertData, so a text literal
    // brings its own quotes.
    ASSERT_TRUE(db_.updateData("cat", "name = 'Kit'", "id = 1"));
    ASSERT_TRUE(db_.deleteData("cat", "id = 2"));
    SQLTable left = db_.findAllData("cat", "");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1], (std::vector<std::string>{"1", "Kit"}));
    EXPECT_TRUE(db_.closeDatabase());

    // The data survives reopening the file by name.
    ASSERT_TRUE(db_.openDatabase(DEFAULT_DB_NAME));
    EXPECT_EQ(db_.findAllData("cat", "").size(), 2u);
}

TEST_F(DBUtilTest, EmptyResultIsAnEmptyTable) {
    ASSERT_TRUE(db_.openDatabase("empty.db"));
    ASSERT_TRUE(db_.createTable("create table t(a text)"));
    EXPECT_TRUE(db_.findData("t", "a = 'x'").empty());
    // With no match there is no header row either, so even the existing column a cannot be found.
    SQLResult result(db_.findAllData("t", ""));
    EXPECT_EQ(result.getRows(), 0);
    EXPECT_EQ(result.getCloumnIndex("a"), -1);
}

TEST_F(DBUtilTest, FailuresReportFalseAndLog) {
    EXPECT_TRUE(db_.closeDatabase()) << "nothing open";
    EXPECT_FALSE(db_.createTable("create table t(a)"));
    EXPECT_TRUE(eng::logContains("DBUtil create table failed!"));
    EXPECT_FALSE(db_.insertData("t", {"1"}));
    EXPECT_TRUE(eng::logContains("DBUtil insert data failed!"));
    EXPECT_TRUE(db_.findAllData("t", "").empty());

    ASSERT_TRUE(db_.openDatabase("f.db"));
    EXPECT_FALSE(db_.updateData("missing", "a = 1", "1"));
    EXPECT_TRUE(eng::logContains("DBUtil update data failed!"));
    EXPECT_FALSE(db_.deleteData("missing", "1"));
    EXPECT_TRUE(eng::logContains("DBUtil deleteData data failed!"));

    // A database is still open at this point. The failed open must not leave it in use, which the
    // isOpen check confirms.
    EXPECT_FALSE(db_.openDatabase("no/such/folder/x.db"));
    EXPECT_TRUE(eng::logContains("DBUtil openDatabase by name : no/such/folder/x.db error"));
    EXPECT_FALSE(db_.isOpen());
}

}  // namespace
