#pragma once
// The base of every catalogue record: one row of a configuration table.
#include <string>
#include <vector>

namespace broloFramework {
class CSVParse;
}
class SQLResult;

// A record field with its virtual getter (a copy) and setter, getter first.
#define INFO_PROPERTY(Type, field)                         \
protected:                                                 \
    Type field{};                                          \
                                                           \
public:                                                    \
    virtual Type get_##field() const { return field; }     \
    virtual void set_##field(Type value) { field = value; }

// The same with camel-case accessor names (getLevel, setLevel).
#define INFO_PROPERTY_CAMEL(Type, field, Name)          \
protected:                                              \
    Type field{};                                       \
                                                        \
public:                                                 \
    virtual Type get##Name() const { return field; }    \
    virtual void set##Name(Type value) { field = value; }

class InfoBase {
public:
    InfoBase() = default;
    InfoBase(const InfoBase&) = delete;
    InfoBase& operator=(const InfoBase&) = delete;
    virtual ~InfoBase();

    // Remembers the table and row; every record kind replaces it with its own column reading.
    virtual bool initFromCSV(broloFramework::CSVParse* table, int row);
    virtual bool initFromDB(SQLResult* result, int row);
    virtual bool isUnlock();
    virtual void unlock();

    // Appends the elements of a comma-separated list cell; a cell in double quotes may hold commas.
    static void split(std::vector<std::string>& out, const std::string& cell);
    static int advquoted(const std::string& text, std::string& element, long start);
    static int advplain(const std::string& text, std::string& element, long start);

    // One flag space for every item: "KEY_UNLOCKED_PREFIX_" and the decimal id.
    static std::string unlockedKey(int id);
    static bool isUnlockedFlagSet(int id);
    static void setUnlockedFlag(int id);

    // Cell conventions of every table; a missing column reads as an empty cell.
    static int parseInt(const std::string& text);
    static long long parseInt64(const std::string& text);
    static float parseFloat(const std::string& text);
    static std::string readText(broloFramework::CSVParse* table, int row, const char* column);
    static int readInt(broloFramework::CSVParse* table, int row, const char* column);
    static float readFloat(broloFramework::CSVParse* table, int row, const char* column);
    static bool readBool(broloFramework::CSVParse* table, int row, const char* column);
    // The cell is a string id; the text is looked up once, in the language active now.
    static std::string readLocalized(broloFramework::CSVParse* table, int row, const char* column);
    static std::vector<std::string> readTextList(broloFramework::CSVParse* table, int row, const char* column);
    static std::vector<int> readIntList(broloFramework::CSVParse* table, int row, const char* column);

    // Prices of at most 0 in total make an item free; summed wide so huge prices cannot wrap.
    static bool computeIsFree(int costCoin, int costDiamond);

protected:
    broloFramework::CSVParse* table = nullptr;
    unsigned int row = 0;
};

// The id and display name of the shop items (decorations, clothes, foods).
class LevelUnlockBaseInfo : public InfoBase {
    INFO_PROPERTY(int, id)
    INFO_PROPERTY(std::string, name)

protected:
    LevelUnlockBaseInfo() = default;
    void readIdAndName(broloFramework::CSVParse* csv, int rowIndex);
};
