// Set-plus-flush of the SQLite key-value store against the whole-file design that rewrites an XML file of
// every key on each flush, at 100 and 1,000 stored keys.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "eng/AtomicFile.h"
#include "eng/FileUtils.h"
#include "eng/UserDefault.h"

namespace {

std::string freshFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("catgame-bench-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string keyName(int i) { return "KEY_UNLOCKED_PREFIX_" + std::to_string(10101 + i); }

void sqliteStore(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    eng::FileUtils::getInstance()->setWritablePath(freshFolder("sqlite"));
    eng::UserDefault::resetForTests();
    auto* ud = eng::UserDefault::getInstance();
    for (int i = 0; i < keys; ++i) ud->setIntegerForKey(keyName(i).c_str(), i);
    ud->flush();
    int n = 0;
    for (auto _ : state) {
        ud->setIntegerForKey(keyName(n % keys).c_str(), n);
        ud->flush();
        ++n;
    }
    eng::UserDefault::resetForTests();
}

// The common design: the whole key set lives in memory and every flush rewrites one XML file of all of it.
struct XmlStore {
    std::map<std::string, std::string> values;
    std::string path;

    std::string serialise() const {
        pugi::xml_document doc;
        auto root = doc.append_child("userDefaultRoot");
        for (const auto& [k, v] : values) root.append_child(k.c_str()).text().set(v.c_str());
        std::ostringstream out;
        doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
        return out.str();
    }
    // In place, no sync: what the common design does, and why a kill mid-write can lose the file.
    void flushInPlace() const { std::ofstream(path, std::ios::binary | std::ios::trunc) << serialise(); }
    // The same file written safely: temporary file, sync, rename.
    void flushAtomically() const { eng::writeFileAtomically(path, serialise()); }
};

template <bool atomic>
void xmlWholeFile(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    XmlStore store;
    store.path = freshFolder(atomic ? "xml-synced" : "xml") + "/UserDefault.xml";
    for (int i = 0; i < keys; ++i) store.values[keyName(i)] = std::to_string(i);
    int n = 0;
    for (auto _ : state) {
        store.values[keyName(n % keys)] = std::to_string(n);
        if (atomic)
            store.flushAtomically();
        else
            store.flushInPlace();
        ++n;
    }
}

}  // namespace

// A flush mostly waits on the disk: timed by the wall clock, which is also what the player waits for, so a
// run stops after its half second instead of after half a second of processor time.
BENCHMARK(sqliteStore)->Name("SetFlush/SQLiteStore")->Arg(100)->Arg(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(xmlWholeFile<false>)
    ->Name("SetFlush/XmlWholeFile")
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(xmlWholeFile<true>)
    ->Name("SetFlush/XmlWholeFileSynced")
    ->Arg(100)
    ->Arg(1000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
