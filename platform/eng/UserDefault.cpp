#include "eng/UserDefault.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "eng/AtomicFile.h"
#include "eng/DurableSteps.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/NumberText.h"

namespace eng {
namespace {

constexpr const char* kStoreFileName = "UserDefault.sqlite";
constexpr const char* kTrueText = "true";
constexpr const char* kFalseText = "false";

// A statement that finalises itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { finalize(); }
    void finalize() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    int prepare(sqlite3* db, const char* sql) {
        finalize();
        return sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
};

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    int bytes = sqlite3_column_bytes(stmt, col);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

// Errors that mean the file itself is damaged; anything else (busy, no space, no permission) leaves it alone.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

std::string readHead(const std::string& path, size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

uint32_t word(const unsigned char* p, bool bigEndian) {
    return bigEndian ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                     : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
}

// The write-ahead log's 32-byte header: magic, version, page size, checkpoint, salts, then a checksum of the
// first 24 bytes in the byte order the magic names.
bool walHeaderValid(const std::string& head) {
    if (head.size() < 32) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    const uint32_t magic = word(p, true);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    const bool bigEndian = magic == 0x377f0683;
    uint32_t s0 = 0, s1 = 0;
    for (int i = 0; i < 24; i += 8) {
        s0 += word(p + i, bigEndian) + s1;
        s1 += word(p + i + 4, bigEndian) + s0;
    }
    return s0 == word(p + 24, true) && s1 == word(p + 28, true);
}

// The log's frames, each a 24-byte header and a page: page number, the store's size in pages on a commit
// frame (else 0), the two salts of the log's header, and a checksum running on from the frame before.
struct LogWalk {
    int goodCommits = 0;
    int droppedCommits = 0;
};

// SQLite replays the frames up to the first one whose salts or checksum do not match and quietly drops the
// rest. Frames left by an older cycle of the log carry other salts, and an unfinished transaction leaves
// frames without a commit mark: neither is a loss. A commit mark of this cycle after the break is one, but for
// the first broken frame itself: a frame's header and page are two writes, and a kill between them leaves a
// new header over nothing or over an older frame's page, a commit that never returned; a kill also stops a
// write at a boundary of memory pages. That frame counts when it ends the file whole, or cut where no kill
// stops, or when later commits show the break is damage.
constexpr size_t kMemoryPage = 4096;  // the smallest; larger pages are multiples of it

LogWalk walkLog(const std::string& wal) {
    LogWalk walk;
    if (!walHeaderValid(wal)) return walk;
    const auto* p = reinterpret_cast<const unsigned char*>(wal.data());
    const bool bigEndian = word(p, true) == 0x377f0683;
    const uint32_t pageSize = word(p + 8, true);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return walk;
    const uint32_t salt1 = word(p + 16, true);
    const uint32_t salt2 = word(p + 20, true);
    uint32_t s0 = word(p + 24, true);
    uint32_t s1 = word(p + 28, true);
    const size_t frameSize = 24 + size_t{pageSize};
    bool intact = true;
    bool brokenIsCommit = false;
    bool brokenEndsTheFile = false;
    int laterCommits = 0;
    for (size_t at = 32; at + 24 <= wal.size(); at += frameSize) {
        const unsigned char* f = p + at;
        const bool whole = at + frameSize <= wal.size();
        const bool commit = word(f + 4, true) != 0;
        const bool thisCycle = word(f + 8, true) == salt1 && word(f + 12, true) == salt2;
        if (!intact) {
            if (thisCycle && commit) ++laterCommits;
            continue;
        }
        if (thisCycle && whole && word(f, true) != 0) {
            uint32_t c0 = s0, c1 = s1;
            const auto add = [&](const unsigned char* from, size_t bytes) {
                for (size_t i = 0; i < bytes; i += 8) {
                    c0 += word(from + i, bigEndian) + c1;
                    c1 += word(from + i + 4, bigEndian) + c0;
                }
            };
            add(f, 8);
            add(f + 24, pageSize);
            if (c0 == word(f + 16, true) && c1 == word(f + 20, true)) {
                s0 = c0;
                s1 = c1;
                if (commit) ++walk.goodCommits;
                continue;
            }
        }
        intact = false;
        brokenIsCommit = thisCycle && commit;
        brokenEndsTheFile = whole ? at + frameSize == wal.size()
                                  : at + 24 < wal.size() && wal.size() % kMemoryPage != 0;
    }
    walk.droppedCommits = laterCommits + (brokenIsCommit && (brokenEndsTheFile || laterCommits > 0) ? 1 : 0);
    return walk;
}

// SQLite quietly ignores a log it cannot use and a main file it cannot read beside it, which would start the
// player over without a word. Checked before SQLite opens (and possibly resets) the files.
std::string damagedFiles(const std::string& path) {
    const std::string wal = path + "-wal";
    std::error_code ec;
    // A store that exists but is empty was cut to nothing: a first start has no file at all.
    if (std::filesystem::exists(path, ec) && fileSize(path) == 0 && fileSize(wal) == 0) return "the main file is empty";
    if (fileSize(wal) == 0) return {};
    static const char kMainHeader[] = "SQLite format 3";
    if (readHead(path, sizeof kMainHeader) != std::string(kMainHeader, sizeof kMainHeader))
        return "the main file has no header beside a non-empty log";
    if (!walHeaderValid(readHead(wal, 32))) return "the log's header is damaged";
    return {};
}

// ':', '?', '#' and '%' have meanings in a file URI.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Reads what rows a damaged store still gives, scanning the table itself so a broken index does not stop it.
// Without a trusted log only the main file is read.
std::map<std::string, std::string> readableRows(const std::string& path, bool withLog) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    const std::string name = withLog ? path : fileUri(path) + "?immutable=1";
    const int flags = SQLITE_OPEN_READONLY | (withLog ? 0 : SQLITE_OPEN_URI);
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        Statement all;
        if (all.prepare(db, "SELECT key, value FROM data NOT INDEXED") == SQLITE_OK ||
            all.prepare(db, "SELECT key, value FROM data") == SQLITE_OK) {
            while (sqlite3_step(all.stmt) == SQLITE_ROW) {
                if (sqlite3_column_type(all.stmt, 0) == SQLITE_NULL) continue;
                rows[columnText(all.stmt, 0)] = columnText(all.stmt, 1);
            }
        }
    }
    sqlite3_close_v2(db);
    return rows;
}

}  // namespace

