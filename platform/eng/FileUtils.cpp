#include "eng/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "eng/AtomicFile.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"

namespace eng {
namespace {

std::mutex g_instanceMutex;
FileUtils* g_instance = nullptr;

// Collapses repeated slashes and "." segments; ".." is kept as written.
std::string normalise(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    size_t i = 0;
    if (!path.empty() && path[0] == '/') out.push_back('/');
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string segment = path.substr(i, j - i);
        i = j + 1;
        if (segment.empty() || segment == ".") continue;
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += segment;
    }
    return out;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return normalise(name);
    return normalise(dir + "/" + name);
}

bool readDiskFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    out = buf.str();
    return true;
}

}  // namespace

struct FileUtils::Impl {
    mutable std::mutex mutex;
    std::string assetRoot;
    mutable std::string writablePath;
    std::map<std::string, std::string> overlay;
    std::vector<std::string> searchPaths;
    // Hits and misses ("" for a name no folder holds). A file the game writes forgets the names that reach
    // it; any other change forgets them all, so a file written after a miss is found.
    mutable std::unordered_map<std::string, std::string> cache;
    mutable uint64_t everyAt = everyChangeCount();
    mutable uint64_t fileChangesAt = fileChangesCount();
    // The names cached under another spelling than their normalised one, by the normalised one.
    mutable std::unordered_map<std::string, std::vector<std::string>> aliases;
    // A cached name climbs out of its folder with "..": a written file cannot tell it, so it forgets all.
    mutable bool namesClimb = false;
    // For a name's folder part, the search folders where a search found that folder missing: every other name
    // under it is a miss there without asking the disk, so a screen asking for thirty pictures of one absent
    // folder costs one look per search path, not thirty.
    mutable std::unordered_map<std::string, std::vector<bool>> missingFolders;
    // Each search path's folder, normalised, then the asset root; built again after any of them changes.
    mutable std::vector<std::string> searchDirs;
    // The same folders in the form written files are noted in; built at the first write that needs them.
    mutable std::vector<std::string> comparableDirs;

    void forgetLookups() {
        searchDirs.clear();
        comparableDirs.clear();
        noteFilesChanged();
        forgetAnswers();
    }

    void forgetAnswers() const {
        everyAt = everyChangeCount();
        fileChangesAt = fileChangesCount();
        cache.clear();
        aliases.clear();
        missingFolders.clear();
        namesClimb = false;
    }

    // Brings the answers up to the changes noted since they were last looked at.
    void catchUp() const {
        if (everyAt != everyChangeCount()) return forgetAnswers();
        if (fileChangesAt == fileChangesCount()) return;
        std::vector<std::string> written;
        uint64_t now = 0;
        if (!fileChangesSince(fileChangesAt, written, now) || namesClimb) return forgetAnswers();
        fileChangesAt = now;
        for (const auto& path : written) forgetFile(path);
    }

    // Forgets every answer a file at `changed` (as fileChangesSince() gives it) can alter: its name under each
    // search folder holding it, and the folders on its way there that were found missing, with what they hid.
    void forgetFile(const std::string& changed) const {
        if (comparableDirs.empty()) {
            buildSearchDirs();
            for (const auto& dir : searchDirs) comparableDirs.push_back(comparablePath(dir.empty() ? "." : dir));
        }
        for (size_t i = 0; i < comparableDirs.size(); ++i) {
            const std::string& dir = comparableDirs[i];
            const size_t skip = dir == "/" ? 1 : dir.size() + 1;
            if (changed.size() <= skip || changed.compare(0, dir.size(), dir) != 0 || changed[skip - 1] != '/')
                continue;
            std::string rel = changed.substr(skip);
            forgetName(rel);
            while (true) {
                const size_t slash = rel.rfind('/');
                rel.resize(slash == std::string::npos ? 0 : slash);
                auto it = missingFolders.find(rel);
                if (it != missingFolders.end() && i < it->second.size() && it->second[i]) {
                    it->second[i] = false;
                    forgetNamesUnder(rel);
                }
                if (rel.empty()) break;
            }
        }
    }

