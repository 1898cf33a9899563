#include "GameData/DurableStep.h"

#include <optional>
#include <utility>
#include <vector>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/UserDefault.h"

namespace {

// File name (in the writable folder) to the whole contents the file must get.
const char* const kPendingDeliveriesKey = "KEY_PENDING_DELIVERIES";

struct OpenStep {
    std::string what;
    int depth = 0;
    bool failed = false;
    std::vector<std::pair<std::string, eng::ValueMap>> files;
    std::vector<std::function<void()>> undos;
};

// Engine thread only, like every screen that buys or rewards.
std::optional<OpenStep>& openStep() {
    static std::optional<OpenStep> step;
    return step;
}

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

std::string writableFolder() { return eng::FileUtils::getInstance()->getWritablePath(); }

// Records name files of the writable folder only; a full path elsewhere is written without one.
std::string recordName(const std::string& fullPath) {
    const std::string folder = writableFolder();
    if (fullPath.size() <= folder.size() || fullPath.compare(0, folder.size(), folder) != 0) return {};
    return fullPath.substr(folder.size());
}

// A name from the store is outside input: it must stay a plain file of the writable folder.
bool plainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

eng::ValueMap readRecords() {
    eng::ValueMap records;
    const std::string text = store()->getStringForKey(kPendingDeliveriesKey, "");
    if (text.empty()) return records;
    std::string error;
    if (!eng::plist::parse(text, records, error))
        eng::log("DurableStep: \"%s\" is damaged (%s); keeping its whole entries", kPendingDeliveriesKey,
                 error.c_str());
    return records;
}

void storeRecords(const eng::ValueMap& records) {
    if (records.empty())
        store()->deleteValueForKey(kPendingDeliveriesKey);
    else
        store()->setStringForKey(kPendingDeliveriesKey, eng::plist::serialise(records));
}

bool writeFile(const std::string& fullPath, const eng::ValueMap& map) {
    return eng::FileUtils::getInstance()->writeValueMapToFile(map, fullPath);
}

}  // namespace

DurableStep::DurableStep(std::string what) {
    auto& step = openStep();
    if (step) {
        ++step->depth;
        return;
    }
    step.emplace();
    step->what = std::move(what);
    step->depth = 1;
    store()->beginBatch();
}

DurableStep::~DurableStep() {
    auto& step = openStep();
    if (!step) return;
    if (step->depth > 1) {
        // An inner step that did not commit spoils the whole one.
        if (!committed_) step->failed = true;
        --step->depth;
        return;
    }
    if (!committed_) rollback();
}

bool DurableStep::commit() {
    auto& step = openStep();
    if (!step) return committed_;
    committed_ = true;
    if (step->depth > 1) return !step->failed;
    if (step->failed) {
        eng::log("DurableStep: %s was given up half-way; nothing was taken or given", step->what.c_str());
        undo();
        return false;
    }
    OpenStep done = std::move(*step);
    eng::ValueMap records;
    std::vector<std::pair<std::string, const eng::ValueMap*>> held;
    if (!done.files.empty()) {
        records = readRecords();
        for (const auto& [path, map] : done.files) {
            const std::string name = recordName(path);
            if (!name.empty()) records[name] = eng::Value(map);
            held.emplace_back(path, &map);
        }
        storeRecords(records);
    }
    if (!store()->commitBatch()) {
        *step = std::move(done);
        eng::log("DurableStep: %s could not be stored; nothing was taken or given", step->what.c_str());
        undo();
        return false;
    }
    step.reset();
    if (held.empty()) return true;
    // The payment and the record are stored: from here the delivery happens, now or at the next start.
    bool cleared = false;
    for (const auto& [path, map] : held) {
        if (!writeFile(path, *map)) {
            eng::log("DurableStep: %s: %s kept its delivery record; it is written again at the next start",
                     done.what.c_str(), path.c_str());
            continue;
        }
        cleared = records.erase(recordName(path)) > 0 || cleared;
    }
    if (cleared) {
        storeRecords(records);
        store()->flush();
    }
    return true;
}

void DurableStep::rollback() {
    auto& step = openStep();
    if (!step || committed_) return;
    committed_ = true;
    if (step->depth > 1) {
        step->failed = true;
        return;
    }
    undo();
}

void DurableStep::undo() {
    auto& step = openStep();
    store()->discardBatch();
    std::vector<std::function<void()>> undos = std::move(step->undos);
    step.reset();
    for (auto it = undos.rbegin(); it != undos.rend(); ++it) (*it)();
}

bool DurableStep::active() { return openStep().has_value(); }

void DurableStep::holdFile(const std::string& fullPath, const eng::ValueMap& map) {
    auto& step = openStep();
    if (!step) {
        writeFile(fullPath, map);
        return;
    }
    for (auto& [path, contents] : step->files) {
        if (path == fullPath) {
            contents = map;
            return;
        }
    }
    step->files.emplace_back(fullPath, map);
}

void DurableStep::onRollback(std::function<void()> undo) {
    auto& step = openStep();
    if (step && undo) step->undos.push_back(std::move(undo));
}

bool DurableStep::hasPendingDelivery(const std::string& fullPath) {
    if (store()->getStringForKey(kPendingDeliveriesKey, "").empty()) return false;
    const std::string name = recordName(fullPath);
    return !name.empty() && readRecords().count(name) > 0;
}

void DurableStep::replayPendingDeliveries() {
    eng::ValueMap records = readRecords();
    if (records.empty()) return;
    const size_t recorded = records.size();
    for (auto it = records.begin(); it != records.end();) {
        const std::string& name = it->first;
        if (!plainName(name) || it->second.getType() != eng::Value::Type::MAP) {
            eng::log("DurableStep: \"%s\" names no file of the save folder: \"%s\"; dropped", kPendingDeliveriesKey,
                     name.c_str());
            it = records.erase(it);
            continue;
        }
        if (!writeFile(writableFolder() + name, it->second.asValueMap())) {
            eng::log("DurableStep: the delivery to %s could not be written again; kept for the next start",
                     name.c_str());
            ++it;
            continue;
        }
        it = records.erase(it);
    }
    eng::log("DurableStep: wrote %zu of %zu recorded deliveries again", recorded - records.size(), recorded);
    storeRecords(records);
    store()->flush();
}
