#pragma once
// The key-value store: typed text values in an SQLite file in the writable folder.
// Setters change the pending state; flush() commits it in one transaction.
#include <memory>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    void flush();
    // Moves what the log holds into the main file and empties the log (at background and close), so the
    // committed state does not depend on a side file.
    void checkpoint();

    // Several changes that must reach the file together or not at all (a payment and what it buys). Between
    // beginBatch() and commitBatch() a flush() commits nothing. commitBatch() commits every pending change in
    // one transaction and ends the batch; when that fails it drops the changes made since beginBatch() (what was
    // pending before stays pending), logs, and returns false. A batch does not nest.
    void beginBatch();
    bool commitBatch();
    // Drops the changes made since beginBatch() and ends the batch.
    void discardBatch();

    // Test hooks.
    // Closes the store and forgets everything pending; the next use opens the file again.
    static void resetForTests();
    // Drops unflushed changes and reads the file again.
    void reload();
    std::map<std::string, std::string> rawEntries();
    size_t flushCount() const;
    std::vector<std::string> unflushedKeys() const;
    std::string storePath() const;

private:
    UserDefault();
    ~UserDefault();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
