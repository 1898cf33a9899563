/*
 * Measures ticks with a steady clock and keeps the slowest in one static Report that every
 * function here shares. Work timed between ticks waits there until the next tick adds it to its
 * own time. Call reportLongestFrame first, because it wipes the counts, records and noted line.
 */
#include "FrameReport.h"

#include <chrono>
#include <ostream>

#include "House/GameViewController.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace host {
namespace {

struct Record {
    // Below any measured time, so the first frame always replaces it; print takes a negative value
    // as no frame kept.
    double micros = -1;
    long long frame = 0;
    std::string line;
};

struct Report {
    bool on = false;
    long long frames = 0;
    std::string line = "(start)";
    bool houseShown = false;
    double pendingMicros = 0;  // game work since the last tick, part of the next frame
    Record all;
    Record sinceHouse;  // the launch's loading is its own cost; play starts at the house
};

Report& report() {
    static Report state;
    return state;
}

bool houseIsShown() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (eng::Node* child : scene->getChildren())
        if (dynamic_cast<GameViewController*>(child)) return true;
    return false;
}

void keep(Record& record, double micros, const Report& r) {
    // On a tie the earlier frame stays.
    if (micros <= record.micros) return;
    record.micros = micros;
    record.frame = r.frames;
    record.line = r.line;
}

void print(std::ostream& out, const Record& record) {
    if (record.micros < 0) {
        out << "none";
        return;
    }
    out << static_cast<long long>(record.micros) << " us, frame " << record.frame << ", during: " << record.line;
}

double microsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

void reportLongestFrame(bool on) {
    report() = Report{};
    report().on = on;
}

void noteScriptLine(const std::string& line) { report().line = line; }

void timedTick(float dt) {
    Report& r = report();
    ++r.frames;
    if (!r.on) {
        eng::Director::getInstance()->tick(dt);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    eng::Director::getInstance()->tick(dt);
    // 3000 us of touch work before a 14000 us tick makes a 17000 us frame.
    const double micros = microsSince(start) + r.pendingMicros;
    r.pendingMicros = 0;
    keep(r.all, micros, r);
    // The look for the house comes after the tick, so the frame that first shows it is left out of
    // sinceHouse. Once set, the flag stays set and the search stops.
    if (r.houseShown) keep(r.sinceHouse, micros, r);
    else r.houseShown = houseIsShown();
}

void timedGameWork(const std::function<void()>& work) {
    Report& r = report();
    if (!r.on) {
        work();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    // Adds up, since several pieces of work can run before one tick.
    r.pendingMicros += microsSince(start);
}

void printLongestFrame(std::ostream& out) {
    const Report& r = report();
    if (!r.on) return;
    out << "catgame: longest frame of " << r.frames << ": ";
    print(out, r.all);
    out << "\ncatgame: longest frame from the house on: ";
    print(out, r.sinceHouse);
    out << "\n";
}

}  // namespace host
