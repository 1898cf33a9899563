/*
 * Turns layout text into a tree of node declarations and an optional timeline. parseLayoutDocument
 * hands the text to a Parser, whose run checks the header and passes each later line to
 * handleLine, which splits it into tokens and sends it to the timeline or the tree. Indentation
 * decides the parent, through a stack of open nodes, so lines must be handled in file order.
 * Structural errors are logged and end the parse with no root and no timeline, while a bad
 * property or timeline entry is logged and skipped.
 */
#include "eng/ui/LayoutDocument.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "eng/Log.h"
#include "eng/NumberText.h"

namespace eng::ui {
namespace {

constexpr const char* kHeader = "#layout 1";

struct Token {
    std::string text;   // the whole token, or the key of key=value
    std::string value;  // unescaped
    bool hasValue = false;
    // Set only when the value had quotes, so text="5" can be told from text=5.
    bool quoted = false;
};

// Dropping the carriage return as well lets files with Windows line ends parse like the others.
std::string trimRight(const std::string& s) {
    size_t end = s.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Splits at spaces outside quotes; a quoted part keeps its spaces and takes \" and \\ escapes.
bool tokenize(const std::string& line, size_t from, std::vector<Token>& out, std::string& error) {
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i >= line.size()) break;
        Token token;
        std::string* target = &token.text;
        // Quotes may open anywhere in a token, so ab"c d" is the single token abc d.
        while (i < line.size() && line[i] != ' ') {
            const char c = line[i];
            // Only the first equals sign outside quotes splits: a=b=c gives key a and value b=c.
            if (c == '=' && !token.hasValue) {
                token.hasValue = true;
                target = &token.value;
                ++i;
                continue;
            }
            if (c != '"') {
                *target += c;
                ++i;
                continue;
            }
            if (target == &token.value) token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // \n becomes a line break and any other escaped character stands for itself. A
                // backslash that ends the line has nothing to escape and is kept as text.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char n = line[i + 1];
                    *target += n == 'n' ? '\n' : n;
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                *target += line[i++];
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
        }
        out.push_back(std::move(token));
    }
    return true;
}

bool parseInt(const std::string& text, int& out) {
    std::vector<float> numbers;
    // The range is checked before the cast, since converting a float that does not fit an int is
    // undefined.
    if (!parseNumbers(text, numbers) || numbers.size() != 1 || !text::fitsInt(numbers[0])) return false;
    out = static_cast<int>(numbers[0]);
    // Rejects fractions: "12.5" casts to 12, which differs from 12.5, while "3.0" passes. The
    // output has been written even when this returns false.
    return static_cast<float>(out) == numbers[0];
}

class Parser {
public:
    Parser(const std::string& file, LayoutDocument& doc) : file_(file), doc_(doc) {}

    bool run(const std::string& text) {
        size_t pos = 0;
        int lineNo = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string line = trimRight(text.substr(pos, end - pos));
            // Steps over the line break; after a last line without one, pos passes the end and the
            // loop stops.
            pos = end + 1;
            ++lineNo;
            if (lineNo == 1) {
                // A UTF-8 byte order mark would otherwise make the header comparison fail.
                if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
                if (line != kHeader) return fail(1, "the first line must be \"#layout 1\"");
                continue;
            }
            if (!handleLine(line, lineNo)) return false;
        }
        if (lineNo == 0) return fail(1, "the file is empty");
        if (!doc_.root) return fail(lineNo, "the document has no root node");
        // Handed over only after every line has passed, so the document gets the complete block.
        if (timeline_) doc_.timeline = std::move(timeline_);
        return true;
    }

private:
    bool fail(int line, const char* what) {
        log("%s:%d: %s", file_.c_str(), line, what);
        return false;
    }
    void warn(int line, const std::string& what) { log("%s:%d: %s", file_.c_str(), line, what.c_str()); }

    bool handleLine(const std::string& line, int lineNo) {
        const size_t first = line.find_first_not_of(' ');
        // Returning before the indentation checks lets a comment be indented by any number of
        // spaces.
        if (first == std::string::npos || line[first] == '#') return true;
        if (line[first] == '\t' || line.find('\t') < first) return fail(lineNo, "indent with spaces, not tabs");
        if (first % 2 != 0) return fail(lineNo, "indentation must be two spaces per level");
        // Four spaces give level 2; three were refused above.
        const size_t level = first / 2;
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(line, first, tokens, error)) return fail(lineNo, error.c_str());