    void forgetName(const std::string& normalName) const {
        cache.erase(normalName);
        auto it = aliases.find(normalName);
        if (it == aliases.end()) return;
        for (const auto& name : it->second) cache.erase(name);
        aliases.erase(it);
    }

    // A folder found missing made misses of every name under it; it exists now, and may hold more.
    void forgetNamesUnder(const std::string& folder) const {
        for (auto it = cache.begin(); it != cache.end();) {
            const std::string normalName = normalise(it->first);
            const bool under = folder.empty() || (normalName.size() > folder.size() &&
                                                  normalName.compare(0, folder.size(), folder) == 0 &&
                                                  normalName[folder.size()] == '/');
            it = under ? cache.erase(it) : std::next(it);
        }
    }

    // The overlay key of a full path, or "" when it lies outside the asset root.
    std::string overlayKey(const std::string& full) const {
        if (assetRoot.empty()) return full.empty() || full[0] == '/' ? std::string() : full;
        const std::string prefix = assetRoot + "/";
        if (full.compare(0, prefix.size(), prefix) != 0) return {};
        return full.substr(prefix.size());
    }

    const std::string* overlayFile(const std::string& full) const {
        if (overlay.empty()) return nullptr;
        std::string key = overlayKey(full);
        if (key.empty()) return nullptr;
        auto it = overlay.find(key);
        return it == overlay.end() ? nullptr : &it->second;
    }

    bool exists(const std::string& full) const {
        if (overlayFile(full)) return true;
        struct stat st;
        return ::stat(full.c_str(), &st) == 0;
    }

    std::string dirOf(const std::string& searchPath) const {
        if (!searchPath.empty() && searchPath[0] == '/') return searchPath;
        return join(assetRoot, searchPath);
    }

    std::string resolve(const std::string& name) const {
        if (name.empty()) return {};
        if (name[0] == '/') return name;
        catchUp();
        auto hit = cache.find(name);
        if (hit != cache.end()) return hit->second;
        const std::string normalName = normalise(name);
        if (normalName != name) aliases[normalName].push_back(name);
        if (normalName == ".." || normalName.compare(0, 3, "../") == 0 ||
            normalName.find("/../") != std::string::npos ||
            (normalName.size() > 3 && normalName.compare(normalName.size() - 3, 3, "/..") == 0))
            namesClimb = true;
        return cache[name] = search(normalName);
    }

    // The same path as join(dir, name) for a normalised folder and name.
    static std::string joinNormalised(const std::string& dir, const std::string& name) {
        if (dir.empty()) return name;
        if (name.empty()) return dir;
        return dir == "/" ? dir + name : dir + "/" + name;
    }

    void buildSearchDirs() const {
        if (!searchDirs.empty()) return;
        for (const auto& sp : searchPaths) searchDirs.push_back(normalise(dirOf(sp)));
        searchDirs.push_back(assetRoot);
    }

    std::string search(const std::string& normalName) const {
        buildSearchDirs();
        const size_t slash = normalName.rfind('/');
        const std::string nameFolder = slash == std::string::npos ? std::string() : normalName.substr(0, slash);
        std::vector<bool>& missing = missingFolders[nameFolder];
        missing.resize(searchDirs.size());
        for (size_t i = 0; i < searchDirs.size(); ++i) {
            if (missing[i] && overlay.empty()) continue;
            std::string candidate = joinNormalised(searchDirs[i], normalName);
            if (overlayFile(candidate)) return candidate;
            if (missing[i]) continue;
            struct stat st;
            if (::stat(candidate.c_str(), &st) == 0) return candidate;
            if (errno != ENOENT) continue;
            const size_t end = candidate.rfind('/');
            if (end == std::string::npos || end == 0) continue;
            if (::stat(candidate.substr(0, end).c_str(), &st) != 0 && errno == ENOENT) missing[i] = true;
        }
        return {};
    }

