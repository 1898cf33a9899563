/*
 * Reads a script for the game a line at a time and plays it on the running scene. The first word
 * of a line picks an entry from one table, and that entry's handler parses the rest, acts and
 * returns whether the line held. Touch commands find a place, put the finger down there, send the
 * moves and the release, and run frames so the game can respond. Checks turn a field name into
 * text and compare it, once or frame by frame. Failures are counted where lines are dispatched,
 * not in the handlers, and the logs a line caused are printed right after it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FrameReport.h"
#include "HouseState.h"
#include "Numbers.h"
#include "PhoneHosts.h"
#include "Runner.h"
#include "Shot.h"
#include "Targets.h"
#include "TouchCheck.h"
#include "android/log.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"
#include "eng/UserDefault.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/EditBox.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Widget.h"

namespace host {
namespace {

// The one time step for everything here: a frame ticks the game by it, moves the manual clock by
// it, and spans given in seconds are divided by it.
constexpr float kFrame = 1.0f / 60;
constexpr int kDragSteps = 10;
constexpr int kMostSwipeSteps = 600;  // ten seconds of frames
constexpr double kLongestWait = 1e7;
// 1e7 s at 60 frames a second is 600,000,000 frames.
constexpr long long kMostFrames = static_cast<long long>(kLongestWait * 60);  // as long as the longest wait
constexpr double kDefaultUntil = 10;  // seconds an `until` waits unless told

// Goes up by one for each failed line, in runCommand alone, however many messages the line
// printed.
int failures = 0;

// false from a handler: the line failed (and was counted).
using Handler = std::function<bool(std::istringstream& args, std::ostream& out)>;

// Pairs what a command list shows with what runs. An empty handler marks the command that ends the
// script.
struct Entry {
    Command command;
    Handler handler;
};

// Returns false so that a handler can report and leave in one `return fail(...)`. It does not
// count the failure: runCommand does that when it sees the false.
bool fail(std::ostream& out, const std::string& message) {
    out << "  FAILED: " << message << "\n";
    return false;
}

// One node a line: where it is on the screen and whether a touch listener of its own is live; hidden
// nodes, and what they hold, only when asked for.
void printNode(std::ostream& out, const eng::Node* node, int indent, int depthLeft, bool all) {
    // Leaving before the children are reached is what drops the whole subtree under a hidden node,
    // even children whose own flag says visible.
    if (!all && !node->isVisible()) return;
    const eng::Rect rect = screenRectOf(node);
    out << std::string(static_cast<size_t>(indent) * 2, ' ') << className(node);
    if (!node->getName().empty()) out << " \"" << node->getName() << "\"";
    if (node->getTag() != -1) out << " tag=" << node->getTag();
    out << " z=" << node->getLocalZOrder() << " pos=(" << node->getPositionX() << "," << node->getPositionY()
        << ") size=" << node->getContentSize().width << "x" << node->getContentSize().height << " screen=("
        << rect.origin.x << "," << rect.origin.y << " " << rect.size.width << "x" << rect.size.height << ")";
    if (eng::Director::getInstance()->getEventDispatcher()->hasTouchListener(node)) out << " touch";
    if (!node->isVisible()) out << " hidden";
    if (size_t n = node->getNumberOfRunningActions()) out << " actions=" << n;
    out << "\n";
    // Only an exact 0 stops the descent, so a negative start counts further down and prints the
    // tree to its leaves. With 1 the node and its direct children are printed.
    if (depthLeft == 0) return;
    for (const eng::Node* child : node->getChildren()) printNode(out, child, indent + 1, depthLeft - 1, all);
}

// One frame, with the wall clock moving along as it does on a phone. A composite started in the last
// frame is done by now, as on a phone, whose frames leave the GPU time: plays see it arrive on the same
// frame however loaded the machine is.
void runFrame() {
    // Makes a frame a no-op in the background, so touch commands there send their events but no
    // game time passes.
    if (plat::isInBackground()) return;
    eng::RenderTexture::waitComposites();
    // The clock moves before the tick, so game code that asks for the time during the tick gets
    // this frame's time. A clock that is not manual is left alone.
    if (plat::Clock::isManual()) plat::Clock::advance(kFrame);
    timedTick(kFrame);
}

// Frames only run in the foreground; in the background only the wall clock moves.
void passTime(double seconds) {
    if (plat::isInBackground()) {
        plat::Clock::advance(seconds);
        return;
    }
    // Rounded, not cut: the float step lies slightly above 1/60, so 1 s divided by it is just
    // under 60 and truncation would run 59 frames. A wait of 0.01 s gives 0.6 and so one frame,
    // 0.005 s gives 0.3 and none.
    const long long frames = std::llround(seconds / kFrame);
    for (long long i = 0; i < frames; ++i) runFrame();
}

// The topmost shown node or slot of that name; every match is listed when there are several.
std::string number(double value) {
    // A stream keeps messages short: 540 prints as 540, where std::to_string would give
    // 540.000000.
    std::ostringstream text;
    text << value;
    return text.str();
}

// A finger reaches only the screen.
bool aim(const std::string& name, std::ostream& out, Place& place) {
    // Several matches are no failure: the front one is used and the others are listed, so a script
    // that hits the wrong node can be told from its output.
    std::vector<Target> targets = findTargets(name);
    if (targets.empty()) return fail(out, "no shown node or slot named \"" + name + "\"");
    if (targets.size() > 1) {
        out << "  \"" << name << "\" names " << targets.size() << " nodes, taking the first:\n";
        for (const Target& t : targets) out << "    " << t.path << "\n";
    }
    place.point = targets.front().screenPoint;
    // The node travels with the point so that fingerDown can tell whether the touch reached what
    // was aimed at.
    place.node = targets.front().node;
    out << "  aiming at " << targets.front().path << "\n";
    // Checked last, so the output names the target's path even when the line fails for lying off
    // the screen.
    if (onScreen(place.point)) return true;
    return fail(out, name + " is off screen, at (" + number(place.point.x) + "," + number(place.point.y) + ")");
}

// The finger down, failing the line when another node swallowed the touch meant for the target.
bool fingerDown(const std::string& what, const Place& place, std::ostream& out) {
    // An empty answer means the target got the touch, otherwise it names the node that did. The
    // finger is down in both cases, so a caller must send the touch end even after a false.
    const std::string taker = putFingerDown(place, out);
    if (taker.empty()) return true;
    return fail(out, what + ": the touch was taken by " + taker);
}

// Takes the first node of that name that is a label, number label or check box, hidden ones
// included, and passes over other kinds. `found` tells a label with no text from no label at all.
std::string textOf(const std::string& name, bool& found) {
    found = false;
    for (eng::Node* node : findNodes(name, false)) {
        if (auto* text = dynamic_cast<eng::ui::Text*>(node)) {
            found = true;
            return text->getString();
        }
        if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(node)) {
            found = true;
            return atlas->getString();
        }
        if (auto* box = dynamic_cast<eng::ui::CheckBox*>(node)) {
            found = true;
            return box->isSelected() ? "selected" : "unselected";
        }
    }
    return {};
}

// Turns a field name into text for `expect` and `until`. The prefixes are tried first, then the
// names `state` prints. False means there is no such field, which callers report differently from
// a wrong value.
bool lookUp(const std::string& field, std::string& value) {
    if (field.rfind("key:", 0) == 0) {
        // A key field counts as known whether or not the key was ever stored, so a check on it
        // fails on the value and not with "no field".
        value = eng::UserDefault::getInstance()->getStringForKey(field.substr(4).c_str(), "");
        return true;
    }
    if (field.rfind("shown:", 0) == 0) {
        // Gives 0 for a missing node instead of failing, so `until shown:NAME 0` can wait for a
        // popup to go away.
        value = findNodes(field.substr(6), true).empty() ? "0" : "1";
        return true;
    }
    if (field.rfind("touchable:", 0) == 0) {
        // One match is enough: any shown widget of that name that both takes touches and is
        // enabled makes it 1.
        value = "0";
        for (eng::Node* node : findNodes(field.substr(10), true))
            if (auto* widget = dynamic_cast<eng::ui::Widget*>(node); widget && widget->isTouchEnabled() && widget->isEnabled())
                value = "1";
        return true;
    }
    // In full view: the topmost shown node of that name wholly inside the frame (a thrown fruit is not,
    // while half of it lies below the edge), or the point a tap on a slot of that name aims at.
    if (field.rfind("onscreen:", 0) == 0) {
        const std::string name = field.substr(9);
        const std::vector<eng::Node*> nodes = findNodes(name, true);
        // A node of that name settles the answer, even when it is 0; slots are looked at only when
        // no shown node matches.
        if (!nodes.empty()) {
            const eng::Rect box = screenRectOf(nodes.front());
            // Two opposite corners are enough for an upright box. One that starts at x = -10 fails
            // on its origin, though most of it may be in view.
            value = onScreen(box.origin) && onScreen(box.origin + eng::Vec2(box.size.width, box.size.height)) ? "1" : "0";
            return true;
        }
        const std::vector<Target> slots = findTargets(name);
        value = !slots.empty() && onScreen(slots.front().screenPoint) ? "1" : "0";
        return true;
    }
    if (field.rfind("text:", 0) == 0) {
        bool found = false;
        value = textOf(field.substr(5), found);
        // A missing label makes the field unknown, so `until` keeps waiting for it to appear while
        // `expect` fails at once.
        return found;
    }
    // The state is collected anew on each call, so `until` sees the values of the frame just run.
    // Names must match in full.
    for (const auto& [name, v] : collectState()) {
        if (name != field) continue;
        value = v;
        return true;
    }
    return false;
}

// The rest of the line, without the blank that separates it.
std::string rest(std::istringstream& args) {
    std::string text;
    // Skips the blanks in front but keeps those inside, so a value or typed text may hold several
    // words.
    std::getline(args >> std::ws, text);
    return text;
}

// Numbers are whole words: "1e9" or "0x10" is no number, rather than 1 or 0 followed by ignored text.
bool nextDecimal(std::istringstream& args, double& value) {
    std::string word;
    return (args >> word) && parseDecimal(word, value);
}

bool nextWhole(std::istringstream& args, long long& value) {
    std::string word;
    return (args >> word) && parseWhole(word, value);
}

bool atEnd(std::istringstream& args) {
    // Uses up the word it finds, so it has to be the last read of a line.
    std::string word;
    return !(args >> word);
}

// Taken from the game's wall clock, so "today" in a script moves on with `clock`, `wait` and the
// frames on a manual clock.
long long today() { return dayOf(plat::Clock::nowSeconds()); }

// A stored or expected value, with "today", "today+N" and "today-N" turned into the day number.
std::string withDays(const std::string& value) {
    long long day = 0;
    // On day 20000, "today-1" becomes "19999"; a value that is not in one of the day forms comes
    // back as it was.
    return parseDay(value, today(), day) ? std::to_string(day) : value;
}

bool tap(std::istringstream& args, std::ostream& out) {
    std::string name;
    // Extra words are refused before anything is touched, so a mistyped line leaves the game as it
    // was.
    if (!(args >> name) || !atEnd(args)) return fail(out, "usage: tap TARGET");
    Place place;
    if (!aim(name, out, place)) return false;
    out << "  tap at (" << place.point.x << "," << place.point.y << ")\n";
    const bool reached = fingerDown("tap " + name, place, out);
    // The release goes out even when another node took the touch; otherwise the finger would still
    // be down for the next command. Down and up reach the game with no frame between them, and the
    // frame after lets it respond.
    timedGameWork([&] { eng::input::touchEnd(0, place.point.x, place.point.y); });
    runFrame();
    return reached;
}

// A target name, or two numbers: a screen point. `word` is what names it in a failure.
bool readPlace(std::istringstream& args, std::ostream& out, Place& place, std::string& word) {
    if (!(args >> word)) return fail(out, "usage: drag|swipe FROM TO (each a target or X Y)");
    double x = 0, y = 0;
    // A first word that reads as a number is X and the next word must be Y; anything else is a
    // target name. In `drag sponge 220 420` the first call takes "sponge" and the second both
    // numbers.
    if (!parseDecimal(word, x)) return aim(word, out, place);
    if (!nextDecimal(args, y)) return fail(out, "usage: drag|swipe FROM TO (each a target or X Y)");
    place.point = eng::Vec2(static_cast<float>(x), static_cast<float>(y));
    // Failure messages name the place by both numbers, as in "220 420".
    word += " " + number(y);
    if (onScreen(place.point)) return true;
    return fail(out, "(" + word + ") is off screen");
}

// One move a frame, as a finger reports it; false when the touch was taken from the target.
bool moveFinger(const std::string& what, const Place& from, const eng::Vec2& to, int steps, std::ostream& out) {
    const bool reached = fingerDown(what, from, out);
    // From (100,100) to (200,300) in 10 steps the moves go to (110,120), (120,140) and on to
    // (200,300), with a frame before each. With the frame after the release that makes 11 frames.
    // The moves are sent even when the touch was taken, and only the result tells.
    for (int i = 1; i <= steps; ++i) {
        runFrame();
        const eng::Vec2 p = from.point + (to - from.point) * (static_cast<float>(i) / static_cast<float>(steps));
        timedGameWork([&] { eng::input::touchMove(0, p.x, p.y); });
    }
    timedGameWork([&] { eng::input::touchEnd(0, to.x, to.y); });
    runFrame();
    return reached;
}

bool drag(std::istringstream& args, std::ostream& out) {
    Place from, to;
    std::string first, second;
    // Both ends are worked out before the finger goes down, so a target that moves during the drag
    // is not followed. When the first end fails the second is not read, and the line prints one
    // reason.
    if (!readPlace(args, out, from, first) || !readPlace(args, out, to, second)) return false;
    if (!atEnd(args)) return fail(out, "usage: drag FROM TO (each a target or X Y)");
    out << "  drag from (" << from.point.x << "," << from.point.y << ") to (" << to.point.x << "," << to.point.y
        << ")\n";
    return moveFinger("drag " + first, from, to.point, kDragSteps, out);
}

bool swipe(std::istringstream& args, std::ostream& out) {
    Place from, to;
    std::string first, second;
    if (!readPlace(args, out, from, first) || !readPlace(args, out, to, second)) return false;
    long long steps = kDragSteps;
    std::string word;
    // Without a third word the default of 10 stays. A word that is no whole number sets 0, which
    // the range check below turns into the usage message. `swipe shower CatGuideNodeName 60` takes
    // 60 moves, about a second.
    if ((args >> word) && !parseWhole(word, steps)) steps = 0;
    if (steps < 1 || steps > kMostSwipeSteps || !atEnd(args)) return fail(out, "usage: swipe FROM TO [STEPS]");
    out << "  swipe from (" << from.point.x << "," << from.point.y << ") to (" << to.point.x << "," << to.point.y
        << ") in " << steps << " moves\n";
    return moveFinger("swipe " + first, from, to.point, static_cast<int>(steps), out);
}

bool touch(std::istringstream& args, std::ostream& out) {
    double x = 0, y = 0;
    if (!nextDecimal(args, x) || !nextDecimal(args, y) || !atEnd(args)) return fail(out, "usage: touch X Y");
    Place place;
    place.point = eng::Vec2(static_cast<float>(x), static_cast<float>(y));
    if (!onScreen(place.point)) return fail(out, "(" + number(x) + " " + number(y) + ") is off screen");
    // The answer is dropped on purpose: a bare point has no target, so the line succeeds whichever
    // node takes the touch.
    putFingerDown(place, out);
    timedGameWork([&] { eng::input::touchEnd(0, place.point.x, place.point.y); });
    runFrame();
    return true;
}

// Reads exactly one number from 0 to 1e7 with nothing after it; `wait` and `clock` share it.
bool seconds(std::istringstream& args, std::ostream& out, const char* usage, double& value) {
    value = -1;
    if (!nextDecimal(args, value) || value < 0 || value > kLongestWait || !atEnd(args))
        return fail(out, std::string("usage: ") + usage);
    return true;
}

bool expect(std::istringstream& args, std::ostream& out) {
    std::string field;
    if (!(args >> field)) return fail(out, "usage: expect FIELD VALUE");
    // Only the expected side has its day words turned into numbers. The comparison is of text, so
    // "1" does not match "1.0".
    const std::string wanted = withDays(rest(args));
    std::string value;
    if (!lookUp(field, value)) return fail(out, "no field \"" + field + "\"");
    if (value != wanted) return fail(out, field + " is \"" + value + "\", expected \"" + wanted + "\"");
    out << "  ok " << field << "=" << value << "\n";
    return true;
}

// Frames until the field holds the value, or the time is up; nothing runs in the background, so it
// fails there at once unless the field already holds.
bool until(std::istringstream& args, std::ostream& out) {
    static const std::string kUsage = "usage: until FIELD VALUE [SECONDS]";
    std::string field;
    if (!(args >> field)) return fail(out, kUsage);
    std::vector<std::string> words;
    for (std::string word; args >> word;) words.push_back(word);
    double limit = kDefaultUntil;
    // The last word is the time allowed when it is a number after the value.
    if (words.size() > 1 && parseDecimal(words.back(), limit)) words.pop_back();
    // `until eating 0` waits 10 s for "0", and `until eating 0 30` waits 30 s for it. A value that
    // ends in a number needs the time written out: "Level 3" alone would wait 3 s for "Level", so
    // write "Level 3 10".
    if (words.empty() || limit < 0 || limit > kLongestWait) return fail(out, kUsage);
    std::string wanted = words.front();
    // The words are joined by single blanks, so a value with wider gaps inside can be matched by
    // `expect` but not here.
    for (size_t i = 1; i < words.size(); ++i) wanted += " " + words[i];
    wanted = withDays(wanted);
    // The default 10 s rounds to 600 frames.
    const long long most = std::llround(limit / kFrame);
    std::string value;
    // The field is read before the first frame and again after the last, so a value that already
    // holds passes after 0 frames, and one that arrives on the very last frame still counts.
    for (long long frame = 0;; ++frame) {
        const bool known = lookUp(field, value);
        if (known && value == wanted) {
            out << "  ok " << field << "=" << value << " after " << frame << " frames\n";
            return true;
        }
        if (frame >= most || plat::isInBackground()) {
            // An unknown field is an error only once the time is up, since a label may not exist
            // yet when the wait begins.
            if (!known) return fail(out, "no field \"" + field + "\" after " + std::to_string(frame) + " frames");
            return fail(out, field + " is \"" + value + "\" after " + std::to_string(frame) + " frames, waited for \"" +
                                 wanted + "\"");
        }
        runFrame();
    }
}

bool tree(std::istringstream& args, std::ostream& out) {
    static const std::string kUsage = "usage: tree [--all] [TARGET] [DEPTH]";
    std::vector<std::string> words;
    for (std::string word; args >> word;) words.push_back(word);
    bool all = false;
    if (!words.empty() && words.front() == "--all") {
        all = true;
        words.erase(words.begin());
    }
    // -1 stands for no limit in printNode. A typed negative depth is refused below, so it comes
    // from this default alone.
    long long depth = -1;
    // A number in last place is taken as the depth, so `tree 2` prints the scene two levels down
    // and does not look for a node named "2".
    if (!words.empty() && parseWhole(words.back(), depth)) {
        if (depth < 0) return fail(out, kUsage);
        words.pop_back();
    }
    if (words.size() > 1) return fail(out, kUsage);
    eng::Node* top = eng::Director::getInstance()->getRunningScene();
    if (!top) {
        out << "  (no running scene)\n";
        return true;
    }
    if (!words.empty()) {
        // With --all hidden nodes can be the starting point too; without it a hidden one is
        // reported as not found.
        const std::vector<eng::Node*> found = findNodes(words.front(), !all);
        if (found.empty()) return fail(out, "no " + std::string(all ? "" : "shown ") + "node named \"" + words.front() + "\"");
        top = found.front();
        out << "  " << pathOf(top) << "\n";
    }
    // Capped at 1,048,576 levels so that a huge number still fits an int; -1 passes through
    // unchanged.
    printNode(out, top, 1, static_cast<int>(std::min<long long>(depth, 1 << 20)), all);
    return true;
}

bool type(std::istringstream& args, std::ostream& out) {
    std::string name;
    if (!(args >> name)) return fail(out, "usage: type TARGET TEXT");
    const std::string typed = rest(args);
    for (eng::Node* node : findNodes(name, true)) {
        auto* box = dynamic_cast<eng::ui::EditBox*>(node);
        // Other kinds of node may share the name, so the search goes on to the first edit box.
        if (!box) continue;
        // Typed from an empty box, so the box's length limit and its listener apply as to a player.
        timedGameWork([&] {
            box->setText("");
            box->typeText(typed);
        });
        runFrame();
        // Prints what the box holds now, which may be less than was typed.
        out << "  " << name << "=\"" << box->getText() << "\"\n";
        return true;
    }
    return fail(out, "no shown edit box named \"" + name + "\"");
}

const std::vector<Entry>& table() {
    // Built once and searched from the top by name, where the first match wins. Entries that share
    // a name must therefore share a handler, and new ones need a name of their own.
    static const std::vector<Entry> kTable = {
        {{"tap", "TARGET", "touch the middle of a node or skeleton slot and let go"}, tap},
        {{"drag", "FROM TO", "drag from one target or screen point X Y to another, a move a frame"}, drag},
        {{"swipe", "FROM TO [STEPS]", "move a finger from one target or X Y to another in STEPS moves (10), a move a frame"},
         swipe},
        {{"touch", "X Y", "tap a screen point"}, touch},
        {{"back", "", "press and release the back key"},
         [](std::istringstream&, std::ostream&) {
             timedGameWork([] { eng::input::backKey(); });
             runFrame();
             return true;
         }},
        {{"background", "", "go to the background (frames stop, the wall clock goes on)"},
         [](std::istringstream&, std::ostream&) {
             plat::enterBackground();
             return true;
         }},
        {{"foreground", "", "come back"},
         [](std::istringstream&, std::ostream&) {
             timedGameWork([] { plat::enterForeground(); });
             // The game gets one frame after coming back, so its response is there before the next
             // line runs.
             runFrame();
             return true;
         }},
        {{"wait", "SECONDS", "let game time pass (in the background only the wall clock moves)"},
         [](std::istringstream& args, std::ostream& out) {
             double s = 0;
             if (!seconds(args, out, "wait SECONDS", s)) return false;
             passTime(s);
             return true;
         }},
        {{"seed", "N", "restart the random draws from N, so a game's draws repeat whatever came before"},
         [](std::istringstream& args, std::ostream& out) {
             long long seed = 0;
             if (!nextWhole(args, seed) || !atEnd(args)) return fail(out, "usage: seed N");
             plat::Rng::srand48(static_cast<long>(seed));
             return true;
         }},
        {{"clock", "SECONDS", "move the wall clock alone"},
         [](std::istringstream& args, std::ostream& out) {
             double s = 0;
             if (!seconds(args, out, "clock SECONDS", s)) return false;
             // No frame runs, so the game meets the whole jump at its next tick: `clock 86400`
             // puts it a day ahead in one step.
             plat::Clock::advance(s);
             return true;
         }},
        {{"frames", "N", "run N frames, the wall clock moving along"},
         [](std::istringstream& args, std::ostream& out) {
             long long frames = -1;
             if (!nextWhole(args, frames) || frames < 0 || frames > kMostFrames || !atEnd(args))
                 return fail(out, "usage: frames N");
             // In the background these frames do nothing and the wall clock stays put; `wait` is
             // the command that moves it there.
             for (long long i = 0; i < frames; ++i) runFrame();
             return true;
         }},
        {{"tree", "[--all] [TARGET] [DEPTH]", "print a subtree (the scene's) to a depth, with screen boxes; hidden nodes with --all"},
         tree},
        {{"state", "", "print the game's state, one name=value a line"},
         [](std::istringstream&, std::ostream& out) {
             printState(out);
             return true;
         }},
        {{"expect", "FIELD VALUE", "check a state field, key:NAME (a stored value) or text:NAME (a label)"}, expect},
        {{"until", "FIELD VALUE [SECONDS]", "run frames until a field holds VALUE, as expect reads it; fail after SECONDS (10)"},
         until},
        {{"key", "NAME", "print a stored value"},
         [](std::istringstream& args, std::ostream& out) {
             std::string name;
             if (!(args >> name)) return fail(out, "usage: key NAME");
             out << "  " << name << "=" << eng::UserDefault::getInstance()->getStringForKey(name.c_str(), "") << "\n";
             return true;
         }},
        {{"set", "NAME VALUE", "store a value and flush (seeds a save before the game reads it)"},
         [](std::istringstream& args, std::ostream& out) {
             std::string name;
             if (!(args >> name)) return fail(out, "usage: set NAME VALUE");
             eng::UserDefault* store = eng::UserDefault::getInstance();
             // Day words work here as in `expect`, so a save can hold yesterday's day number
             // without the script knowing the date.
             store->setStringForKey(name.c_str(), withDays(rest(args)));
             store->flush();
             return true;
         }},
        {{"text", "TARGET", "print the text of a label, or a check box's state (selected, unselected)"},
         [](std::istringstream& args, std::ostream& out) {
             std::string name;
             if (!(args >> name)) return fail(out, "usage: text TARGET");
             bool found = false;
             const std::string text = textOf(name, found);
             if (!found) return fail(out, "no label named \"" + name + "\"");
             out << "  " << name << "=\"" << text << "\"\n";
             return true;
         }},
        {{"type", "TARGET TEXT", "replace the text of an edit box with TEXT, typed as a player would"}, type},
        {{"shot", "FILE.png", "write a picture of the screen at the frame size"},
         [](std::istringstream& args, std::ostream& out) {
             std::string file, error;
             // The file name is a single word, so a path with blanks is refused.
             if (!(args >> file) || !rest(args).empty()) return fail(out, "usage: shot FILE.png");
             if (!writeShot(file, error)) return fail(out, error);
             out << "  wrote " << file << "\n";
             return true;
         }},
        // With --hosts; one command, listed by its three forms.
        {{"ads", "video ready|none", "whether a rewarded video is ready (none at start)"}, adsCommand},
        {{"ads", "next watched|skipped|failed", "how the next rewarded video ends (then watched again)"}, adsCommand},
        {{"ads", "", "print what the game asked of the ads host since the last ads"}, adsCommand},
        {{"switch", "NAME on|off", "turn a partner switch on or off (all off at start)"}, switchCommand},
        {{"quit", "", "stop reading the script"}, nullptr},
    };
    return kTable;
}

}  // namespace

const std::vector<Command>& commands() {
    // Copies the descriptive half of each entry once, in table order; the reference returned stays
    // valid for the rest of the run.
    static const std::vector<Command> kCommands = [] {
        std::vector<Command> list;
        for (const Entry& entry : table()) list.push_back(entry.command);
        return list;
    }();
    return kCommands;
}

// A running total that is not reset, so a caller judging one stretch of lines compares the counts
// before and after it.
int failureCount() { return failures; }

namespace {

bool verboseLogs = false;

// The cat logs each animation it starts and the engine each picture it stands in for: hundreds of
// lines a run that drown what the game does.
bool isChatter(const std::string& line) {
    // Matches pieces of the log texts, so these two strings have to follow the wording of the
    // messages they filter.
    return line.find("____animationName:") != std::string::npos ||
           line.find(" is not shipped, using a ") != std::string::npos;
}

}  // namespace

// Read when logs are printed, not when they are written, so it also applies to lines already
// waiting.
void setVerbose(bool verbose) { verboseLogs = verbose; }

// Prints and empties what has gathered since the last call, one source after another, so the order
// between sources is not the order in time. Chatter that is held back is cleared as well and
// cannot be shown later. The Android entries are not filtered.
void flushLogs(std::ostream& out) {
    printPhoneCalls(out);
    for (const auto& line : eng::logLines())
        if (verboseLogs || !isChatter(line)) out << "  log: " << line << "\n";
    eng::clearLog();
    for (const auto& entry : eng::androidLogEntries())
        out << "  android(" << entry.priority << "/" << entry.tag << "): " << entry.text << "\n";
    eng::clearAndroidLog();
}

void printTree(std::ostream& out) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        out << "  (no running scene)\n";
        return;
    }
    // Unlike a plain `tree`, this shows hidden nodes too, at every depth.
    printNode(out, scene, 1, -1, true);
}

void printState(std::ostream& out) {
    // The names printed here are the ones `expect` and `until` accept without a prefix.
    for (const auto& [name, value] : collectState()) out << "  " << name << "=" << value << "\n";
}

// Returns false for `quit` alone. A failed or unknown line returns true, so the script goes on and
// the failure shows in the count. A line of blanks is cut to nothing, as npos + 1 wraps to 0.
bool runCommand(const std::string& rawLine, std::ostream& out) {
    // Scripts written on another system may end their lines with a carriage return or blanks.
    const std::string line = rawLine.substr(0, rawLine.find_last_not_of(" \t\r") + 1);
    std::istringstream args(line);
    std::string name;
    // Blank lines and comments leave before the echo and are neither noted nor counted. A #
    // further along the line is an ordinary part of the arguments.
    if (!(args >> name) || name[0] == '#') return true;
    out << "> " << line << "\n";
    noteScriptLine(line);
    for (const Entry& entry : table()) {
        if (name != entry.command.name) continue;
        if (!entry.handler) return false;
        // The one place where a handler's false becomes a counted failure.
        if (!entry.handler(args, out)) ++failures;
        // Flushed after each line, failed or not, so log output stands under the command that
        // caused it.
        flushLogs(out);
        return true;
    }
    ++failures;
    fail(out, "unknown command \"" + name + "\"");
    return true;
}

}  // namespace host
