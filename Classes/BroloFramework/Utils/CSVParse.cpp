/*
 * Cuts a table's bytes into rows of text cells held in memory, then answers lookups by index or by
 * column name. create leads through loadFile to loadBytes, which hands each row to split, and
 * split picks the quoted or the plain cell reader by the cell's first character. Rows are
 * appended, so loading a second table into the same reader puts its rows after the first ones.
 * Lookups by name rely on row 0 being the header.
 */
#include "BroloFramework/Utils/CSVParse.h"

#include <algorithm>
#include <new>

#include "BroloFramework/Utils/SecretUtility.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace broloFramework {

namespace {
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kQuote = '"';
}  // namespace

CSVParse::CSVParse() : separator_(",") {}
CSVParse::~CSVParse() = default;

CSVParse* CSVParse::create(const char* path, bool encrypted) {
    return eng::createWithInit<CSVParse>(path, encrypted);
}

bool CSVParse::loadFile(const char* path, bool encrypted) {
    const std::string name = path ? path : "";
    if (name.empty()) return loadBytes(std::string(), name);
    std::string bytes = encrypted ? SecretUtility::xxtea_decryptFile(name)
                                  : eng::FileUtils::getInstance()->getDataFromFile(name);
    return loadBytes(bytes, name);
}

bool CSVParse::loadBytes(const std::string& bytes, const std::string& nameForLog) {
    if (bytes.empty()) return true;
    if (bytes.find(kCarriageReturn) == std::string::npos && bytes.find(kLineFeed) != std::string::npos) {
        // Such a table reads as a single row; the game's tables end their lines with CR LF.
        eng::log("CSVParse: %s has line feeds but no carriage return, it reads as one row", nameForLog.c_str());
    }
    try {
        size_t start = 0;
        // The bound includes the size itself, so a closing carriage return gives one last empty
        // segment, which is dropped below.
        while (start <= bytes.size()) {
            size_t end = bytes.find(kCarriageReturn, start);
            if (end == std::string::npos) end = bytes.size();
            std::string segment = bytes.substr(start, end - start);
            size_t lastFeed = segment.rfind(kLineFeed);
            // After the first row a segment begins with the line feed of the previous CR LF.
            // "a,b\r\nc,d\r\n" splits into "a,b", "\nc,d" and "\n", which leaves two rows once the
            // feeds are gone. Just one feed is removed, the last, so earlier ones stay inside
            // their cells.
            if (lastFeed != std::string::npos) segment.erase(lastFeed, 1);
            if (!segment.empty()) {
                std::vector<std::string> cells;
                split(cells, std::move(segment));
                widestRow_ = std::max(widestRow_, static_cast<uint32_t>(cells.size()));
                rows_.push_back(std::move(cells));
            }
            start = end + 1;
        }
    } catch (const std::bad_alloc&) {
        eng::log("CSVParse: out of memory reading %s", nameForLog.c_str());
        return false;
    }
    return true;
}

int CSVParse::getRows() const { return static_cast<int>(rows_.size()); }

const char* CSVParse::getData(uint32_t row, uint32_t col) {
    if (row >= rows_.size() || col >= rows_[row].size()) return "";
    return rows_[row][col].c_str();
}

int CSVParse::findColsData(uint32_t row, const char* name) {
    if (row >= rows_.size() || !name) return -1;
    const auto& cells = rows_[row];
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const char* CSVParse::getDatas(uint32_t row, const char* columnName) {
    // -1 turns into a column far past any row, so an unknown name reads "".
    return getData(row, static_cast<uint32_t>(findColsData(0, columnName)));
}

// Each reader returns the index where its cell stopped, and the character there is skipped as the
// separator. A separator at the end still opens one more cell: "a," gives "a" and "".
void CSVParse::split(std::vector<std::string>& cells, std::string line) {
    const long n = static_cast<long>(line.size());
    if (n == 0) return;
    long p = 0;
    while (true) {
        std::string cell;
        long e = (p < n && line[static_cast<size_t>(p)] == kQuote) ? advquoted(line, cell, p + 1)
                                                                  : advplain(line, cell, p);
        cells.push_back(std::move(cell));
        if (e >= n) break;
        p = e + 1;
    }
}

// pos is the index just after the opening quote. For "a,b" in quotes followed by ,c the closing
// quote is at 4, so 5 is returned and split goes on at 6 with c. Without a closing quote the cell
// is empty and the opening quote's index is returned, so split reads the rest from pos as a new
// cell.
int CSVParse::advquoted(const std::string& line, std::string& cell, long pos) {
    cell.clear();
    size_t q = line.find(kQuote, static_cast<size_t>(pos));
    if (q == std::string::npos) return static_cast<int>(pos - 1);
    cell.assign(line, static_cast<size_t>(pos), q - static_cast<size_t>(pos));
    return static_cast<int>(q + 1);
}

// Returns the separator's index, or the line's length when none follows, which ends the loop in
// split. Two separators in a row give an empty cell.
int CSVParse::advplain(const std::string& line, std::string& cell, long pos) {
    const long n = static_cast<long>(line.size());
    long q = n;
    if (pos < n) {
        size_t found = line.find_first_of(separator_, static_cast<size_t>(pos));
        if (found != std::string::npos) q = static_cast<long>(found);
    }
    cell = pos < q ? line.substr(static_cast<size_t>(pos), static_cast<size_t>(q - pos)) : std::string();
    return static_cast<int>(q);
}

}  // namespace broloFramework