struct UserDefault::Impl {
    std::mutex mutex;
    sqlite3* db = nullptr;
    bool tried = false;
    // The log is walked once a session: a retried open must not report and copy it again.
    bool logWalked = false;
    std::string path;
    Statement upsert;
    Statement remove;
    // What the file holds, and what the setters changed since the last flush (nullopt: deleted).
    std::map<std::string, std::string> committed;
    std::map<std::string, std::optional<std::string>> pending;
    size_t flushes = 0;
    std::set<std::string> reportedKeys;
    // While a batch is open: what was pending when it began.
    std::optional<std::map<std::string, std::optional<std::string>>> batchBase;

    std::string currentPath() const {
        return path.empty() ? FileUtils::getInstance()->getWritablePath() + kStoreFileName : path;
    }

    void checkpoint() {
        if (!db) return;
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) log("UserDefault: checkpoint of %s failed: %s", path.c_str(), sqlite3_errstr(rc));
    }

    // A damaged or half-opened file is closed without a checkpoint, so it is kept aside as it was.
    void close(bool checkpointFirst = true) {
        if (checkpointFirst) checkpoint();
        upsert.finalize();
        remove.finalize();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Opens the file and checks it; SQLITE_OK, or the error with `problem` describing it.
    int tryOpen(std::string& problem) {
        const bool fresh = fileSize(path) == 0;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return fail(rc, problem);
        sqlite3_busy_timeout(db, 2000);
        Statement check;
        if ((rc = check.prepare(db, "PRAGMA quick_check")) != SQLITE_OK) return fail(rc, problem);
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc, problem);
        std::string verdict = columnText(check.stmt, 0);
        if (verdict != "ok") {
            check.finalize();
            close(false);
            problem = "integrity check: " + verdict;
            return SQLITE_CORRUPT;
        }
        check.finalize();
        // Setting up a new, empty file holds nothing a power cut could lose, so it is not synced (seven syncs
        // at a first start otherwise); every commit after it is.
        if (fresh && (rc = exec("PRAGMA synchronous=OFF")) != SQLITE_OK) return fail(rc, problem);
        // WAL with full sync: a commit survives a killed process and a power cut, and a reader never sees half.
        if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, problem);
        rc = exec("CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        if (rc != SQLITE_OK) return fail(rc, problem);
        if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc, problem);
        if ((rc = upsert.prepare(db, "INSERT INTO data(key, value) VALUES(?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value")) != SQLITE_OK)
            return fail(rc, problem);
        if ((rc = remove.prepare(db, "DELETE FROM data WHERE key = ?1")) != SQLITE_OK) return fail(rc, problem);
        std::map<std::string, std::string> entries;
        if ((rc = readAll(entries)) != SQLITE_OK) return fail(rc, problem);
        committed = std::move(entries);
        return SQLITE_OK;
    }

    int fail(int rc, std::string& problem) {
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        close(false);
        return rc;
    }

    int readAll(std::map<std::string, std::string>& out) {
        Statement all;
        int rc = all.prepare(db, "SELECT key, value FROM data");
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(all.stmt)) == SQLITE_ROW) out[columnText(all.stmt, 0)] = columnText(all.stmt, 1);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Opened on first use. A damaged file is kept aside and a fresh store starts with every row it still
    // gives, so the game always runs and keeps what can be kept.
    bool ensureOpen() {
        if (db) return true;
        if (tried) return false;
        tried = true;
        path = currentPath();
        std::string problem = damagedFiles(path);
        const bool logTrusted = problem.empty();
        if (logTrusted) {
            const bool dropped = !logWalked && reportDroppedCommits();
            logWalked = true;
            int rc = tryOpen(problem);
            if (rc == SQLITE_OK) {
                // The good commits move into the main file, so the damaged frames left behind them in the log
                // cannot be taken for new damage at the next start.
                if (dropped) checkpoint();
                return true;
            }
            if (!isDamage(rc)) {
                log("UserDefault: cannot open %s: %s; changes stay in memory", path.c_str(), problem.c_str());
                tried = false;  // a passing condition such as a lock: try again at the next use
                return false;
            }
        }
        std::map<std::string, std::string> rows = readableRows(path, logTrusted);
        std::string aside = moveAside(path);
        // The journal belongs with the damaged file it was written for.
        for (const char* side : {"-wal", "-shm"}) {
            std::error_code ec;
            if (std::filesystem::exists(path + side, ec)) moveAside(path + side);
        }
        log("UserDefault: store %s is damaged (%s); kept as %s, starting a fresh store", path.c_str(),
            problem.c_str(), aside.empty() ? "nothing" : aside.c_str());
        committed.clear();
        int rc = tryOpen(problem);
        if (rc != SQLITE_OK) {
            log("UserDefault: cannot start a fresh store %s: %s; changes stay in memory", path.c_str(),
                problem.c_str());
            return false;
        }
        restore(std::move(rows));
        return true;
    }

    // SQLite opens a log damaged after its last good commit with the commits before the damage; those after it
    // are gone, so say how many, and keep the log as it was.
    bool reportDroppedCommits() {
        const std::string wal = path + "-wal";
        if (fileSize(wal) == 0) return false;
        std::ifstream in(wal, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const LogWalk walk = walkLog(bytes);
        if (walk.droppedCommits == 0) return false;
        const std::string aside = copyAside(wal);
        log("UserDefault: the log of %s breaks off after its commit %d: %d later commit%s dropped; kept as %s",
            path.c_str(), walk.goodCommits, walk.droppedCommits, walk.droppedCommits == 1 ? " is" : "s are",
            aside.empty() ? "nothing" : aside.c_str());
        return true;
    }

    // The rows read from a damaged store go into the fresh one in one transaction.
    void restore(std::map<std::string, std::string> rows) {
        if (rows.empty()) return;
        // Changes made before the store opened stay pending on top of what is recovered.
        auto unflushed = std::move(pending);
        pending.clear();
        for (const auto& [key, value] : rows) pending[key] = value;
        const int rc = commitPending();
        pending.clear();
        if (rc == SQLITE_OK) {
            for (auto& [key, value] : rows) committed[key] = std::move(value);
            log("UserDefault: recovered %zu rows from the damaged store %s", committed.size(), path.c_str());
        } else {
            log("UserDefault: recovered %zu rows into %s but cannot write them: %s; kept until the next flush",
                rows.size(), path.c_str(), sqlite3_errstr(rc));
            for (auto& [key, value] : rows) pending[key] = std::move(value);
        }
        for (auto& [key, value] : unflushed) pending[key] = std::move(value);
    }

    const std::string* find(const std::string& key) {
        ensureOpen();
        auto p = pending.find(key);
        if (p != pending.end()) return p->second ? &*p->second : nullptr;
        auto c = committed.find(key);
        return c == committed.end() ? nullptr : &c->second;
    }

    // One line per key, so a value read every frame cannot flood the log.
    void reportBadText(const std::string& key, const std::string& text, const char* type) {
        if (reportedKeys.insert(key).second)
            log("UserDefault: \"%s\" holds \"%s\", not a %s; using the default", key.c_str(), text.c_str(), type);
    }

    // Stored text is outside input: it must be a whole finite decimal number, else the caller's default applies,
    // which is what a fresh store would give. Integers truncate toward zero and clamp to int's range.
    bool number(const char* key, const char* type, double& out) {
        const std::string* text = find(key);
        if (!text) return false;
        if (text::parseDouble(*text, out)) return true;
        reportBadText(key, *text, type);
        return false;
    }

    int bindAndStep(Statement& s, const std::string& key, const std::string* value) {
        sqlite3_reset(s.stmt);
        sqlite3_clear_bindings(s.stmt);
        sqlite3_bind_text(s.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) sqlite3_bind_text(s.stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        int rc = sqlite3_step(s.stmt);
        sqlite3_reset(s.stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int commitPending() {
        int rc = exec("BEGIN IMMEDIATE");
        if (rc != SQLITE_OK) return rc;
        for (const auto& [key, value] : pending) {
            rc = value ? bindAndStep(upsert, key, &*value) : bindAndStep(remove, key, nullptr);
            if (rc != SQLITE_OK) {
                exec("ROLLBACK");
                return rc;
            }
        }
        // A disk refusing writes (a test's full disk) fails here, as a real one fails the commit.
        if (durableSteps::refused()) {
            exec("ROLLBACK");
            return SQLITE_FULL;
        }
        rc = exec("COMMIT");
        if (rc != SQLITE_OK) {
            exec("ROLLBACK");
            return rc;
        }
        durableSteps::record();
        return SQLITE_OK;
    }

    // Commits what is pending; true when nothing is left pending.
    bool commit() {
        if (pending.empty()) return true;
        if (!ensureOpen()) return false;
        int rc = commitPending();
        if (rc != SQLITE_OK) {
            log("UserDefault: flush to %s failed: %s", path.c_str(), sqlite3_errstr(rc));
            return false;
        }
        for (auto& [key, value] : pending) {
            if (value)
                committed[key] = std::move(*value);
            else
                committed.erase(key);
        }
        pending.clear();
        return true;
    }

    void set(const char* key, std::optional<std::string> text) {
        if (!key) {
            log("UserDefault: a value was set without a key");
            return;
        }
        ensureOpen();
        reportedKeys.erase(key);
        // Writing back what the file already holds needs no commit: screens re-store the same state often.
        auto c = committed.find(key);
        const bool unchanged = text ? (c != committed.end() && c->second == *text) : c == committed.end();
        if (unchanged) {
            pending.erase(key);
            return;
        }
        pending[key] = std::move(text);
    }
};

UserDefault* UserDefault::getInstance() {
    // Never destroyed: bridges may still write while the process exits.
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::UserDefault() : impl_(std::make_unique<Impl>()) {}

UserDefault::~UserDefault() {
    impl_->close();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const std::string* text = impl_->find(key);
    if (!text) return defaultValue;
    if (*text == kTrueText) return true;
    if (*text == kFalseText) return false;
    // Other writers store bools as numbers ("1", "0").
    double v = 0;
    if (text::parseDouble(*text, v)) return v != 0;
    impl_->reportBadText(key, *text, "bool");
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    double v = 0;
    return impl_->number(key, "number", v) ? text::clampToInt(v) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    double v = 0;
    return impl_->number(key, "number", v) ? static_cast<float>(v) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    double v = 0;
    return impl_->number(key, "number", v) ? v : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    if (!key) return defaultValue;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const std::string* text = impl_->find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, std::string(value ? kTrueText : kFalseText));
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const char* key, float value) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, text::formatFloat(value));
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, text::formatDouble(value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, value);
}

void UserDefault::deleteValueForKey(const char* key) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->set(key, std::nullopt);
}

