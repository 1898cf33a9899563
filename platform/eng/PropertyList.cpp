#include "eng/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/NumberText.h"

namespace eng::plist {
namespace {

// Outside files choose the nesting; a bound keeps a hostile one from exhausting the stack.
constexpr int kMaxDepth = 200;

bool startsWith(std::string_view s, size_t at, std::string_view prefix) { return s.compare(at, prefix.size(), prefix) == 0; }

// The elements a syntax fault before `end` left open, by the offset of their names (what offset_debug gives). Their
// ends were never read, so what they hold last may be cut short; every other element ended before the fault.
std::set<ptrdiff_t> openElements(const std::string& bytes, size_t end) {
    const std::string_view s(bytes.data(), std::min(end, bytes.size()));
    std::vector<ptrdiff_t> open;
    size_t i = 0;
    // Moves past `close`; false when the text ends first.
    const auto skipPast = [&](std::string_view close) {
        const size_t at = s.find(close, i);
        if (at == std::string_view::npos) return false;
        i = at + close.size();
        return true;
    };
    while ((i = s.find('<', i)) != std::string_view::npos) {
        if (startsWith(s, i, "<!--")) {
            if (!skipPast("-->")) break;
        } else if (startsWith(s, i, "<![CDATA[")) {
            if (!skipPast("]]>")) break;
        } else if (startsWith(s, i, "<?") || startsWith(s, i, "<!")) {
            if (!skipPast(">")) break;
        } else if (startsWith(s, i, "</")) {
            if (!skipPast(">")) break;
            if (!open.empty()) open.pop_back();
        } else {
            size_t j = i + 1;
            char quote = 0;
            for (; j < s.size(); ++j) {
                if (quote) {
                    if (s[j] == quote) quote = 0;
                } else if (s[j] == '"' || s[j] == '\'') {
                    quote = s[j];
                } else if (s[j] == '>') {
                    break;
                }
            }
            if (j == s.size() || s[j - 1] != '/') open.push_back(static_cast<ptrdiff_t>(i + 1));
            if (j == s.size()) break;
            i = j + 1;
        }
    }
    return {open.begin(), open.end()};
}

// Keeps every entry it can read at every depth: a bad value costs its own entry, and an entry the fault cut
// short is dropped while the whole ones before it stay.
struct Reader {
    std::set<ptrdiff_t> open;
    std::vector<std::string>& problems;
    // Set by a refused nesting: the whole top-level entry goes, not only its deepest part.
    bool tooDeep = false;

    bool drop(const std::string& where, const std::string& why, const pugi::xml_node& node) {
        problems.push_back("entry \"" + where + "\": " + why + " at offset " + std::to_string(node.offset_debug()));
        return false;
    }

    bool cutShort(const pugi::xml_node& node) const { return open.count(node.offset_debug()) != 0; }

    static std::string child(const std::string& where, const std::string& name) {
        return where.empty() ? name : where + "/" + name;
    }

    bool readValue(const pugi::xml_node& node, Value& out, int depth, const std::string& where) {
        if (depth > kMaxDepth) {
            tooDeep = true;
            return drop(where, "nesting too deep", node);
        }
        const std::string name = node.name();
        if (name == "array") return readArray(node, out, depth, where);
        if (name == "dict") {
            ValueMap map;
            if (!readDict(node, map, depth, where)) return false;
            out = Value(std::move(map));
            return true;
        }
        if (cutShort(node)) return drop(where, "cut short", node);
        const std::string text = node.child_value();
        if (name == "string") {
            out = Value(text);
        } else if (name == "integer") {
            long long v = 0;
            const char* b = text.data();
            const char* e = b + text.size();
            if (b < e && *b == '+') ++b;
            auto res = std::from_chars(b, e, v);
            if (res.ec == std::errc() && res.ptr == e && v >= INT_MIN && v <= INT_MAX) {
                out = Value(static_cast<int>(v));
            } else {
                // Wider than 32 bits: keep the number as a double rather than drop it.
                double d = 0;
                if (!text::parseDouble(text, d)) return drop(where, "bad integer \"" + text + "\"", node);
                out = Value(d);
            }
        } else if (name == "real") {
            double d = 0;
            if (!text::parseDouble(text, d)) return drop(where, "bad real \"" + text + "\"", node);
            out = Value(d);
        } else if (name == "true" || name == "false") {
            out = Value(name == "true");
        } else {
            return drop(where, "unknown element <" + name + ">", node);
        }
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth, const std::string& where) {
        ValueVector vec;
        int index = 0;
        for (auto item = node.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element) continue;
            Value v;
            if (readValue(item, v, depth + 1, child(where, std::to_string(index++))))
                vec.push_back(std::move(v));
            else if (tooDeep)
                return false;
        }
        if (vec.empty() && cutShort(node)) return drop(where, "cut short", node);
        out = Value(std::move(vec));
        return true;
    }

