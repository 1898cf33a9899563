#pragma once
// A small wrapper over an SQLite file in the writable folder. Table names, clauses, conditions and
// assignments are SQL written by the calling code and must never be built from player or host input;
// the values of insertData are bound as parameters and need no quoting.
#include <string>
#include <vector>

#include "BroloFramework/SingleTon.h"

struct sqlite3;

extern const char* const DEFAULT_DB_NAME;

// Row 0 holds the column names, each further row one result row; NULL reads as "".
using SQLTable = std::vector<std::vector<std::string>>;

class SQLResult {
public:
    // The header row first; an empty table gives no columns and no rows.
    explicit SQLResult(SQLTable table);
    int getCloumns() const { return static_cast<int>(columnNames_.size()); }
    int getRows() const { return static_cast<int>(rows_.size()); }
    int getCloumnIndex(const std::string& name) const;
    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    const std::vector<std::string>& columnNames() const { return columnNames_; }

private:
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> columnNames_;
};

class DBUtil : public SingleTon<DBUtil> {
public:
    DBUtil() = default;
    // Leaves the connection open, as it always has; call closeDatabase.
    ~DBUtil() override = default;

    bool openDefaultDatabase();
    bool openDatabase(const std::string& name);
    bool createTable(const std::string& statement);
    bool insertData(const std::string& table, const std::vector<std::string>& values);
    // The clause, when not empty, follows the table name after a space (where, order or limit).
    SQLTable findAllData(const std::string& table, const std::string& clause);
    SQLTable findData(const std::string& table, const std::string& condition);
    bool updateData(const std::string& table, const std::string& assignments, const std::string& condition);
    bool deleteData(const std::string& table, const std::string& condition);
    bool closeDatabase();
    bool isOpen() const { return db_ != nullptr; }

private:
    bool openPath(const std::string& name, bool isDefault);
    bool execute(const std::string& sql, const char* failure);
    SQLTable query(const std::string& sql);

    sqlite3* db_ = nullptr;
};
