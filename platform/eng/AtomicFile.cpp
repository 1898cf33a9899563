/*
 * Replaces whole files through a temporary file and a rename, sets damaged files aside, and tells
 * caches which paths changed. Each successful change ends in noteFileChanged(), which adds the
 * path to a bounded list and moves that list's count and the overall count. noteFilesChanged()
 * moves the overall count and g_everyChange but adds no path. A cache can poll the counters
 * cheaply and then ask fileChangesSince() for the names. The list is guarded by its mutex, while
 * the counters are atomics that can be read without it.
 */
#include "eng/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "eng/DurableSteps.h"
#include "eng/Log.h"

namespace eng {
namespace {

std::atomic<uint64_t> g_filesChanged{0};
std::atomic<uint64_t> g_everyChange{0};

// The last files noted; a cache further behind than this forgets everything.
constexpr size_t kKeptFileChanges = 256;

struct FileChanges {
    std::mutex mutex;
    std::atomic<uint64_t> count{0};
    std::deque<std::string> paths;  // the newest last; the last one is number `count`
};

FileChanges& fileChanges() {
    static FileChanges* changes = new FileChanges();  // never destroyed: saves may land during exit
    return *changes;
}

// "/saves/a.json" gives "/saves", "/a.json" gives "/", and a bare "a.json" gives "." so that the
// result can be opened as a folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One write may take fewer bytes than asked, so this goes on from where the last one stopped. A
// signal only causes a retry; a result of zero counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename itself lives in the folder's entry list: sync it so the new name survives a power cut.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already happened by now, so a folder that cannot be opened does not fail the
    // save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The first "<path>.damaged", "<path>.damaged-2", ... that does not exist yet, or "" when none is free.
std::string freeAsideName(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n));
        struct stat st;
        // lstat looks at the link itself, so a symbolic link to a missing file still counts as a
        // taken name.
        if (::lstat(aside.c_str(), &st) != 0) return aside;
    }
    log("AtomicFile: no free name to keep %s aside", path.c_str());
    return {};
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty()) {
        log("AtomicFile: no file name given");
        return false;
    }
    // The temporary name extends the target's own path to stay in the same folder, because rename
    // cannot move a file across file systems.
    std::string tmpl = path + ".tmp-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    // mkstemp needs a writable, terminated buffer and replaces the X's in place; the rename and
    // the unlink below use that final name.
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        log("AtomicFile: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The bytes are synced before the rename; otherwise a crash could leave the final name on a
    // file whose content never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, since the calls that follow may overwrite errno.
    int err = errno;
    // A refused step is handled like a full disk: the temporary file goes and the target keeps its
    // old content.
    if (ok && durableSteps::refused()) {
        ok = false;
        err = ENOSPC;
    }
    // close stands first so that the descriptor is released even when an earlier step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(name.data());
        log("AtomicFile: cannot write %s: %s", path.c_str(), std::strerror(err));
        return false;
    }
    syncFolder(folderOf(path));
    durableSteps::record();
    noteFileChanged(path);
    return true;
}

std::string moveAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    if (aside.empty()) return {};
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        // Both names are noted: one stopped existing and the other appeared.
        noteFileChanged(path);
        noteFileChanged(aside);
        return aside;
    }
    log("AtomicFile: cannot move %s aside: %s", path.c_str(), std::strerror(errno));
    return {};
}

std::string copyAside(const std::string& path) {
    const std::string aside = freeAsideName(path);
    if (aside.empty()) return {};
    std::error_code ec;
    if (std::filesystem::copy_file(path, aside, ec)) {
        // Only the copy is noted, as the original was not touched.
        noteFileChanged(aside);
        return aside;
    }
    log("AtomicFile: cannot copy %s aside: %s", path.c_str(), ec.message().c_str());
    // Clears away what a failed copy may have left. The message is logged first because this call
    // overwrites ec.
    std::filesystem::remove(aside, ec);
    return {};
}

void noteFilesChanged() {
    g_everyChange.fetch_add(1, std::memory_order_relaxed);
    g_filesChanged.fetch_add(1, std::memory_order_relaxed);
}

uint64_t filesChangedCount() { return g_filesChanged.load(std::memory_order_relaxed); }

uint64_t everyChangeCount() { return g_everyChange.load(std::memory_order_relaxed); }

// weakly_canonical resolves the part of the path that exists and normalizes the rest, so a file
// just removed still gets a comparable form. If resolving fails the result is the normalized
// absolute path, and if even that cannot be built, the path as given.
std::string comparablePath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec) return path;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(full, ec);
    return (ec ? full.lexically_normal() : resolved).string();
}

void noteFileChanged(const std::string& path) {
    // Worked out before locking, because it looks at the disk and would hold up other threads.
    std::string comparable = comparablePath(path);
    FileChanges& changes = fileChanges();
    {
        std::lock_guard<std::mutex> lock(changes.mutex);
        changes.paths.push_back(std::move(comparable));
        // Dropping the oldest path leaves count alone, so the list always holds the newest
        // paths.size() numbers up to count.
        if (changes.paths.size() > kKeptFileChanges) changes.paths.pop_front();
        changes.count.fetch_add(1, std::memory_order_release);
    }
    g_filesChanged.fetch_add(1, std::memory_order_relaxed);
}

uint64_t fileChangesCount() { return fileChanges().count.load(std::memory_order_acquire); }

bool fileChangesSince(uint64_t since, std::vector<std::string>& paths, uint64_t& now) {
    FileChanges& changes = fileChanges();
    std::lock_guard<std::mutex> lock(changes.mutex);
    now = changes.count.load(std::memory_order_relaxed);
    // With count at 300 and 256 paths kept, numbers 45 to 300 remain: since 298 yields the last
    // two, since 44 yields all, and since 43 returns false. The first test stops the unsigned
    // subtraction from wrapping. now is set even on false, so the caller can start again from
    // there.
    if (since > now || now - since > changes.paths.size()) return false;
    paths.assign(changes.paths.end() - static_cast<std::ptrdiff_t>(now - since), changes.paths.end());
    return true;
}

}  // namespace eng
