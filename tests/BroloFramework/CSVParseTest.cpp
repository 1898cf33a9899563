/*
 * Feeds small tables to the CSV reader and pins down how bytes become rows and cells. One case
 * hands single row segments straight to the splitter; the others create a reader from a path and
 * look cells up by row index and column name, with row 0 as the header. Lookups that miss are
 * expected to give an empty string, so the cases compare text without null checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Utils/SecretUtility.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

using broloFramework::CSVParse;

namespace {

class CSVParseTest : public ::testing::Test {
protected:
    // The path is fixed, which lets a case look for it in the log.
    CSVParse* load(const std::string& bytes, bool encrypted = false) {
        eng::FileUtils::getInstance()->addOverlayFile("configs/test.csv", bytes);
        return CSVParse::create("configs/test.csv", encrypted);
    }
    static std::vector<std::string> row(CSVParse* csv, uint32_t r) {
        std::vector<std::string> cells;
        // Reads up to the widest row of the table, so a shorter row comes back padded with empty
        // strings.
        for (uint32_t c = 0; c < csv->getWidestRow(); ++c) cells.emplace_back(csv->getData(r, c));
        return cells;
    }
};

TEST_F(CSVParseTest, SplitsRowsIntoCellsAsTheFormatSays) {
    struct Case {
        const char* segment;
        std::vector<std::string> cells;
    };
    // The quote cases follow simple rules. A closing quote also swallows the character after it,
    // so "ab"cd gives ab and d, and a doubled quote ends the cell instead of standing for one
    // quote. An opening quote that is never closed gives an empty cell, and the text after it is
    // split as usual. A quote in the middle of a cell is plain text.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"ab\"cd,e", {"ab", "d", "e"}},
        {"\"a\"\"b\",c", {"a", "b\"", "c"}},
        {"\"\",x", {"", "x"}},
        {"\"abc,d", {"", "abc", "d"}},
        {"a,\"", {"a", "", ""}},
        {"a \"b,c", {"a \"b", "c"}},
        {"   ", {"   "}},
    };
    CSVParse parser;
    for (const auto& c : cases) {
        std::vector<std::string> cells;
        parser.split(cells, c.segment);
        EXPECT_EQ(cells, c.cells) << c.segment;
    }
}

TEST_F(CSVParseTest, ReadsCellsByRowAndColumnName) {
    // The blank line yields no row, which leaves four. The last row has one cell more than the
    // header, so that cell can be reached by index but not by name.
    CSVParse* csv = load("id,name,price\r\n1,fish,10\r\n\r\n2,milk\r\n3,cake,5,extra\r\n");
    ASSERT_NE(csv, nullptr);
    ASSERT_EQ(csv->getRows(), 4);
    EXPECT_STREQ(csv->getDatas(1, "name"), "fish");
    EXPECT_STREQ(csv->getDatas(2, "price"), "") << "a short row reads empty for the missing column";
    EXPECT_STREQ(csv->getData(3, 3), "extra");
    EXPECT_STREQ(csv->getDatas(0, "price"), "price");
    EXPECT_STREQ(csv->getDatas(1, "Name"), "");
    EXPECT_STREQ(csv->getDatas(4, "id"), "") << "row count is past the end";
    // Searches the cells of the given row for the text and gives the column index; a row past the
    // end gives -1.
    EXPECT_EQ(csv->findColsData(0, "price"), 2);
    EXPECT_EQ(csv->findColsData(9, "price"), -1);
    EXPECT_EQ(row(csv, 1), (std::vector<std::string>{"1", "fish", "10", ""}));
    EXPECT_FALSE(eng::logContains("line feeds"));
}

TEST_F(CSVParseTest, HeaderNamesAreMatchedByteForByte) {
    // The third hex escape ends at the letter i, which is not a hex digit; a header starting with
    // a to f would be drawn into it. Bare carriage returns are enough to separate the two rows.
    CSVParse* csv = load("\xEF\xBB\xBFid,id ,name,name\r1,2,a,b\r");
    ASSERT_EQ(csv->getRows(), 2);
    EXPECT_STREQ(csv->getDatas(1, "id"), "") << "the byte-order mark stays in the first header cell";
    EXPECT_STREQ(csv->getDatas(1, "id "), "2");
    EXPECT_STREQ(csv->getDatas(1, "name"), "a") << "the leftmost of two equal names wins";
}

TEST_F(CSVParseTest, LineFeedOnlyTableIsOneRowAndIsReported) {
    CSVParse* csv = load("id,name\n1,fish\n");
    ASSERT_EQ(csv->getRows(), 1);
    // Without a carriage return the whole text is one segment. One line feed is taken out, the
    // last, so the first one stays inside the second cell.
    EXPECT_STREQ(csv->getData(0, 1), "name\n1");
    EXPECT_STREQ(csv->getData(0, 2), "fish");
    EXPECT_TRUE(eng::logContains("configs/test.csv"));
}

TEST_F(CSVParseTest, QuotedLineFeedTakesTheRemovalOfTheRow) {
    CSVParse* csv = load("id,text\r\n1,\"two\nlines\"\r\n");
    ASSERT_EQ(csv->getRows(), 2);
    // The second segment starts with the line feed left over from the first row's ending. Its last
    // line feed is the quoted one, so that is removed and the leading one stays in front of the 1.
    EXPECT_STREQ(csv->getData(1, 0), "\n1");
    EXPECT_STREQ(csv->getData(1, 1), "twolines");
}

TEST_F(CSVParseTest, MissingOrEmptyTableGivesAReaderWithNoRows) {
    CSVParse* empty = load("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRows(), 0);
    CSVParse* missing = CSVParse::create("configs/nothing_here.csv", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getRows(), 0);
    EXPECT_STREQ(missing->getDatas(1, "id"), "");
    // Even a null path gives a reader, so callers can go on to ask for rows.
    ASSERT_NE(CSVParse::create(nullptr, false), nullptr);
}

TEST_F(CSVParseTest, ReaderIsAutoreleased) {
    long before = eng::Ref::liveCount();
    CSVParse* csv = load("a\r\n");
    // The single reference belongs to the pool, so a caller that keeps the reader past the next
    // drain has to retain it.
    EXPECT_EQ(csv->getReferenceCount(), 1u);
    EXPECT_EQ(eng::Ref::liveCount(), before + 1);
    eng::drainPool();
    EXPECT_EQ(eng::Ref::liveCount(), before);
}

TEST_F(CSVParseTest, EncryptedTableIsDecipheredFirst) {
    eng::FileUtils::getInstance()->addOverlayFile("configs/plain.csv", "id,name\r\n7,tuna\r\n");
    // The same utility enciphers the table that the reader then deciphers, so the case needs no
    // stored cipher bytes.
    std::string enciphered = SecretUtility::xxtea_encryptFile("configs/plain.csv");
    CSVParse* csv = load(enciphered, true);
    ASSERT_EQ(csv->getRows(), 2);
    EXPECT_STREQ(csv->getDatas(1, "name"), "tuna");
}

}  // namespace
