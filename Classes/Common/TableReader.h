#pragma once
// Reads every data row of a configuration table into records of one kind.
#include <functional>
#include <memory>
#include <string>

namespace broloFramework {
class CSVParse;
}

namespace services {

// Calls visit(table, row) for rows 1 to the last (row 0 holds the column names). False, with a log
// line naming the file, when the table cannot be read.
bool readTableRows(const std::string& path, const std::function<void(broloFramework::CSVParse*, int)>& visit);

// Builds one record per row; rows whose record refuses initFromCSV are dropped.
template <class Record>
void readRecords(const std::string& path, const std::function<void(std::unique_ptr<Record>)>& keep) {
    readTableRows(path, [&](broloFramework::CSVParse* table, int row) {
        auto record = std::make_unique<Record>();
        if (record->initFromCSV(table, row)) keep(std::move(record));
    });
}

}  // namespace services
