/*
 * Stores one dynamically typed value and converts it to the type a caller asks for. A type tag
 * names the payload: numbers and booleans share a union, text has its own string, and vectors and
 * maps are heap containers the value owns. A container pointer is set exactly when the tag names
 * that container, and construction, copying and moving keep this pairing. Copies are deep; moves
 * hand the pointers over and leave the source null.
 */
#include "eng/Value.h"

#include "eng/NumberText.h"

namespace eng {

const Value Value::Null;

Value::Value() = default;
Value::Value(int v) : type_(Type::INTEGER) { num_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { num_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { num_.d = v; }
Value::Value(bool v) : type_(Type::BOOLEAN) { num_.b = v; }
// A null pointer gives empty text, not a null value: the type is STRING and isNull() is false.
Value::Value(const char* v) : type_(Type::STRING), str_(v ? v : "") {}
Value::Value(const std::string& v) : type_(Type::STRING), str_(v) {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vec_(new ValueVector(v)) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(new ValueMap(v)) {}
Value::Value(std::string&& v) : type_(Type::STRING), str_(std::move(v)) {}
Value::Value(ValueVector&& v) : type_(Type::VECTOR), vec_(new ValueVector(std::move(v))) {}
Value::Value(ValueMap&& v) : type_(Type::MAP), map_(new ValueMap(std::move(v))) {}

Value::Value(const Value& o) { copyFrom(o); }

Value::Value(Value&& o) noexcept
    : type_(o.type_), num_(o.num_), str_(std::move(o.str_)), vec_(o.vec_), map_(o.map_) {
    // The source must let go of the pointers, or both destructors would delete the same container.
    o.type_ = Type::NONE;
    o.vec_ = nullptr;
    o.map_ = nullptr;
}

Value::~Value() { clear(); }

Value& Value::operator=(const Value& o) {
    if (this == &o) return *this;
    // Copy first: o may live inside this value's own vector or map.
    Value copy(o);
    *this = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    // Moving a value onto itself would null its own pointers and then delete the container it
    // holds.
    if (this == &o) return *this;
    // Keep the old payload alive until the new one is taken: o may be nested inside it.
    ValueVector* oldVec = vec_;
    ValueMap* oldMap = map_;
    type_ = o.type_;
    num_ = o.num_;
    str_ = std::move(o.str_);
    vec_ = o.vec_;
    map_ = o.map_;
    o.type_ = Type::NONE;
    o.vec_ = nullptr;
    o.map_ = nullptr;
    // Runs last because o may be an element of the old container and die with it. Its pointers are
    // already null, so its destructor leaves the taken payload alone.
    delete oldVec;
    delete oldMap;
    return *this;
}

void Value::clear() {
    delete vec_;
    delete map_;
    vec_ = nullptr;
    map_ = nullptr;
    str_.clear();
    num_ = {};
    type_ = Type::NONE;
}

// Overwrites the pointers without deleting them, so it may run only on a value that owns no
// container, as in the copy constructor.
void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    num_ = o.num_;
    str_ = o.str_;
    vec_ = o.vec_ ? new ValueVector(*o.vec_) : nullptr;
    map_ = o.map_ ? new ValueMap(*o.map_) : nullptr;
}

bool Value::operator==(const Value& o) const {
    // Types are not converted: integer 1 and double 1.0 differ. Equal tags also guarantee that
    // both pointers are set in the VECTOR and MAP cases.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::INTEGER: return num_.i == o.num_.i;
        case Type::FLOAT: return num_.f == o.num_.f;
        case Type::DOUBLE: return num_.d == o.num_.d;
        case Type::BOOLEAN: return num_.b == o.num_.b;
        case Type::STRING: return str_ == o.str_;
        case Type::VECTOR: return *vec_ == *o.vec_;
        case Type::MAP: return *map_ == *o.map_;
    }
    return false;
}

int Value::asInt() const {
    switch (type_) {
        case Type::INTEGER: return num_.i;
        case Type::FLOAT: return text::clampToInt(num_.f);
        case Type::DOUBLE: return text::clampToInt(num_.d);
        case Type::BOOLEAN: return num_.b ? 1 : 0;
        case Type::STRING: return text::leadingInt(str_);
        default: return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
        case Type::FLOAT: return num_.f;
        case Type::STRING: return static_cast<float>(text::leadingDouble(str_));
        default: return static_cast<float>(asDouble());
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::INTEGER: return num_.i;
        case Type::FLOAT: return num_.f;
        case Type::DOUBLE: return num_.d;
        case Type::BOOLEAN: return num_.b ? 1.0 : 0.0;
        case Type::STRING: return text::leadingDouble(str_);
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::INTEGER: return num_.i != 0;
        case Type::FLOAT: return num_.f != 0;
        case Type::DOUBLE: return num_.d != 0;
        case Type::BOOLEAN: return num_.b;
        // Only the exact word "true" is matched; other text counts by its leading number, so "2"
        // is true and "0" is false.
        case Type::STRING: return str_ == "true" || text::leadingDouble(str_) != 0;
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::INTEGER: return std::to_string(num_.i);
        case Type::FLOAT: return text::formatFloat(num_.f);
        case Type::DOUBLE: return text::formatDouble(num_.d);
        case Type::BOOLEAN: return num_.b ? "true" : "false";
        case Type::STRING: return str_;
        default: return {};
    }
}

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

const ValueVector& Value::asValueVector() const { return vec_ ? *vec_ : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return map_ ? *map_ : kEmptyMap; }

// A null value becomes an empty container, so `v.asValueMap()["k"] = x` builds in place. Any other type
// hands out a scratch container that is emptied on every such call: writes to it are lost, never shared.
ValueVector& Value::asValueVector() {
    // Even a call meant only to read turns a null value into an empty vector, after which isNull()
    // is false.
    if (type_ == Type::NONE) *this = Value(ValueVector{});
    if (vec_) return *vec_;
    thread_local ValueVector scratch;
    scratch.clear();
    return scratch;
}

ValueMap& Value::asValueMap() {
    if (type_ == Type::NONE) *this = Value(ValueMap{});
    if (map_) return *map_;
    thread_local ValueMap scratch;
    scratch.clear();
    return scratch;
}

}  // namespace eng
