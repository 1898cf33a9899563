#pragma once
// Reading a catalogue table once into records the manager owns.
#include <map>
#include <memory>

#include "BroloFramework/Utils/CSVParse.h"
#include "eng/Log.h"
#include "eng/Ref.h"

namespace catalogue {

// Calls visit(table, row) for rows 1 to the last of the plain table at path.
template <class Visit>
void forEachRow(const char* path, Visit visit) {
    // Owned here instead of autoreleased: managers may load outside a frame, where no pool drains.
    eng::RefPtr<broloFramework::CSVParse> table;
    {
        auto* reader = new broloFramework::CSVParse();
        table = reader;
        reader->release();
    }
    if (!table->loadFile(path, false) || table->getRows() == 0) {
        eng::log("catalogue table %s is missing or empty", path);
        return;
    }
    for (int row = 1; row < table->getRows(); ++row) visit(table.get(), row);
}

// Calls visit(std::unique_ptr<Record>) with one filled record per data row.
template <class Record, class Visit>
void forEachRecord(const char* path, Visit visit) {
    forEachRow(path, [&visit](broloFramework::CSVParse* table, int row) {
        auto record = std::make_unique<Record>();
        record->initFromCSV(table, row);
        visit(std::move(record));
    });
}

// Records by get_id(); a repeated id keeps its first row and the later record is freed.
template <class Record>
void loadById(const char* path, std::map<int, std::unique_ptr<Record>>& out) {
    forEachRecord<Record>(path, [path, &out](std::unique_ptr<Record> record) {
        int id = record->get_id();
        if (out.count(id)) {
            eng::log("catalogue table %s repeats id %d; the first row is kept", path, id);
            return;
        }
        out.emplace(id, std::move(record));
    });
}

// Plain pointers of the records that pass, in ascending id order.
template <class Record, class Keep>
std::vector<Record*> select(const std::map<int, std::unique_ptr<Record>>& records, Keep keep) {
    std::vector<Record*> out;
    for (const auto& entry : records) {
        if (keep(entry.second.get())) out.push_back(entry.second.get());
    }
    return out;
}

template <class Record>
std::vector<Record*> all(const std::map<int, std::unique_ptr<Record>>& records) {
    return select(records, [](Record*) { return true; });
}

template <class Record>
Record* find(const std::map<int, std::unique_ptr<Record>>& records, int id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : it->second.get();
}

}  // namespace catalogue
