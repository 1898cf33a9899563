/*
 * Table tests for the two string splitters, one cutting at a separator and one reading a
 * brace-enclosed list. Both deliver their pieces through an output vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BroloFramework/Utils/StringHelper.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(StringHelperTest, SplitKeepsEveryPiece) {
    struct Case {
        const char* text;
        const char* separator;
        Pieces pieces;
    };
    // N separators give N + 1 pieces, empty ones included: "a,b,,c," has four commas and yields
    // five.
    const Case cases[] = {
        {"a,b,,c,", ",", {"a", "b", "", "c", ""}},
        {"", ",", {""}},
        {"x::y", "::", {"x", "y"}},
        {"plain", ",", {"plain"}},
        {"a,b", "", {"a,b"}},  // an empty separator would never advance
    };
    for (const auto& c : cases) {
        // The seeded entry shows that split appends and does not clear the vector.
        Pieces out{"kept"};
        StringHelper::split(c.text, c.separator, out);
        Pieces expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(StringHelperTest, SplitWithFormReadsTheFirstBraceList) {
    struct Case {
        const char* text;
        bool found;
        Pieces pieces;
    };
    // The list ends at the first closing brace, and spaces are kept. Empty, reversed, doubled or
    // absent braces return false and leave the output empty.
    const Case cases[] = {
        {"{1,2,3}", true, {"1", "2", "3"}}, {"id{4,5}tail", true, {"4", "5"}}, {"{1}{2}", true, {"1"}},
        {"{1, 2}", true, {"1", " 2"}},      {"{}", false, {}},                 {"}{", false, {}},
        {"{{1}", false, {}},                {"1,2", false, {}},                {"", false, {}},
    };
    for (const auto& c : cases) {
        Pieces out;
        EXPECT_EQ(StringHelper::splitWithForm(c.text, out), c.found) << c.text;
        EXPECT_EQ(out, c.pieces) << c.text;
    }
}

}  // namespace
