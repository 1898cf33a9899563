#pragma once
// The reader of the configuration tables: rows end at a carriage return, cells are cut at commas,
// a cell that begins with a double quote runs to the next one, and row 0 names the columns.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace broloFramework {

class CSVParse : public eng::Ref {
public:
    // Autoreleased. A missing or empty file gives a reader with no rows; null only when out of memory.
    static CSVParse* create(const char* path, bool encrypted = false);

    CSVParse();
    ~CSVParse() override;
    bool init(const char* path, bool encrypted) { return loadFile(path, encrypted); }

    bool loadFile(const char* path, bool encrypted);
    // The same rules over bytes already in memory; the name is only for the log.
    bool loadBytes(const std::string& bytes, const std::string& nameForLog);

    // The header row counts.
    int getRows() const;
    // "" when the row or the cell is absent. Valid while the reader lives.
    const char* getData(uint32_t row, uint32_t col);
    // Index of the first cell of the row equal to name, byte for byte; -1 when none.
    int findColsData(uint32_t row, const char* name);
    // The cell of that row under the column the header row names.
    const char* getDatas(uint32_t row, const char* columnName);

    void split(std::vector<std::string>& cells, std::string line);
    int advquoted(const std::string& line, std::string& cell, long pos);
    int advplain(const std::string& line, std::string& cell, long pos);

    uint32_t getWidestRow() const { return widestRow_; }

private:
    uint32_t widestRow_ = 0;
    std::string separator_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace broloFramework
