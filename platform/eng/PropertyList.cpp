#include "eng/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "eng/NumberText.h"

namespace eng::plist {
namespace {

// Outside files choose the nesting; a bound keeps a hostile one from exhausting the stack.
constexpr int kMaxDepth = 200;

struct Reader {
    std::string error;

    bool fail(const std::string& why, const pugi::xml_node& node) {
        error = why + " at offset " + std::to_string(node.offset_debug());
        return false;
    }

    bool readValue(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep", node);
        const std::string name = node.name();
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
                if (!text::parseDouble(text, d)) return fail("bad integer \"" + text + "\"", node);
                out = Value(d);
            }
        } else if (name == "real") {
            double d = 0;
            if (!text::parseDouble(text, d)) return fail("bad real \"" + text + "\"", node);
            out = Value(d);
        } else if (name == "true" || name == "false") {
            out = Value(name == "true");
        } else if (name == "array") {
            ValueVector vec;
            for (auto child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                Value item;
                if (!readValue(child, item, depth + 1)) return false;
                vec.push_back(std::move(item));
            }
            out = Value(std::move(vec));
        } else if (name == "dict") {
            ValueMap map;
            if (!readDict(node, map, depth)) return false;
            out = Value(std::move(map));
        } else {
            return fail("unknown element <" + name + ">", node);
        }
        return true;
    }

    // The top level keeps every entry it can read: a bad value costs its own entry, not the file. When the
    // document ends early the last entry read may be cut short, so it is dropped too.
    void readEntries(const pugi::xml_node& dict, ValueMap& out, bool cutShort, std::vector<std::string>& skipped) {
        std::vector<std::pair<std::string, Value>> entries;
        for (auto child = dict.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") {
                skipped.push_back("value without a key at offset " + std::to_string(child.offset_debug()));
                continue;
            }
            std::string key = child.child_value();
            auto valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) {
                skipped.push_back("key \"" + key + "\" without a value");
                break;
            }
            Value v;
            error.clear();
            if (readValue(valueNode, v, 1))
                entries.emplace_back(key, std::move(v));
            else
                skipped.push_back("entry \"" + key + "\": " + error);
            child = valueNode;
        }
        if (cutShort && !entries.empty()) {
            skipped.push_back("entry \"" + entries.back().first + "\" may be cut short");
            entries.pop_back();
        }
        for (auto& [key, value] : entries) out[key] = std::move(value);
    }

    bool readDict(const pugi::xml_node& dict, ValueMap& out, int depth) {
        for (auto child = dict.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "key") return fail("value without a key", child);
            std::string key = child.child_value();
            auto valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key \"" + key + "\" without a value", child);
            Value v;
            if (!readValue(valueNode, v, depth + 1)) return false;
            out[key] = std::move(v);
            child = valueNode;
        }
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
    const bool cutShort = !result;
    std::vector<std::string> problems;
    if (cutShort) problems.push_back(std::string(result.description()) + " at offset " + std::to_string(result.offset));
    auto root = doc.child("plist");
    auto dict = root.first_child();
    while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
    if (!root || !dict || std::string(dict.name()) != "dict") {
        if (!cutShort) problems.push_back(root ? "the list does not hold a <dict>" : "no <plist> element");
    } else {
        Reader reader;
        reader.readEntries(dict, out, cutShort, problems);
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
