#pragma once
// One purchase or one reward as one durable step: what it pays and what it gives reach the disk together or
// not at all. While a step is open the store's flushes wait and the property-list files it rewrites are held.
// Its commit puts the store's changes and a pending-delivery record of every held file in one store
// transaction, then writes the files and clears the record. A start after a kill writes every recorded file
// again: the record holds the files' whole new contents, so writing it twice gives the same files.
#include <functional>
#include <string>

#include "eng/Value.h"

class DurableStep {
public:
    // `what` names the step in the log ("food 20501 x 2").
    explicit DurableStep(std::string what);
    // A step left without a commit is rolled back.
    ~DurableStep();
    DurableStep(const DurableStep&) = delete;
    DurableStep& operator=(const DurableStep&) = delete;

    // True once stored; a step inside another joins it and is stored with it. False, with a log line and
    // everything the step changed put back, when the store cannot take it.
    bool commit();
    // Puts back everything changed so far and ends the step (an offer withdrawn half-way).
    void rollback();

    static bool active();
    // Holds a file's new contents for the open step; the last contents held for a file win.
    static void holdFile(const std::string& fullPath, const eng::ValueMap& map);
    // Runs, latest first, when the open step is rolled back: owners of in-memory copies put them back.
    static void onRollback(std::function<void()> undo);
    // Whether a file has a delivery recorded and not cleared (its last write failed).
    static bool hasPendingDelivery(const std::string& fullPath);
    // Writes the files of every delivery a kill or a failed write left recorded. Runs at start, before any
    // manager reads its file.
    static void replayPendingDeliveries();

private:
    void undo();

    bool committed_ = false;
};