        // Only a bare word at level 0 opens the block; deeper down, "timeline" is read as an
        // ordinary node type.
        if (level == 0 && tokens[0].text == "timeline" && !tokens[0].hasValue) return startTimeline(tokens, lineNo);
        // Any other line at level 0 closes the timeline block, so the indented lines after it
        // belong to nodes again.
        if (level == 0) inTimeline_ = false;
        if (inTimeline_) {
            if (level != 1) return fail(lineNo, "timeline lines are indented one level");
            timelineLine(tokens, lineNo);
            return true;
        }
        return nodeLine(tokens, level, lineNo);
    }

    bool startTimeline(const std::vector<Token>& tokens, int lineNo) {
        if (timeline_ || doc_.timeline) return fail(lineNo, "a second timeline block");
        timeline_ = std::make_shared<TimelineData>();
        inTimeline_ = true;
        for (size_t i = 1; i < tokens.size(); ++i) {
            std::vector<float> fps;
            // A rate outside the range is skipped with a warning and the default stays.
            if (tokens[i].text == "fps" && parseNumbers(tokens[i].value, fps) && fps.size() == 1 && fps[0] > 0 &&
                fps[0] <= TimelineData::kMaxFps)
                timeline_->fps = fps[0];
            else
                warn(lineNo, "timeline: skipped \"" + tokens[i].text + "\"");
        }
        return true;
    }

    void timelineLine(const std::vector<Token>& t, int lineNo) {
        const std::string& kind = t[0].text;
        if (kind == "anim") {
            TimelineData::Animation a;
            // The token count is tested first because the later conditions index into the list.
            if (t.size() != 4 || !parseInt(t[2].text, a.start) || !parseInt(t[3].text, a.end) || a.start < 0 ||
                a.end < a.start) {
                warn(lineNo, "anim needs <name> <start> <end> with 0 <= start <= end; line skipped");
                return;
            }
            a.name = t[1].text;
            if (timeline_->findAnimation(a.name)) warn(lineNo, "anim " + a.name + " is defined twice; the first one holds");
            // A duplicate is stored too, but findAnimation searches from the front and returns the
            // earlier one.
            timeline_->animations.push_back(a);
            return;
        }
        if (kind == "event") {
            TimelineData::FrameEvent e;
            if (t.size() != 3 || !parseInt(t[1].text, e.frame) || e.frame < 0) {
                warn(lineNo, "event needs <frame> <name>; line skipped");
                return;
            }
            e.name = t[2].text;
            timeline_->events.push_back(e);
            return;
        }
        if (kind == "key") {
            keyLine(t, lineNo);
            return;
        }
        warn(lineNo, "unknown timeline line \"" + kind + "\"; skipped");
    }

    void keyLine(const std::vector<Token>& t, int lineNo) {
        int frame = 0;
        if (t.size() < 4 || !parseInt(t[1].text, frame) || frame < 0) {
            warn(lineNo, "key needs <frame> <node> <property>=<value>; line skipped");
            return;
        }
        // Each property becomes a key of its own with the same frame and node: "key 10 title
        // pos=5,6 opacity=300" adds a position of (5, 6) and an opacity clamped to 255. A bad
        // property does not stop the ones after it.
        for (size_t i = 3; i < t.size(); ++i) {
            TimelineData::KeyFrame k;
            k.frame = frame;
            k.node = t[2].text;
            const std::string& prop = t[i].text;
            std::vector<float> n;
            bool b = false;
            bool ok = t[i].hasValue;
            if (ok && prop == "visible") {
                k.property = TimelineData::Property::VISIBLE;
                ok = parseBool(t[i].value, b);
                // Properties with a single value use x and leave y at 0.
                k.value = Vec2(b ? 1.0f : 0.0f, 0);
            } else if (ok && prop == "pos") {
                k.property = TimelineData::Property::POSITION;
                ok = parseNumbers(t[i].value, n) && n.size() == 2;
                if (ok) k.value = Vec2(n[0], n[1]);
            } else if (ok && prop == "scale") {
                k.property = TimelineData::Property::SCALE;
                ok = parseNumbers(t[i].value, n) && (n.size() == 1 || n.size() == 2);
                // One number scales both axes, so scale=2 is stored as (2, 2).
                if (ok) k.value = Vec2(n[0], n.size() == 2 ? n[1] : n[0]);
            } else if (ok && prop == "opacity") {
                k.property = TimelineData::Property::OPACITY;
                ok = parseNumbers(t[i].value, n) && n.size() == 1;
                if (ok) k.value = Vec2(std::clamp(n[0], 0.0f, 255.0f), 0);
            } else {
                ok = false;
            }
            if (ok)
                timeline_->keys.push_back(k);
            else
                warn(lineNo, "key: skipped \"" + prop + "\" (visible, pos, scale or opacity with a valid value)");
        }
    }

    bool nodeLine(const std::vector<Token>& tokens, size_t level, int lineNo) {
        if (tokens.size() < 2 || tokens[0].hasValue || tokens[1].hasValue)
            return fail(lineNo, "a node line starts with <Type> <name>");
        if (level == 0 && doc_.root) return fail(lineNo, "a document has one root node");
        // With a root and one child open, level 2 is accepted and level 3 is not. An empty stack
        // admits only level 0.
        if (level > stack_.size()) return fail(lineNo, "indented deeper than one level below its parent");
        // Closes the nodes at this level and deeper, which leaves the parent on top. With root, A
        // and B open, a line at level 1 keeps just the root.
        stack_.resize(level);

        LayoutNodeDecl decl;
        decl.type = tokens[0].text;
        decl.name = tokens[1].text;
        decl.line = lineNo;
        for (size_t i = 2; i < tokens.size(); ++i) {
            if (!tokens[i].hasValue) {
                warn(lineNo, "expected key=value, got \"" + tokens[i].text + "\"; skipped");
                continue;
            }
            LayoutProperty property;
            property.key = tokens[i].text;
            property.value = tokens[i].value;
            property.quoted = tokens[i].quoted;
            property.line = lineNo;
            // After a failed parse the list may hold the numbers read so far, so it counts only
            // when isNumbers is true.
            property.isNumbers = parseNumbers(property.value, property.numbers);
            decl.properties.push_back(std::move(property));
        }
        LayoutNodeDecl* placed = nullptr;
        if (level == 0) {
            doc_.root = std::make_unique<LayoutNodeDecl>(std::move(decl));
            placed = doc_.root.get();
        } else {
            // Children are appended after their parent's pointer was taken, so only the deepest
            // open node may grow; earlier pointers on the stack stay valid.
            stack_.back()->children.push_back(std::move(decl));
            placed = &stack_.back()->children.back();
        }
        stack_.push_back(placed);
        return true;
    }

    // Both are references, so the file name and the document must outlive the parser.
    const std::string& file_;
    LayoutDocument& doc_;
    // The open nodes from the root down, where the index is the level; the document owns them.
    std::vector<LayoutNodeDecl*> stack_;
    std::shared_ptr<TimelineData> timeline_;
    bool inTimeline_ = false;
};

}  // namespace