void UserDefault::flush() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ++impl_->flushes;
    // Inside a batch the changes wait for commitBatch().
    if (impl_->batchBase) return;
    // A failed commit keeps the changes pending: the next flush tries again, and nothing the player did is dropped.
    impl_->commit();
}

void UserDefault::beginBatch() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->batchBase) {
        log("UserDefault: a batch was begun inside another; it joins the open one");
        return;
    }
    impl_->batchBase = impl_->pending;
}

bool UserDefault::commitBatch() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    ++impl_->flushes;
    if (!impl_->batchBase) return impl_->commit();
    auto base = std::move(*impl_->batchBase);
    impl_->batchBase.reset();
    if (impl_->commit()) return true;
    impl_->pending = std::move(base);
    return false;
}

void UserDefault::discardBatch() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->batchBase) return;
    impl_->pending = std::move(*impl_->batchBase);
    impl_->batchBase.reset();
}

void UserDefault::checkpoint() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->checkpoint();
}

void UserDefault::resetForTests() {
    Impl* impl = getInstance()->impl_.get();
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->close();
    impl->tried = false;
    impl->logWalked = false;
    impl->path.clear();
    impl->committed.clear();
    impl->pending.clear();
    impl->flushes = 0;
    impl->reportedKeys.clear();
    impl->batchBase.reset();
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->close();
    impl_->tried = false;
    impl_->logWalked = false;
    impl_->committed.clear();
    impl_->pending.clear();
    impl_->batchBase.reset();
    impl_->ensureOpen();
}

std::map<std::string, std::string> UserDefault::rawEntries() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::map<std::string, std::string> entries;
    // What the file holds, read back from it rather than from memory.
    if (impl_->ensureOpen() && impl_->readAll(entries) != SQLITE_OK)
        log("UserDefault: cannot read %s: %s", impl_->path.c_str(), sqlite3_errmsg(impl_->db));
    return entries;
}

size_t UserDefault::flushCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->flushes;
}

std::vector<std::string> UserDefault::unflushedKeys() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::vector<std::string> keys;
    for (const auto& entry : impl_->pending) keys.push_back(entry.first);
    return keys;
}

std::string UserDefault::storePath() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->currentPath();
}

}  // namespace eng
