/*
 * Turns parsed layout documents into node trees and timelines, and keeps parsed documents so that
 * a later request for the same name can skip the reading. A load asks parsedDocument for a cached
 * or freshly parsed document; Builder then walks its declarations depth first, creating a node,
 * applying its keys, then building and attaching its children. An Include line goes back through
 * the same cache and gets a Builder of its own. Keys are offered to the widget type first, then to
 * the common keys, then to the layout rules; one that none of them takes is logged and skipped.
 * The cache sits behind one mutex and is checked against the file change counters at each lookup.
 */
#include "eng/ui/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/AtomicFile.h"
#include "eng/Component.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/NumberText.h"
#include "eng/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Layout.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/PageView.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextField.h"

namespace eng::ui {
namespace {

using namespace std::string_view_literals;

// Includes nest at most this deep, which also stops a file that includes itself.
constexpr size_t kMaxIncludeDepth = 8;
// A longer name with this ending, such as "tap_Audio", gives the node an audio component, and its
// file= key then names the sound.
constexpr const char* kAudioSuffix = "_Audio";

// Parsing gets the name asked for, not the full path, so log lines show the name the game uses. An
// empty file counts as a failure, just like one that can't be read.
bool readDocument(const std::string& file, LayoutDocument& doc, std::string& full) {
    FileUtils* files = FileUtils::getInstance();
    full = files->fullPathForFilename(file);
    if (full.empty()) {
        log("layout %s: file not found", file.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(full);
    if (text.empty()) {
        log("layout %s: the file is empty or unreadable", file.c_str());
        return false;
    }
    return parseLayoutDocument(text, file, doc);
}

// Documents parsed once by the name asked for. A file the game writes forgets the documents read from it
// and those whose name now finds another file; any other change to files or search paths forgets them all.
// A broken document is not kept and logs each time.
struct ParsedDocuments {
    // The document is shared and const: dropping an entry doesn't free a document that a build or
    // a caller still holds.
    struct Entry {
        std::shared_ptr<const LayoutDocument> doc;
        std::string full;        // where the name led
        std::string comparable;  // the same in the form written files are noted in
    };
    std::mutex mutex;
    // The two counters tell which state of the files the entries match. They move only together
    // with a clean-up of byName, otherwise stale entries would pass as current.
    uint64_t everyAt = everyChangeCount();
    uint64_t fileChangesAt = fileChangesCount();
    std::unordered_map<std::string, Entry> byName;

    void forgetAll() {
        everyAt = everyChangeCount();
        fileChangesAt = fileChangesCount();
        byName.clear();
    }

    // Call with the mutex held and before any look at byName. It has three outcomes: forget
    // everything, do nothing, or drop just the entries touched by the files written since the last
    // call.
    void catchUp() {
        if (everyAt != everyChangeCount()) return forgetAll();
        if (fileChangesAt == fileChangesCount()) return;
        std::vector<std::string> written;
        uint64_t now = 0;
        // Without a list of what was written there is no telling which entries are stale, so all
        // of them go.
        if (!fileChangesSince(fileChangesAt, written, now)) return forgetAll();
        fileChangesAt = now;
        FileUtils* files = FileUtils::getInstance();
        for (auto it = byName.begin(); it != byName.end();) {
            // The first test catches a rewritten file, the second a name that now leads elsewhere.
            // If "pop.csb" was found in one folder and the game then writes a "pop.csb" to a
            // folder searched earlier, the old path isn't in the written list, but the lookup
            // gives a new path and the entry goes.
            const bool stale = std::find(written.begin(), written.end(), it->second.comparable) != written.end() ||
                               files->fullPathForFilename(it->first) != it->second.full;
            it = stale ? byName.erase(it) : std::next(it);
        }
    }
};

ParsedDocuments& parsedDocuments() {
    static ParsedDocuments* cache = new ParsedDocuments();  // never destroyed: layouts may load during exit
    return *cache;
}

// The lock is released while the file is read and parsed, so a slow read doesn't hold up other
// lookups. Two threads may therefore parse the same file at once; both get a valid document, and
// the one stored last stays in the cache. Null means the read or the parse failed, and the next
// request tries again.
std::shared_ptr<const LayoutDocument> parsedDocument(const std::string& file) {
    ParsedDocuments& cache = parsedDocuments();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        cache.catchUp();
        auto it = cache.byName.find(file);
        if (it != cache.byName.end()) return it->second.doc;
    }
    // Taken before the read, so that a change landing during it shows up as a difference
    // afterwards. With a count of 7 here and 8 after the read, the document is returned but not
    // stored.
    const uint64_t everyAt = everyChangeCount();
    const uint64_t fileChangesAt = fileChangesCount();
    auto doc = std::make_shared<LayoutDocument>();
    std::string full;
    if (!readDocument(file, *doc, full)) return nullptr;
    std::string comparable = comparablePath(full);
    std::lock_guard<std::mutex> lock(cache.mutex);
    // Other threads may have used the cache since the first lock. This brings its counters up to
    // date, so the comparison below is against the present state and not an older one.
    cache.catchUp();
    // Read before a change landed: good for this caller, not for the next.
    if (cache.everyAt == everyAt && cache.fileChangesAt == fileChangesAt)
        cache.byName[file] = {doc, std::move(full), std::move(comparable)};
    return doc;
}

// Empty parts are kept, because callers go by position: "a,,c" gives three parts with an empty
// middle one, "a," gives "a" and an empty part, and an empty text gives one empty part. The result
// thus has at least one element. Spaces aren't trimmed.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t pos = 0;
    // The test is <= so that a comma at the very end still yields its empty last part: for "a,",
    // pos is 2 after the first round, equal to the size, and one more round runs.
    while (pos <= text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test must come first: for a shorter s the subtraction would wrap around to a huge
    // offset.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Clamping before the cast keeps values from wrapping: 300 becomes 255 and -3 becomes 0. Halves
// round up, so 127.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Builds the nodes of one file. An included file gets a separate Builder, so the file name used in
// logs and the include chain of the outer one stay as they are.
class Builder {
public:
    explicit Builder(std::vector<std::string> includes) : includes_(std::move(includes)) {}

    // A node has its own keys applied before its children are built, and each child is complete,
    // with its whole subtree, when it is attached. The file string must outlive the call, since
    // only its address is kept for logging.
    Node* build(const LayoutNodeDecl& decl, const std::string& file) {
        file_ = &file;
        Node* node = create(decl);
        apply(node, decl);
        // The cast is done once per parent, and not at all for a node without children.
        auto* pages = decl.children.empty() ? nullptr : dynamic_cast<PageView*>(node);
        for (const auto& childSpec : decl.children) {
            Node* child = build(childSpec, file);
            file_ = &file;
            attach(node, pages, child);
        }
        return node;
    }

private:
    // Gives lines such as: pop_hint.csb:4: bad value for "pos"; skipped. file_ must already be
    // set, which build does first.
    void warn(const LayoutProperty& p, const char* what) {
        log("%s:%d: %s \"%s\"; skipped", file_->c_str(), p.line, what, p.key.c_str());
    }

    // Include is handled apart from the table because it needs the declaration, not just a type
    // name. The table is built on the first call and shared by all Builders.
    Node* create(const LayoutNodeDecl& decl) {
        static const std::vector<std::pair<std::string, std::function<Node*()>>> kFactories = {
            {"Node", [] { return Node::create(); }},
            {"Layer", [] { return Layer::create(); }},
            {"Sprite", [] { return Sprite::create(); }},
            {"Button", [] { return Button::create(); }},
            {"CheckBox", [] { return CheckBox::create(); }},
            {"Text", [] { return Text::create(); }},
            {"TextAtlas", [] { return TextAtlas::create(); }},
            {"TextField", [] { return TextField::create(); }},
            {"ImageView", [] { return ImageView::create(); }},
            {"Panel", [] { return Layout::create(); }},
            {"LoadingBar", [] { return LoadingBar::create(); }},
            {"Slider", [] { return Slider::create(); }},
            {"PageView", [] { return PageView::create(); }},
            {"ScrollView", [] { return ScrollView::create(); }},
        };
        Node* node = nullptr;
        if (decl.type == "Include"sv) {
            node = include(decl);
        } else {
            auto it = std::find_if(kFactories.begin(), kFactories.end(), [&](const auto& f) { return f.first == decl.type; });
            if (it != kFactories.end()) {
                node = it->second();
            } else {
                log("%s:%d: unknown node type %s; built as a plain Node", file_->c_str(), decl.line, decl.type.c_str());
            }
        }
        // An unknown type or a failed include ends here. The plain node still takes the name, the
        // common keys and the children, so the rest of the layout keeps its structure.
        if (!node) node = Node::create();
        // For an Include this replaces the name that the included file gave its root.
        node->setName(decl.name);
        if (endsWith(decl.name, kAudioSuffix) && decl.name.size() > std::string(kAudioSuffix).size()) {
            // Stays empty without a file= key; if there are several, the last one wins.
            std::string sound;
            for (const auto& p : decl.properties)
                if (p.key == "file"sv) sound = p.value;
            node->addComponent(ComAudio::create(decl.name, sound));
        }
        return node;
    }

    // The returned root already has the keys of its own file. build then applies the keys of the
    // Include line on top, so those win: a root with pos=0,0 included with pos=10,20 ends up at
    // 10,20. Children under the Include line are added after those from the included file. Null
    // makes create fall back to a plain node.
    Node* include(const LayoutNodeDecl& decl) {
        std::string file;
        for (const auto& p : decl.properties)
            if (p.key == "file"sv) file = p.value;
        if (file.empty()) {
            log("%s:%d: Include needs file=", file_->c_str(), decl.line);
            return nullptr;
        }
        // The chain holds the outermost file too, so a main layout can go seven includes down and
        // the eighth is refused. Files are compared by name; a loop through two names for one file
        // is ended by the depth limit.
        if (includes_.size() >= kMaxIncludeDepth || std::count(includes_.begin(), includes_.end(), file)) {
            log("%s:%d: Include of %s nests too deep or includes itself", file_->c_str(), decl.line, file.c_str());
            return nullptr;
        }
        // This local pointer keeps the document, and the file string the inner Builder points to,
        // alive until the build is done, even if the cache drops the entry meanwhile.
        std::shared_ptr<const LayoutDocument> doc = parsedDocument(file);
        if (!doc || !doc->root) return nullptr;
        // A copy, so that the name counts only for what lies below this Include. The same file may
        // be included twice side by side.
        std::vector<std::string> nested = includes_;
        nested.push_back(file);
        Builder inner(std::move(nested));
        return inner.build(*doc->root, doc->file);
    }

    // Only a Layout can become a page; any other child of a PageView is added as an ordinary
    // child.
    void attach(Node* parent, PageView* pages, Node* child) {
        auto* page = pages ? dynamic_cast<Layout*>(child) : nullptr;
        if (page) {
            pages->addPage(page);
            return;
        }
        parent->addChild(child);
    }

    // The widget types that take their own keys, tried in this order.
    enum class Kind { PLAIN, SPRITE, BUTTON, CHECK_BOX, TEXT, TEXT_ATLAS, TEXT_FIELD, IMAGE_VIEW, LOADING_BAR, SLIDER, LAYOUT };

    // Goes by the node that was built, not the type written, so that the keys of an Include line
    // reach whatever widget the included root is. The typeid test matches the exact class only and
    // spares plain nodes the row of casts. LAYOUT also covers scroll views, which applyLayout
    // tells apart.
    static Kind kindOf(Node* node) {
        if (typeid(*node) == typeid(Node) || typeid(*node) == typeid(Layer)) return Kind::PLAIN;
        if (dynamic_cast<Sprite*>(node)) return Kind::SPRITE;
        if (dynamic_cast<Button*>(node)) return Kind::BUTTON;
        if (dynamic_cast<CheckBox*>(node)) return Kind::CHECK_BOX;
        if (dynamic_cast<Text*>(node)) return Kind::TEXT;
        if (dynamic_cast<TextAtlas*>(node)) return Kind::TEXT_ATLAS;
        if (dynamic_cast<TextField*>(node)) return Kind::TEXT_FIELD;
        if (dynamic_cast<ImageView*>(node)) return Kind::IMAGE_VIEW;
        if (dynamic_cast<LoadingBar*>(node)) return Kind::LOADING_BAR;
        if (dynamic_cast<Slider*>(node)) return Kind::SLIDER;
        if (dynamic_cast<Layout*>(node)) return Kind::LAYOUT;
        return Kind::PLAIN;
    }

    // Keys keep their file order apart from size, which moves to the end: "size=80,80 image=a.png"
    // is applied as image, then size. When a key is repeated, the later one is applied last.
    void apply(Node* node, const LayoutNodeDecl& decl) {
        // Content first, so that an explicit size wins over the size an image or text brings.
        std::vector<const LayoutProperty*> ordered;
        ordered.reserve(decl.properties.size());
        for (const auto& p : decl.properties)
            if (p.key != "size"sv) ordered.push_back(&p);
        for (const auto& p : decl.properties)
            if (p.key == "size"sv) ordered.push_back(&p);
        // The type is found once a node, not once a line.
        const Kind kind = kindOf(node);
        for (const LayoutProperty* p : ordered) {
            // create has already used this key; without the skip it would be logged as unknown.
            if (p->key == "file"sv && (decl.type == "Include"sv || endsWith(decl.name, kAudioSuffix))) continue;
            // Both functions return true for a key they know even if its value was bad, so a bad
            // value is logged once and not reported again as an unknown key.
            if ((kind == Kind::PLAIN || !applyTyped(node, kind, *p)) && !applyCommon(node, *p)) warn(*p, "unknown key");
        }
    }

    // Numbers with one of the allowed counts; logs and gives false otherwise.
    bool numbers(const LayoutProperty& p, std::vector<float>& out, size_t count, size_t orCount = 0) {
        // An orCount of 0 means there is no second choice. scale passes 1 and 2, so scale=0.5 and
        // scale=0.5,1 are accepted while scale=1,2,3 is logged and skipped.
        if (p.isNumbers) out = p.numbers;
        else out.clear();
        if (p.isNumbers && (out.size() == count || (orCount && out.size() == orCount))) return true;
        warn(p, "bad value for");
        return false;
    }
    // Numbers that must also fit an int (tags, z orders, cell sizes, percents).
    bool integers(const LayoutProperty& p, std::vector<float>& out, size_t count) {
        // Callers cast the numbers to int right away, and casting a float outside the int range is
        // undefined, so the range is checked here first.
        if (!numbers(p, out, count)) return false;
        for (float v : out) {
            if (text::fitsInt(v)) continue;
            warn(p, "number out of range for");
            return false;
        }
        return true;
    }
    bool boolean(const LayoutProperty& p, bool& out) {
        if (parseBool(p.value, out)) return true;
        warn(p, "expected true or false for");
        return false;
    }

    bool applyCommon(Node* node, const LayoutProperty& p) {
        // Reused: most lines hold numbers, and each would allocate its own list.
        std::vector<float>& n = numbers_;
        bool b = false;
        const std::string& k = p.key;
        if (k == "tag"sv) {
            if (integers(p, n, 1)) node->setTag(static_cast<int>(n[0]));
        } else if (k == "pos"sv) {
            if (numbers(p, n, 2)) node->setPosition(n[0], n[1]);
        } else if (k == "anchor"sv) {
            if (numbers(p, n, 2)) node->setAnchorPoint(Vec2(n[0], n[1]));
        } else if (k == "size"sv) {
            if (numbers(p, n, 2)) setSize(node, Size(n[0], n[1]));
        } else if (k == "scale"sv) {
            if (numbers(p, n, 1, 2)) node->setScale(n[0], n.size() == 2 ? n[1] : n[0]);
        } else if (k == "rot"sv) {
            if (numbers(p, n, 1)) node->setRotation(n[0]);
        } else if (k == "z"sv) {
            if (integers(p, n, 1)) node->setLocalZOrder(static_cast<int>(n[0]));
        } else if (k == "visible"sv) {
            if (boolean(p, b)) node->setVisible(b);
        } else if (k == "opacity"sv) {
            // The scale is 0 to 255, not 0 to 1: opacity=0.5 rounds to 1, which is almost
            // invisible.
            if (numbers(p, n, 1)) node->setOpacity(toByte(n[0]));
        } else if (k == "color"sv) {
            if (numbers(p, n, 3)) node->setColor(Color3B(toByte(n[0]), toByte(n[1]), toByte(n[2])));
        } else if (k == "touch"sv && dynamic_cast<Widget*>(node)) {
            // On a node that isn't a Widget this branch isn't taken, and touch ends up logged as
            // an unknown key.
            if (boolean(p, b)) static_cast<Widget*>(node)->setTouchEnabled(b);
        } else {
            return applyRule(node, p);
        }
        return true;
    }

    // Needed before a size, a percent size or a stretch is set, so that the widget keeps that size
    // rather than the one its content brings. Other nodes are left alone.
    static void freeSize(Node* node) {
        if (auto* w = dynamic_cast<Widget*>(node)) w->ignoreContentAdaptWithSize(false);
    }

    // For a Text the size is the area its string is laid out in, so it neither goes through
    // freeSize nor sets the content size directly.
    static void setSize(Node* node, const Size& size) {
        if (auto* text = dynamic_cast<Text*>(node)) {
            text->setTextAreaSize(size);
            return;
        }
        freeSize(node);
        node->setContentSize(size);
    }

    // The last stop for a key: false from here is what makes apply log it as unknown. Values are
    // checked before bind is called, so a bad one leaves the node's rules untouched.
    bool applyRule(Node* node, const LayoutProperty& p) {
        std::vector<float>& n = numbers_;
        const std::string& k = p.key;
        if (k == "pct"sv) {
            if (numbers(p, n, 2)) LayoutParameter::bind(node)->setPositionPercent(Vec2(n[0], n[1]));
        } else if (k == "psize"sv) {
            if (numbers(p, n, 2)) {
                freeSize(node);
                LayoutParameter::bind(node)->setSizePercent(Vec2(n[0], n[1]));
            }
        } else if (k == "margin"sv) {
            if (numbers(p, n, 4)) LayoutParameter::bind(node)->setMargin(Margin(n[0], n[1], n[2], n[3]));
        } else if (k == "align"sv) {
            applyAlign(node, p);
        } else if (k == "stretch"sv) {
            // Both flags are written each time, "true" meaning the same as "both". A stretch=width
            // after a stretch=height therefore leaves only the width stretched.
            const bool width = p.value == "width"sv || p.value == "both"sv || p.value == "true"sv;
            const bool height = p.value == "height"sv || p.value == "both"sv || p.value == "true"sv;
            if (!width && !height) {
                warn(p, "expected width, height or both for");
            } else {
                freeSize(node);
                LayoutParameter::bind(node)->setStretchWidth(width);
                LayoutParameter::bind(node)->setStretchHeight(height);
            }
        } else {
            return false;
        }
        return true;
    }

    // The words are gathered first and set only if all are known, so "left,middle" changes
    // nothing. An axis that isn't named becomes NONE: "right,vcenter" gives RIGHT and CENTER,
    // while "left" alone clears the vertical edge. If two words name the same axis, the later one
    // counts.
    void applyAlign(Node* node, const LayoutProperty& p) {
        using H = LayoutParameter::HorizontalEdge;
        using V = LayoutParameter::VerticalEdge;
        H h = H::NONE;
        V v = V::NONE;
        for (const std::string& word : splitList(p.value)) {
            if (word == "left"sv) h = H::LEFT;
            else if (word == "right"sv) h = H::RIGHT;
            else if (word == "hcenter"sv) h = H::CENTER;
            else if (word == "top"sv) v = V::TOP;
            else if (word == "bottom"sv) v = V::BOTTOM;
            else if (word == "vcenter"sv) v = V::CENTER;
            else if (word == "center"sv) h = H::CENTER, v = V::CENTER;
            else {
                warn(p, "expected left, right, hcenter, top, bottom, vcenter or center for");
                return;
            }
        }
        LayoutParameter* rules = LayoutParameter::bind(node);
        rules->setHorizontalEdge(h);
        rules->setVerticalEdge(v);
    }

    // kind must come from kindOf for this same node, as the static_casts rely on it. False means
    // the key isn't one of the widget's own, and apply then tries the common keys.
    bool applyTyped(Node* node, Kind kind, const LayoutProperty& p) {
        std::vector<float>& n = numbers_;
        bool b = false;
        const std::string& k = p.key;
        std::vector<std::string> paths;
        // Splits on first use, so keys that aren't lists cost nothing. An empty paths can mean
        // "not split yet" because splitList gives back at least one part.
        auto split = [&]() -> const std::vector<std::string>& {
            if (paths.empty()) paths = splitList(p.value);
            return paths;
        };
        // A missing part reads as an empty string: a Button with image=up.png,down.png passes an
        // empty third texture name.
        auto path = [&](size_t i) { return i < split().size() ? paths[i] : std::string(); };

        if (kind == Kind::SPRITE) {
            auto* sprite = static_cast<Sprite*>(node);
            if (k != "image"sv) return false;
            sprite->setTexture(p.value);
        } else if (kind == Kind::BUTTON) {
            auto* button = static_cast<Button*>(node);
            if (k == "image"sv) button->loadTextures(path(0), path(1), path(2));
            else if (k == "text"sv) button->setTitleText(p.value);
            else if (k == "font"sv) button->setTitleFontName(p.value);
            else if (k == "fontSize"sv) { if (numbers(p, n, 1)) button->setTitleFontSize(n[0]); }
            else return false;
        } else if (kind == Kind::CHECK_BOX) {
            auto* box = static_cast<CheckBox*>(node);
            if (k == "image"sv) {
                box->loadTextureBackGround(path(0));
                box->loadTextureFrontCross(path(1));
            } else if (k == "selected"sv) {
                if (boolean(p, b)) box->setSelected(b);
            } else {
                return false;
            }
        } else if (kind == Kind::TEXT) {
            auto* text = static_cast<Text*>(node);
            if (k == "text"sv) text->setString(p.value);
            else if (k == "font"sv) text->setFontName(p.value);
            else if (k == "fontSize"sv) { if (numbers(p, n, 1)) text->setFontSize(n[0]); }
            else return false;
        } else if (kind == Kind::TEXT_ATLAS) {
            auto* atlas = static_cast<TextAtlas*>(node);
            if (k == "text"sv) {
                atlas->setString(p.value);
            } else if (k == "atlas"sv) {
                std::vector<float> cell;
                // The count of 4 is tested first because the indexing after it depends on it. For
                // "digits.png,24,32,0" the two middle parts are joined again to "24,32" and read
                // as a 24 by 32 cell, with '0' as the start character. That character must be a
                // single byte, and it can't be a comma, which would split into a fifth part.
                const bool ok = split().size() == 4 && parseNumbers(paths[1] + "," + paths[2], cell) && paths[3].size() == 1 &&
                                cell.size() == 2 && text::fitsInt(cell[0]) && text::fitsInt(cell[1]);
                // setProperty takes the string as well, so the current one is passed back in; a
                // text= that came before atlas= isn't lost.
                if (ok)
                    atlas->setProperty(atlas->getString(), paths[0], static_cast<int>(cell[0]), static_cast<int>(cell[1]), paths[3]);
                else
                    warn(p, "expected <file>,<item width>,<item height>,<start char> for");
            } else {
                return false;
            }
        } else if (kind == Kind::TEXT_FIELD) {
            auto* field = static_cast<TextField*>(node);
            if (k == "text"sv) field->setPlaceHolder(p.value);
            else if (k == "font"sv) field->setFontName(p.value);
            else if (k == "fontSize"sv) { if (numbers(p, n, 1)) field->setFontSize(n[0]); }
            else return false;
        } else if (kind == Kind::IMAGE_VIEW) {
            auto* image = static_cast<ImageView*>(node);
            if (k != "image"sv) return false;
            image->loadTexture(p.value);
        } else if (kind == Kind::LOADING_BAR) {
            auto* bar = static_cast<LoadingBar*>(node);
            if (k == "image"sv) bar->loadTexture(p.value);
            else if (k == "percent"sv) { if (numbers(p, n, 1)) bar->setPercent(n[0]); }
            else return false;
        } else if (kind == Kind::SLIDER) {
            auto* slider = static_cast<Slider*>(node);
            if (k == "image"sv) {
                slider->loadBarTexture(path(0));
                slider->loadSlidBallTextures(path(1));
                slider->loadProgressBarTexture(path(2));
            } else if (k == "percent"sv) {
                // The slider takes a whole percent, hence the int check; the loading bar above
                // takes the float as it is.
                if (integers(p, n, 1)) slider->setPercent(static_cast<int>(n[0]));
            } else {
                return false;
            }
        } else if (kind == Kind::LAYOUT) {
            auto* layout = static_cast<Layout*>(node);
            return applyLayout(layout, p);
        } else {
            return false;
        }
        return true;
    }

    bool applyLayout(Layout* layout, const LayoutProperty& p) {
        std::vector<float>& n = numbers_;
        bool b = false;
        const std::string& k = p.key;
        // Null for a plain panel. inner and direction then fall through to the final else and are
        // logged as unknown keys.
        auto* scroll = dynamic_cast<ScrollView*>(layout);
        if (k == "clip"sv) {
            if (boolean(p, b)) layout->setClippingEnabled(b);
        } else if (k == "image"sv) {
            layout->setBackGroundImage(p.value);
        } else if (k == "inner"sv && scroll) {
            if (numbers(p, n, 2)) scroll->setInnerContainerSize(Size(n[0], n[1]));
        } else if (k == "direction"sv && scroll) {
            using D = ScrollView::Direction;
            if (p.value == "none"sv) scroll->setDirection(D::NONE);
            else if (p.value == "vertical"sv) scroll->setDirection(D::VERTICAL);
            else if (p.value == "horizontal"sv) scroll->setDirection(D::HORIZONTAL);
            else if (p.value == "both"sv) scroll->setDirection(D::BOTH);
            else warn(p, "expected none, vertical, horizontal or both for");
        } else {
            return false;
        }
        return true;
    }

    // The names from the outermost file down to the one being built, used to stop include loops.
    std::vector<std::string> includes_;
    // Not owned: points into the document being built, which has to outlive the Builder's work.
    const std::string* file_ = nullptr;
    // Scratch space shared by the apply functions. Its contents last only until the next numbers()
    // call, so use them at once and don't hold them across another key.
    std::vector<float> numbers_;
};

}  // namespace

// The document is only read, so one document can be built into many trees. Its own name starts the
// include chain, which is how a file that includes itself is refused at the first try.
Node* buildLayout(const LayoutDocument& document) {
    if (!document.root) return nullptr;
    Builder builder({document.file});
    return builder.build(*document.root, document.file);
}

// Gives the caller its own deep copy of the node declarations, free to change without touching the
// cached document; the timeline is const and stays shared. On failure out is left as it was.
bool readLayoutDocument(const std::string& file, LayoutDocument& out) {
    if (file.empty()) return false;
    std::shared_ptr<const LayoutDocument> doc = parsedDocument(file);
    if (!doc) return false;
    out.file = doc->file;
    out.root = doc->root ? std::make_unique<LayoutNodeDecl>(*doc->root) : nullptr;
    out.timeline = doc->timeline;
    return true;
}

// Hands out the cached document without a copy. The caller's pointer stays valid after the cache
// drops the entry, but it won't show later changes to the file.
std::shared_ptr<const LayoutDocument> sharedLayoutDocument(const std::string& file) {
    return file.empty() ? nullptr : parsedDocument(file);
}

Node* loadLayout(const std::string& file) {
    if (file.empty()) return nullptr;
    // parsedDocument has logged why.
    std::shared_ptr<const LayoutDocument> doc = parsedDocument(file);
    return doc ? buildLayout(*doc) : nullptr;
}

// Shares the timeline data with the document instead of copying it. Called after loadLayout for
// the same name, it normally finds the document already parsed. A file without a timeline block
// gives null with no log line.
Timeline* loadTimeline(const std::string& file) {
    if (file.empty()) return nullptr;
    std::shared_ptr<const LayoutDocument> doc = parsedDocument(file);
    if (!doc || !doc->timeline) return nullptr;
    return Timeline::create(doc->timeline);
}

Node* loadJsonLayout(const std::string& file) {
    log("loadJsonLayout: %s: JSON layouts are not supported", file.c_str());
    return nullptr;
}

}  // namespace eng::ui
