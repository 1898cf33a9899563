#pragma once
// A dynamically typed value for property lists and the game's dictionaries.
#include <map>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by text key, so "10101" < "20109" < "3".
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

    Value();
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(const ValueMap& v);
    explicit Value(std::string&& v);
    explicit Value(ValueVector&& v);
    explicit Value(ValueMap&& v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    ~Value();
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    // Conversions never fail: text reads its sign and leading digits ("12x" -> 12, "x" -> 0).
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    // True for "true" or any non-zero number.
    bool asBool() const;
    // Decimal text, or "true"/"false".
    std::string asString() const;
    // Empty when the value is not of that type.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    static const Value Null;

private:
    void clear();
    void copyFrom(const Value& o);
    Type type_ = Type::NONE;
    union {
        int i;
        float f;
        double d;
        bool b;
    } num_{};
    std::string str_;
    ValueVector* vec_ = nullptr;
    ValueMap* map_ = nullptr;
};

}  // namespace eng