    // Reads a resolved file from the overlay or the disk; false when it is not there.
    bool read(const std::string& full, std::string& out) const {
        if (const std::string* bytes = overlayFile(full)) {
            out = *bytes;
            return true;
        }
        return readDiskFile(full, out);
    }

    const std::string& writable() const {
        if (writablePath.empty()) {
            std::error_code ec;
            auto dir = std::filesystem::temp_directory_path(ec);
            if (ec) dir = "/tmp";
            writablePath = normalise((dir / ("catgame-" + std::to_string(::getpid()))).string()) + "/";
            std::filesystem::create_directories(writablePath, ec);
            if (ec) log("FileUtils: cannot create writable folder %s: %s", writablePath.c_str(), ec.message().c_str());
        }
        return writablePath;
    }
};

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance) {
        delete g_instance;
    }
    g_instance = nullptr;
    // Whatever was read through the old instance may differ under the next one.
    noteFilesChanged();
}

FileUtils::FileUtils() : impl_(std::make_unique<Impl>()) {}

FileUtils::~FileUtils() = default;

void FileUtils::setAssetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->assetRoot = normalise(dir);
    impl_->forgetLookups();
}

const std::string& FileUtils::getAssetRoot() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->assetRoot;
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string path = normalise(dir);
    impl_->forgetLookups();
    if (path.empty()) {
        impl_->writablePath.clear();  // back to the default folder
        return;
    }
    std::error_code ec;
    // A relative folder would be looked up through the asset root when read back.
    if (path.front() != '/') {
        auto absolute = std::filesystem::absolute(path, ec);
        if (!ec) path = absolute.lexically_normal().string();
    }
    if (path.back() != '/') path.push_back('/');
    std::filesystem::create_directories(path, ec);
    if (ec) log("FileUtils: cannot create writable folder %s: %s", path.c_str(), ec.message().c_str());
    impl_->writablePath = path;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->writable();
}

void FileUtils::addOverlayFile(const std::string& path, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string key = normalise(path);
    std::string under = impl_->overlayKey(key);
    impl_->overlay[under.empty() ? key : under] = bytes;
    impl_->forgetLookups();
}

void FileUtils::clearOverlay() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->overlay.clear();
    impl_->forgetLookups();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->searchPaths = paths;
    impl_->forgetLookups();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto& sp = impl_->searchPaths;
    sp.insert(front ? sp.begin() : sp.end(), path);
    impl_->forgetLookups();
}

const std::vector<std::string>& FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->resolve(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string full = impl_->resolve(filename);
    return !full.empty() && impl_->exists(full);
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

std::string FileUtils::getDataFromFile(const std::string& filename) const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    std::string full = impl_->resolve(filename);
    std::string bytes;
    if (full.empty() || !impl_->read(full, bytes)) {
        log("FileUtils: cannot read %s", filename.c_str());
        return {};
    }
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const { return getDataFromFile(filename); }

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    return getValueMapFromFile(filename, nullptr);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename, bool* damaged) const {
    if (damaged) *damaged = false;
    std::string full;
    std::string bytes;
    bool onDisk = false;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        full = impl_->resolve(filename);
        // A missing list is an ordinary first start: empty, and nothing to log.
        if (full.empty() || !impl_->read(full, bytes)) return {};
        onDisk = !impl_->overlayFile(full);
    }
    ValueMap map;
    std::string error;
    if (plist::parse(bytes, map, error)) return map;
    log("FileUtils: bad property list %s: %s; kept %zu entries", full.c_str(), error.c_str(), map.size());
    if (damaged) *damaged = true;
    // Keep the damaged bytes: the next write would otherwise replace the only copy.
    if (onDisk && full.compare(0, getWritablePath().size(), getWritablePath()) == 0) {
        std::string aside = moveAside(full);
        if (!aside.empty()) log("FileUtils: kept damaged %s as %s", full.c_str(), aside.c_str());
    }
    return map;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, plist::serialise(map));
}

}  // namespace eng
