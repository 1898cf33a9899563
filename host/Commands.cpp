#include <cxxabi.h>

#include <cstdlib>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>

#include "Runner.h"
#include "android/log.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/Entry.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TouchInput.h"

namespace host {
namespace {

std::string className(const eng::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

void printNode(std::ostream& out, const eng::Node* node, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << className(node);
    if (!node->getName().empty()) out << " \"" << node->getName() << "\"";
    if (node->getTag() != -1) out << " tag=" << node->getTag();
    out << " z=" << node->getLocalZOrder() << " pos=(" << node->getPositionX() << "," << node->getPositionY()
        << ") size=" << node->getContentSize().width << "x" << node->getContentSize().height;
    if (!node->isVisible()) out << " hidden";
    if (size_t n = node->getNumberOfRunningActions()) out << " actions=" << n;
    out << "\n";
    for (const eng::Node* child : node->getChildren()) printNode(out, child, depth + 1);
}

// The world point at the middle of a node's rectangle.
eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

eng::Node* findInScene(const std::string& name, std::ostream& out) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* node = scene ? scene->findByName(name) : nullptr;
    if (!node) out << "  no node named \"" << name << "\"\n";
    return node;
}

// Frames only run in the foreground; in the background only the wall clock moves.
void passTime(double seconds) {
    if (plat::isInBackground()) {
        plat::Clock::advance(seconds);
        return;
    }
    eng::Director::getInstance()->runFor(seconds);
}

}  // namespace

void flushLogs(std::ostream& out) {
    for (const auto& line : eng::logLines()) out << "  log: " << line << "\n";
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
    printNode(out, scene, 1);
}

bool runCommand(const std::string& line, std::ostream& out) {
    std::istringstream in(line);
    std::string command;
    if (!(in >> command) || command[0] == '#') return true;
    out << "> " << line << "\n";
    eng::Director* director = eng::Director::getInstance();
    if (command == "quit") return false;
    if (command == "tree") {
        printTree(out);
    } else if (command == "tap" || command == "drag") {
        std::string name;
        float x = 0, y = 0;
        if (!(in >> name) || (command == "drag" && !(in >> x >> y))) {
            out << "  usage: " << (command == "tap" ? "tap NAME" : "drag NAME X Y") << "\n";
            return true;
        }
        eng::Node* node = findInScene(name, out);
        if (!node) return true;
        const eng::Vec2 from = centreOf(node);
        if (command == "tap") {
            out << "  tap at (" << from.x << "," << from.y << ")\n";
            eng::input::tap(from);
        } else {
            out << "  drag from (" << from.x << "," << from.y << ") to (" << x << "," << y << ")\n";
            eng::input::drag(from, eng::Vec2(x, y));
        }
        director->tick();
    } else if (command == "touch") {
        float x = 0, y = 0;
        if (!(in >> x >> y)) {
            out << "  usage: touch X Y\n";
            return true;
        }
        eng::input::tap(eng::Vec2(x, y));
        director->tick();
    } else if (command == "back") {
        eng::input::backKey();
        director->tick();
    } else if (command == "background") {
        plat::enterBackground();
    } else if (command == "foreground") {
        plat::enterForeground();
        director->tick();
    } else if (command == "wait" || command == "clock") {
        double seconds = -1;
        if (!(in >> seconds) || seconds < 0 || seconds > 1e7) {
            out << "  usage: " << command << " SECONDS\n";
            return true;
        }
        if (command == "wait")
            passTime(seconds);
        else
            plat::Clock::advance(seconds);
    } else if (command == "frames") {
        int frames = -1;
        if (!(in >> frames) || frames < 0) {
            out << "  usage: frames N\n";
            return true;
        }
        if (!plat::isInBackground()) director->runFrames(frames);
    } else {
        out << "  unknown command \"" << command << "\"\n";
    }
    flushLogs(out);
    return true;
}

}  // namespace host
