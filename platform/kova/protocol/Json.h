#pragma once
// A small JSON model for the host stand-in's log and scripts and for tests
// that read that log: values, a strict parser, a writer, and the visitors
// that print any packet or session message as JSON and fill one from JSON.
//
// Output is deterministic (fields in wire order, numbers in their shortest
// exact form), so a test can look for a fragment such as
// "\"collectionName\":\"C1\"" in a log line. Numbers that are not finite
// have no JSON form and are written as null.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/kova/protocol/FieldVisitor.h"
#include "platform/kova/protocol/KovaPacket.h"

namespace kova::protocol {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what) : std::runtime_error(what) {}
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;
    static JsonValue Bool(bool b);
    static JsonValue Number(double d);
    static JsonValue String(std::string s);
    static JsonValue Array();
    static JsonValue Object();

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool AsBool() const;
    double AsDouble() const;
    // Integers are read from the number's text, so 64-bit values stay exact.
    int64_t AsInt64() const;
    uint64_t AsUint64() const;
    const std::string& AsString() const;
    const std::vector<JsonValue>& Items() const;
    std::vector<JsonValue>& Items();
    const std::vector<std::pair<std::string, JsonValue>>& Members() const;

    // Object member by name, or nullptr.
    const JsonValue* Find(const std::string& name) const;
    void Set(const std::string& name, JsonValue value);
    void Push(JsonValue value);

    std::string Text() const;  // compact JSON

    // Raises JsonError with the offset of the first fault. Nesting deeper
    // than 64 is refused.
    static JsonValue Parse(const std::string& text);

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string text_;  // a string's value, or a number's source text
    std::vector<JsonValue> items_;
    std::vector<std::pair<std::string, JsonValue>> members_;
};

std::string JsonQuote(const std::string& text);
std::string JsonNumber(double value);

// The fields of a packet or message as one JSON object: {"name":value,...}.
JsonValue FieldsToJson(const KovaPacket& packet);
template <class M> JsonValue MessageToJson(const M& message);
// {"class":"...","fields":{...}}
JsonValue PacketToJson(const KovaPacket& packet);

// Fills the fields named in `fields` (an object); fields it does not name
// keep their values, except lists of records, which become empty. Raises JsonError for a value of the wrong type or a
// name the class does not have.
void FillFromJson(KovaPacket& packet, const JsonValue& fields);
template <class M> void FillMessageFromJson(M& message, const JsonValue& fields);

// Visitors behind the functions above, for records of other kinds.
class JsonWriteVisitor : public FieldVisitor {
public:
    JsonWriteVisitor();
    JsonValue Take();
    bool IsLoading() const override { return false; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, uint8_t& v) override;
    void Field(const char* name, uint16_t& v) override;
    void Field(const char* name, int32_t& v) override;
    void Field(const char* name, uint32_t& v) override;
    void Field(const char* name, int64_t& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, CString& v) override;
    void Field(const char* name, Vector& v) override;
    void Field(const char* name, Transform& v) override;
    void Field(const char* name, GenVec& v) override;
    void Field(const char* name, CStringArray& v) override;
    void Field(const char* name, std::vector<Vector>& v) override;
    void BeginList(const char* name, size_t& count) override;
    void BeginItem(size_t index) override;
    void EndItem() override;
    void EndList() override;
    void Objects(const char* name, PacketList& list, const CRuntimeClass* base) override;

private:
    void Put(const char* name, JsonValue value);
    std::vector<JsonValue> stack_;        // objects and arrays being built
    std::vector<std::string> names_;      // the name of each open list
};

class JsonReadVisitor : public FieldVisitor {
public:
    explicit JsonReadVisitor(const JsonValue& fields);
    // Raises JsonError when `fields` named something no visited field has.
    void CheckAllUsed() const;
    bool IsLoading() const override { return true; }
    void Field(const char* name, bool& v) override;
    void Field(const char* name, uint8_t& v) override;
    void Field(const char* name, uint16_t& v) override;
    void Field(const char* name, int32_t& v) override;
    void Field(const char* name, uint32_t& v) override;
    void Field(const char* name, int64_t& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, CString& v) override;
    void Field(const char* name, Vector& v) override;
    void Field(const char* name, Transform& v) override;
    void Field(const char* name, GenVec& v) override;
    void Field(const char* name, CStringArray& v) override;
    void Field(const char* name, std::vector<Vector>& v) override;
    void BeginList(const char* name, size_t& count) override;
    void BeginItem(size_t index) override;
    void EndItem() override;
    void EndList() override;
    void Objects(const char* name, PacketList& list, const CRuntimeClass* base) override;

private:
    const JsonValue* Get(const char* name);
    struct Level {
        const JsonValue* object;  // the object whose members are read
        std::vector<std::string> used;
        const JsonValue* list = nullptr;  // the array being walked, within this level
        bool listPresent = false;
    };
    std::vector<Level> levels_;
};

}  // namespace kova::protocol
