/*
 * Turns table cells into typed values for the record classes and keeps the unlocked flags in
 * UserDefault. readText fetches a cell and the other readers build on it, handing the text to the
 * parse functions or to split. split walks a list cell with advquoted and advplain, which each
 * fill one element and return the position where the walk goes on.
 */
#include "GameData/InfoBase.h"

#include <climits>
#include <cstdlib>

#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Localization.h"
#include "BroloFramework/SingleTon.h"
#include "eng/UserDefault.h"

namespace {

const char* const kUnlockedPrefix = "KEY_UNLOCKED_PREFIX_";

}  // namespace

InfoBase::~InfoBase() = default;

bool InfoBase::initFromCSV(broloFramework::CSVParse* csv, int rowIndex) {
    // A record class that overrides this without calling it, as FoodInfo does, keeps a null table
    // and row 0.
    table = csv;
    row = static_cast<unsigned int>(rowIndex);
    return true;
}

bool InfoBase::initFromDB(SQLResult* result, int rowIndex) { return true; }

bool InfoBase::isUnlock() { return true; }

void InfoBase::unlock() {}

// start must lie just after the opening quote. In the cell "a,b",c it is 1; the closing quote is
// at 4, the element is a,b and the result is 5, the position of the comma.
int InfoBase::advquoted(const std::string& text, std::string& element, long start) {
    element.clear();
    size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    size_t quote = text.find('"', from);
    // With no closing quote the element stays empty and the result is the opening quote's own
    // position, so split goes on with the character after it.
    if (quote == std::string::npos) return static_cast<int>(start - 1);
    element = text.substr(from, quote - from);
    return static_cast<int>(quote + 1);
}

int InfoBase::advplain(const std::string& text, std::string& element, long start) {
    size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    size_t end = from < text.size() ? text.find(',', from) : std::string::npos;
    if (end == std::string::npos) end = text.size();
    element = from < end ? text.substr(from, end - from) : std::string();
    return static_cast<int>(end);
}

void InfoBase::split(std::vector<std::string>& out, const std::string& cell) {
    const long length = static_cast<long>(cell.size());
    // An empty cell gives no elements at all, not one empty element.
    if (length == 0) return;
    long position = 0;
    long end = 0;
    do {
        std::string element;
        if (position < length && cell[static_cast<size_t>(position)] == '"') {
            end = advquoted(cell, element, position + 1);
        } else {
            end = advplain(cell, element, position);
        }
        out.push_back(element);
        // end stands on a comma or at the cell's end, so one more step skips the comma. For "1,2"
        // end is 1, then 3, which stops the loop; "1," also gives a last empty element.
        position = end + 1;
    } while (end < length);
}

std::string InfoBase::unlockedKey(int id) { return kUnlockedPrefix + std::to_string(id); }

bool InfoBase::isUnlockedFlagSet(int id) {
    // An id that was never stored reads as locked.
    return eng::UserDefault::getInstance()->getBoolForKey(unlockedKey(id).c_str(), false);
}

void InfoBase::setUnlockedFlag(int id) {
    auto* store = eng::UserDefault::getInstance();
    store->setBoolForKey(unlockedKey(id).c_str(), true);
    // While a DurableStep is open this flush waits for its commit.
    store->flush();
}

long long InfoBase::parseInt64(const std::string& text) {
    // Reading stops at the first character that is no digit: "12abc" gives 12, while an empty or
    // wordy cell gives 0.
    return std::strtoll(text.c_str(), nullptr, 10);
}

int InfoBase::parseInt(const std::string& text) {
    long long value = parseInt64(text);
    // Out-of-range cells saturate instead of wrapping.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float InfoBase::parseFloat(const std::string& text) {
    // strtod takes its decimal point from the C locale, so "0.5" needs a locale that uses a dot.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

std::string InfoBase::readText(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    if (!csv) return std::string();
    const char* cell = csv->getDatas(static_cast<unsigned int>(rowIndex), column);
    // A std::string must not be built from a null pointer, hence the test.
    return cell ? std::string(cell) : std::string();
}

int InfoBase::readInt(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    return parseInt(readText(csv, rowIndex, column));
}

float InfoBase::readFloat(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    return parseFloat(readText(csv, rowIndex, column));
}

bool InfoBase::readBool(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    // Flags are numeric: "1" is true, but the word "true" parses to 0 and reads as false.
    return readInt(csv, rowIndex, column) != 0;
}

std::string InfoBase::readLocalized(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    int stringId = readInt(csv, rowIndex, column);
    return SingleTon<broloFramework::Localization>::getInstance()->getString(stringId);
}

std::vector<std::string> InfoBase::readTextList(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    std::vector<std::string> out;
    split(out, readText(csv, rowIndex, column));
    return out;
}

std::vector<int> InfoBase::readIntList(broloFramework::CSVParse* csv, int rowIndex, const char* column) {
    std::vector<int> out;
    // An empty element becomes 0 and keeps its place, so "1,,3" gives 1, 0, 3.
    for (const auto& element : readTextList(csv, rowIndex, column)) out.push_back(parseInt(element));
    return out;
}

bool InfoBase::computeIsFree(int costCoin, int costDiamond) {
    return static_cast<long long>(costCoin) + costDiamond <= 0;
}

void LevelUnlockBaseInfo::readIdAndName(broloFramework::CSVParse* csv, int rowIndex) {
    id = readInt(csv, rowIndex, "id");
    name = readLocalized(csv, rowIndex, "name");
}