// The highest frame used by an animation end, an event or a key, or 0 when there are none.
int TimelineData::lastFrame() const {
    int last = 0;
    for (const auto& a : animations) last = std::max(last, a.end);
    for (const auto& e : events) last = std::max(last, e.frame);
    for (const auto& k : keys) last = std::max(last, k.frame);
    return last;
}

// The pointer leads into the animations vector, so adding an animation can invalidate it.
const TimelineData::Animation* TimelineData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool parseNumbers(const std::string& text, std::vector<float>& out) {
    out.clear();
    if (text.empty()) return false;
    size_t pos = 0;
    // The bound includes the end so that a trailing comma is caught: "1," comes back with pos at
    // the end and fails as an empty part, while "1" leaves pos one past it.
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        if (end == pos) return false;
        // strtof stops at the comma, so the part is read in place.
        const char* part = text.c_str() + pos;
        char* stop = nullptr;
        // strtof sets errno on a range error but does not clear it on success.
        errno = 0;
        const float v = std::strtof(part, &stop);
        // Requires the number to fill its whole part, so "1px" fails, and refuses "inf" and "nan".
        if (errno != 0 || stop != text.c_str() + end || !std::isfinite(v)) return false;
        out.push_back(v);
        pos = end + 1;
    }
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text == "true") {
        out = true;
        return true;
    }
    if (text == "false") {
        out = false;
        return true;
    }
    // Other spellings, such as "True" or "1", fail and leave the output untouched.
    return false;
}

bool parseLayoutDocument(const std::string& text, const std::string& file, LayoutDocument& out) {
    // Clears what an earlier parse left, since an old root would count as a second one.
    out = LayoutDocument();
    out.file = file;
    Parser parser(file, out);
    if (parser.run(text)) return true;
    // Drops the partly built tree; the file name stays set.
    out.root.reset();
    out.timeline.reset();
    return false;
}

}  // namespace eng::ui