    bool readDict(const pugi::xml_node& dict, ValueMap& out, int depth, const std::string& where) {
        for (auto node = dict.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            if (std::string(node.name()) != "key") {
                drop(where, "value without a key", node);
                continue;
            }
            const std::string key = node.child_value();
            auto valueNode = node.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) {
                drop(child(where, key), "key without a value", node);
                break;
            }
            Value v;
            if (readValue(valueNode, v, depth + 1, child(where, key))) {
                out[key] = std::move(v);
            } else if (tooDeep) {
                if (depth > 0) return false;
                tooDeep = false;
            }
            node = valueNode;
        }
        if (out.empty() && depth > 0 && cutShort(dict)) return drop(where, "cut short", dict);
        return true;
    }
};

void writeValue(pugi::xml_node parent, const Value& v);

void writeDict(pugi::xml_node dict, const ValueMap& map) {
    for (const auto& [key, value] : map) {
        if (value.isNull()) continue;
        dict.append_child("key").text().set(key.c_str());
        writeValue(dict, value);
    }
}

void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.getType()) {
        case Value::Type::NONE: return;
        case Value::Type::INTEGER: parent.append_child("integer").text().set(v.asInt()); return;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: {
            // "nan" or "inf" would make the whole file unreadable next time; keep the rest of it safe.
            double d = v.asDouble();
            parent.append_child("real").text().set(std::isfinite(d) ? v.asString().c_str() : "0");
            return;
        }
        case Value::Type::BOOLEAN: parent.append_child(v.asBool() ? "true" : "false"); return;
        case Value::Type::STRING: {
            auto node = parent.append_child("string");
            const std::string& s = v.asString();
            if (!s.empty()) node.append_child(pugi::node_pcdata).set_value(s.c_str(), s.size());
            return;
        }
        case Value::Type::VECTOR: {
            auto array = parent.append_child("array");
            for (const auto& item : v.asValueVector()) writeValue(array, item);
            return;
        }
        case Value::Type::MAP: writeDict(parent.append_child("dict"), v.asValueMap()); return;
    }
}

}  // namespace

bool parse(const std::string& bytes, ValueMap& out, std::string& error) {
    out.clear();
    pugi::xml_document doc;
    // Keep a string that is only blanks: it is the player's text, not layout.
    auto result = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                                  pugi::encoding_utf8);
    // On a syntax fault the tree still holds what came before it.
    std::vector<std::string> problems;
    Reader reader{{}, problems};
    if (!result) {
        problems.push_back(std::string(result.description()) + " at offset " + std::to_string(result.offset));
        // At the end of the text the fault is reported at its last character, which may close an element.
        reader.open = openElements(bytes, static_cast<size_t>(result.offset) + 1);
    }
    auto root = doc.child("plist");
    auto dict = root.first_child();
    while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
    if (!root || !dict || std::string(dict.name()) != "dict") {
        if (result) problems.push_back(root ? "the list does not hold a <dict>" : "no <plist> element");
    } else {
        reader.readDict(dict, out, 0, "");
    }
    error.clear();
    for (const auto& p : problems) error += (error.empty() ? "" : "; ") + p;
    return problems.empty();
}

std::string serialise(const ValueMap& map) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeDict(root.append_child("dict"), map);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace eng::plist
