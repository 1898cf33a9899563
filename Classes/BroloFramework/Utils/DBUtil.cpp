/*
 * Keeps one SQLite connection at a time and runs SQL text through it, giving query results back as
 * tables of strings. A database has to be opened first: without one, statements and queries log a
 * failure and return false or an empty table. Updates, deletes and table creation share execute,
 * the select calls share query, and insertData prepares its own statement so that it can bind
 * values.
 */
#include "BroloFramework/Utils/DBUtil.h"

#include <sqlite3.h>

#include <cstdio>

#include "eng/FileUtils.h"
#include "eng/Log.h"

const char* const DEFAULT_DB_NAME = "MoxetaDB.db";

SQLResult::SQLResult(SQLTable table) {
    if (table.empty()) return;
    columnNames_ = std::move(table.front());
    // The rows are moved out of the by-value parameter, so a caller that moves its table in pays
    // for no copy of the cells.
    rows_.assign(std::make_move_iterator(table.begin() + 1), std::make_move_iterator(table.end()));
}

int SQLResult::getCloumnIndex(const std::string& name) const {
    for (size_t i = 0; i < columnNames_.size(); ++i) {
        if (columnNames_[i] == name) return static_cast<int>(i);
    }
    if (!columnNames_.empty()) std::printf("'SQLResult::getCloumnIndex' can't find clounm by '%s'\n", name.c_str());
    return -1;
}

bool DBUtil::openDefaultDatabase() { return openPath(DEFAULT_DB_NAME, true); }

bool DBUtil::openDatabase(const std::string& name) { return openPath(name, false); }

bool DBUtil::openPath(const std::string& name, bool isDefault) {
    if (db_) closeDatabase();
    std::string path = eng::FileUtils::getInstance()->getWritablePath() + name;
    if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK) return true;
    const char* message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    if (isDefault) {
        eng::log("DBUtil openDefaultDatabase error, error msg :%s.", message);
    } else {
        eng::log("DBUtil openDatabase by name : %s error, error msg :%s.", name.c_str(), message);
    }
    // SQLite usually hands out a handle even when opening fails, and it must be closed too. The
    // error text belongs to that handle, so it is logged before this.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
}

bool DBUtil::execute(const std::string& sql, const char* failure) {
    if (db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    eng::log("%s", failure);
    return false;
}

bool DBUtil::createTable(const std::string& statement) { return execute(statement, "DBUtil create table failed!"); }

bool DBUtil::insertData(const std::string& table, const std::vector<std::string>& values) {
    std::string sql = "insert into " + table + " values(";
    // One placeholder per value: two values for table t give "insert into t values(?,?)". The
    // count has to match the table's columns, or preparing fails.
    for (size_t i = 0; i < values.size(); ++i) sql += i == 0 ? "?" : ",?";
    sql += ")";
    eng::log("insertData sql = %s", sql.c_str());
    sqlite3_stmt* statement = nullptr;
    bool ok = db_ && !values.empty() && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < values.size(); ++i) {
        // SQLite numbers parameters from 1. The explicit length keeps embedded zero bytes, and
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        ok = sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].c_str(),
                               static_cast<int>(values[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    ok = ok && sqlite3_step(statement) == SQLITE_DONE;
    // Finalizing a null statement does nothing, so this one call serves the failed paths as well.
    sqlite3_finalize(statement);
    if (!ok) eng::log("DBUtil insert data failed!");
    return ok;
}

SQLTable DBUtil::query(const std::string& sql) {
    SQLTable table;
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        eng::log("DBUtil query failed: %s", db_ ? sqlite3_errmsg(db_) : "no open database");
        sqlite3_finalize(statement);
        return table;
    }
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The header is added with the first result row, so a select that matches nothing returns
        // a wholly empty table, just as a failed one does.
        if (table.empty()) {
            std::vector<std::string> header;
            for (int c = 0; c < columns; ++c) header.emplace_back(sqlite3_column_name(statement, c));
            table.push_back(std::move(header));
        }
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            // Asking for the text may convert the value, so it comes before the byte count, which
            // then measures the converted text. NULL gives a null pointer and a count of 0.
            const unsigned char* text = sqlite3_column_text(statement, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                             static_cast<size_t>(sqlite3_column_bytes(statement, c)));
        }
        table.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return table;
}

SQLTable DBUtil::findAllData(const std::string& table, const std::string& clause) {
    std::string sql = "select * from " + table;
    if (!clause.empty()) sql += " " + clause;
    return query(sql);
}

SQLTable DBUtil::findData(const std::string& table, const std::string& condition) {
    std::string sql = "select * from " + table + " where " + condition;
    eng::log("----->sql %s", sql.c_str());
    return query(sql);
}

// Success means that the SQL ran, not that a row matched: a condition that fits no row still
// returns true. The same holds for deleteData.
bool DBUtil::updateData(const std::string& table, const std::string& assignments, const std::string& condition) {
    return execute("update " + table + " set " + assignments + " where " + condition, "DBUtil update data failed!");
}

bool DBUtil::deleteData(const std::string& table, const std::string& condition) {
    return execute("delete from " + table + " where " + condition, "DBUtil deleteData data failed!");
}

bool DBUtil::closeDatabase() {
    if (!db_) return true;
    // SQLite refuses to close while a statement is unfinalized. The handle is then kept, so isOpen
    // stays true and the close can be tried again.
    if (sqlite3_close(db_) != SQLITE_OK) {
        eng::log("DBUtil close database failed!");
        return false;
    }
    db_ = nullptr;
    return true;
}
