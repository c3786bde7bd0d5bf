/*
 * Converts packets and session messages to JSON text and back through an in-memory tree of values.
 * To write, a record's fields are visited one by one and each is stored in the object on top of a
 * stack; Text() then prints the finished tree. To read, JsonParser builds the tree in one pass,
 * and a second visitor looks up each field by name and assigns it if present. Both visitors keep
 * their place in nested lists with a stack, so the begin and end calls for lists and items must
 * pair up. Faults in the JSON are raised as JsonError.
 */
#include "platform/kova/protocol/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/CString.h"
#include "platform/kova/protocol/PacketCodec.h"
#include "platform/kova/protocol/SessionMessages.h"

namespace kova::protocol {

// --- values --------------------------------------------------------------------

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

// A non-finite input gives a Null value, not a Number, so infinity reads back through AsDouble as
// NaN. A finite one stores both the double and its text, because Text() and the integer readers
// use only the text.
JsonValue JsonValue::Number(double d) {
    if (!std::isfinite(d)) return JsonValue();
    JsonValue v;
    v.type_ = Type::Number;
    v.number_ = d;
    v.text_ = JsonNumber(d);
    return v;
}

JsonValue JsonValue::String(std::string s) {
    JsonValue v;
    v.type_ = Type::String;
    v.text_ = std::move(s);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.type_ = Type::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.type_ = Type::Object;
    return v;
}

// A number counts as a flag too: 0 is false and any other value is true. Null and strings are
// refused.
bool JsonValue::AsBool() const {
    if (type_ == Type::Bool) return bool_;
    if (type_ == Type::Number) return number_ != 0.0;
    throw JsonError("expected true or false");
}

double JsonValue::AsDouble() const {
    if (type_ == Type::Number) return number_;
    if (type_ == Type::Null) return NAN;  // how a non-finite number was written
    throw JsonError("expected a number");
}

// The whole text must be a plain integer. 12 and -12 pass, while 12.0 and 1e3 are refused because
// from_chars stops before the end of the text; a value outside 64 bits fails through ec.
int64_t JsonValue::AsInt64() const {
    if (type_ != Type::Number) throw JsonError("expected a number");
    int64_t out = 0;
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), out);
    if (ec != std::errc() || end != text_.data() + text_.size()) throw JsonError("expected an integer, got " + text_);
    return out;
}

// Reaches the values above the int64_t maximum that AsInt64 refuses. A leading minus is not
// accepted by from_chars for an unsigned type, so -1 fails here.
uint64_t JsonValue::AsUint64() const {
    if (type_ != Type::Number) throw JsonError("expected a number");
    uint64_t out = 0;
    auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), out);
    if (ec != std::errc() || end != text_.data() + text_.size()) {
        throw JsonError("expected a non-negative integer, got " + text_);
    }
    return out;
}

const std::string& JsonValue::AsString() const {
    if (type_ != Type::String) throw JsonError("expected a string");
    return text_;
}

// Null is refused like any other non-array, so a null in a script does not pass for an empty list.
const std::vector<JsonValue>& JsonValue::Items() const {
    if (type_ != Type::Array) throw JsonError("expected an array");
    return items_;
}

std::vector<JsonValue>& JsonValue::Items() {
    if (type_ != Type::Array) throw JsonError("expected an array");
    return items_;
}

const std::vector<std::pair<std::string, JsonValue>>& JsonValue::Members() const {
    if (type_ != Type::Object) throw JsonError("expected an object");
    return members_;
}

// A linear search that returns the first match. A value that is not an object also gives nullptr,
// so callers that must tell the two apart check the type themselves. The pointer leads into
// members_ and may dangle once a member is added.
const JsonValue* JsonValue::Find(const std::string& name) const {
    if (type_ != Type::Object) return nullptr;
    for (const auto& [key, value] : members_) {
        if (key == name) return &value;
    }
    return nullptr;
}

// Replacing keeps the member's original position and a new name goes to the end, so the output
// order is the order of first insertion.
void JsonValue::Set(const std::string& name, JsonValue value) {
    if (type_ != Type::Object) throw JsonError("not an object");
    for (auto& [key, existing] : members_) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    members_.emplace_back(name, std::move(value));
}

// Items() does the type check, so pushing to anything but an array raises JsonError.
void JsonValue::Push(JsonValue value) { Items().push_back(std::move(value)); }

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    // Reading as unsigned char keeps bytes from 0x80 up out of the control character test below,
    // so UTF-8 sequences are copied through unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char b[8];
                std::snprintf(b, sizeof b, "\\u%04X", c);
                out += b;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, and it ignores the locale, so the decimal separator is a point on any machine.
std::string JsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "null";
    return std::string(buffer, end);
}

// Works recursively, with no spaces between tokens. A number prints its stored text, so a parsed
// 1.50 comes out as 1.50 and not 1.5.
std::string JsonValue::Text() const {
    switch (type_) {
    case Type::Null: return "null";
    case Type::Bool: return bool_ ? "true" : "false";
    case Type::Number: return text_;
    case Type::String: return JsonQuote(text_);
    case Type::Array: {
        std::string s = "[";
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i) s += ',';
            s += items_[i].Text();
        }
        return s + "]";
    }
    case Type::Object: {
        std::string s = "{";
        for (size_t i = 0; i < members_.size(); ++i) {
            if (i) s += ',';
            s += JsonQuote(members_[i].first) + ":" + members_[i].second.Text();
        }
        return s + "}";
    }
    }
    return "null";
}

// --- parser --------------------------------------------------------------------

class JsonParser {
public:
    // Keeps a reference to the text, which must outlive the parser.
    explicit JsonParser(const std::string& text) : s_(text) {}

    // Accepts exactly one value with optional white space around it: "1 2" fails at offset 2.
    JsonValue Document() {
        JsonValue v = Value(0);
        Space();
        if (i_ != s_.size()) Fail("text after the value");
        return v;
    }

private:
    // Reports the current i_, so a caller that has already moved past the fault must set i_ back
    // first, as NumberValue does.
    [[noreturn]] void Fail(const std::string& what) {
        throw JsonError("JSON: " + what + " at offset " + std::to_string(i_));
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Moves i_ only on a match. Near the end of the text compare sees a shorter piece, which
    // simply does not match. The character after the word is not looked at: in "truex" the word is
    // taken and the caller then fails on the x.
    bool Literal(const char* word) {
        const std::string w(word);
        if (s_.compare(i_, w.size(), w) == 0) {
            i_ += w.size();
            return true;
        }
        return false;
    }
    // The outermost value has depth 0 and each array or object passes depth + 1 to its contents,
    // so a value inside 64 containers is the deepest accepted. The limit bounds the recursion, and
    // with it the stack used by hostile or broken input.
    JsonValue Value(int depth) {
        if (depth > 64) Fail("nesting too deep");
        Space();
        if (i_ >= s_.size()) Fail("value expected");
        const char c = s_[i_];
        if (c == '{') return ObjectValue(depth);
        if (c == '[') return ArrayValue(depth);
        if (c == '"') return JsonValue::String(StringValue());
        if (Literal("true")) return JsonValue::Bool(true);
        if (Literal("false")) return JsonValue::Bool(false);
        if (Literal("null")) return JsonValue();
        // Whatever is left must be a number; an unknown word or a stray bracket also ends up here
        // and is reported as "value expected".
        return NumberValue();
    }
    // Entered with i_ on the opening brace and left with i_ just past the closing one.
    JsonValue ObjectValue(int depth) {
        ++i_;
        JsonValue obj = JsonValue::Object();
        Space();
        // The empty object is handled before the loop, so after a comma the loop insists on
        // another name and {"a":1,} is refused.
        if (i_ < s_.size() && s_[i_] == '}') { ++i_; return obj; }
        for (;;) {
            Space();
            if (i_ >= s_.size() || s_[i_] != '"') Fail("member name expected");
            std::string name = StringValue();
            Space();
            if (i_ >= s_.size() || s_[i_] != ':') Fail("':' expected");
            ++i_;
            // Appends directly instead of calling Set, so a repeated name is kept twice; Find then
            // returns the first and Text() prints both.
            obj.members_.emplace_back(std::move(name), Value(depth + 1));
            Space();
            if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
            if (i_ < s_.size() && s_[i_] == '}') { ++i_; return obj; }
            Fail("',' or '}' expected");
        }
    }
    // Follows the same pattern as ObjectValue. In [1,] the closing bracket reaches Value where an
    // element is due and fails there.
    JsonValue ArrayValue(int depth) {
        ++i_;
        JsonValue arr = JsonValue::Array();
        Space();
        if (i_ < s_.size() && s_[i_] == ']') { ++i_; return arr; }
        for (;;) {
            arr.items_.push_back(Value(depth + 1));
            Space();
            if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
            if (i_ < s_.size() && s_[i_] == ']') { ++i_; return arr; }
            Fail("',' or ']' expected");
        }
    }
    uint32_t Hex4() {
        if (i_ + 4 > s_.size()) Fail("short \\u escape");
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= h - '0';
            else if (h >= 'a' && h <= 'f') v |= h - 'a' + 10;
            else if (h >= 'A' && h <= 'F') v |= h - 'A' + 10;
            else Fail("bad \\u escape");
        }
        return v;
    }
    // Entered with i_ on the opening quote and left just past the closing one; the result is the
    // unescaped text. Bytes from 0x20 up are copied as they are, without checking that they form
    // valid UTF-8.
    std::string StringValue() {
        ++i_;
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) Fail("unterminated string");
            const char c = s_[i_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
            if (c != '\\') { out += c; continue; }
            if (i_ >= s_.size()) Fail("unterminated escape");
            const char e = s_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = Hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!(i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == 'u')) Fail("lone surrogate");
                    i_ += 2;
                    const uint32_t low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Fail("bad surrogate pair");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    Fail("lone surrogate");
                }
                fw::AppendUtf8(out, static_cast<char32_t>(cp));
                break;
            }
            default: Fail("bad escape");
            }
        }
    }
    // Collects a loose run of number characters and leaves the judging to from_chars, which must
    // consume all of it. So 1-2, 1e and +1 are refused, as is 1e999, which does not fit a double.
    JsonValue NumberValue() {
        const size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.' || s_[i_] == 'e' ||
                                  s_[i_] == 'E' || s_[i_] == '+' || s_[i_] == '-')) ++i_;
        const std::string text = s_.substr(start, i_ - start);
        double d = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            // Goes back to the start so that the reported offset is where the number begins.
            i_ = start;
            Fail("value expected");
        }
        JsonValue v;
        v.type_ = JsonValue::Type::Number;
        v.number_ = d;
        // The source text is kept because the double may be rounded: 9007199254740993 becomes
        // 9007199254740992 in number_, but AsInt64 still reads it exactly.
        v.text_ = text;
        return v;
    }

    const std::string& s_;
    // Index of the next unread byte, shared by all the parsing methods.
    size_t i_ = 0;
};

JsonValue JsonValue::Parse(const std::string& text) { return JsonParser(text).Document(); }

// --- writing fields ------------------------------------------------------------

namespace {

// Written as [x,y,z]; VectorFrom reads the same order. A non-finite coordinate becomes null.
JsonValue VectorJson(const Vector& v) {
    JsonValue a = JsonValue::Array();
    a.Push(JsonValue::Number(v.x));
    a.Push(JsonValue::Number(v.y));
    a.Push(JsonValue::Number(v.z));
    return a;
}

}  // namespace

// The root object stays at the bottom of the stack for the whole visit and collects the top-level
// fields.
JsonWriteVisitor::JsonWriteVisitor() { stack_.push_back(JsonValue::Object()); }

// Moves the root out, so call it once, after the visit has closed its lists.
JsonValue JsonWriteVisitor::Take() { return std::move(stack_.front()); }

// The top of the stack must be an object. A field written between BeginList and BeginItem would
// find an array there, and Set would throw.
void JsonWriteVisitor::Put(const char* name, JsonValue value) { stack_.back().Set(name, std::move(value)); }

void JsonWriteVisitor::Field(const char* n, bool& v) { Put(n, JsonValue::Bool(v)); }
void JsonWriteVisitor::Field(const char* n, uint8_t& v) { Put(n, JsonValue::Number(v)); }
void JsonWriteVisitor::Field(const char* n, uint16_t& v) { Put(n, JsonValue::Number(v)); }
void JsonWriteVisitor::Field(const char* n, int32_t& v) { Put(n, JsonValue::Number(v)); }
void JsonWriteVisitor::Field(const char* n, uint32_t& v) { Put(n, JsonValue::Number(v)); }
void JsonWriteVisitor::Field(const char* n, int64_t& v) {
    // Exact even beyond 2^53: the number's text is what is written.
    JsonValue number = JsonValue::Parse(std::to_string(v));
    Put(n, std::move(number));
}
void JsonWriteVisitor::Field(const char* n, double& v) { Put(n, JsonValue::Number(v)); }
void JsonWriteVisitor::Field(const char* n, CString& v) { Put(n, JsonValue::String(v.str())); }
void JsonWriteVisitor::Field(const char* n, Vector& v) { Put(n, VectorJson(v)); }

// The nine rotation elements go out row by row, the order in which the reader takes them back.
void JsonWriteVisitor::Field(const char* n, Transform& v) {
    JsonValue rotation = JsonValue::Array();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) rotation.Push(JsonValue::Number(v.GetElement(r, c)));
    JsonValue t = JsonValue::Object();
    t.Set("rotation", std::move(rotation));
    t.Set("translation", VectorJson(v.GetTranslation()));
    Put(n, std::move(t));
}

void JsonWriteVisitor::Field(const char* n, GenVec& v) {
    JsonValue a = JsonValue::Array();
    for (int i = 0; i < v.GetSize(); ++i) a.Push(JsonValue::Number(v[i]));
    Put(n, std::move(a));
}

void JsonWriteVisitor::Field(const char* n, CStringArray& v) {
    JsonValue a = JsonValue::Array();
    for (const CString& s : v) a.Push(JsonValue::String(s.str()));
    Put(n, std::move(a));
}

void JsonWriteVisitor::Field(const char* n, std::vector<Vector>& v) {
    JsonValue a = JsonValue::Array();
    for (const Vector& p : v) a.Push(VectorJson(p));
    Put(n, std::move(a));
}

// The count is ignored, since the array grows with each item. The name waits in names_ because the
// array is attached to its parent only when complete; lists can nest, hence a stack of names.
void JsonWriteVisitor::BeginList(const char* name, size_t&) {
    names_.push_back(name);
    stack_.push_back(JsonValue::Array());
}

void JsonWriteVisitor::BeginItem(size_t) { stack_.push_back(JsonValue::Object()); }

// The item must be popped before the push, so that the top of the stack is the array it belongs
// to.
void JsonWriteVisitor::EndItem() {
    JsonValue item = std::move(stack_.back());
    stack_.pop_back();
    stack_.back().Push(std::move(item));
}

// Once the array is popped, the top is the object that owns the list, and Put files it there under
// the name saved by BeginList.
void JsonWriteVisitor::EndList() {
    JsonValue list = std::move(stack_.back());
    stack_.pop_back();
    Put(names_.back().c_str(), std::move(list));
    names_.pop_back();
}

// Null entries are skipped, so the array can be shorter than the list and positions may differ.
// Each packet is written by its own visitor, which leaves this one's stack alone.
void JsonWriteVisitor::Objects(const char* name, PacketList& list, const CRuntimeClass*) {
    JsonValue a = JsonValue::Array();
    for (const auto& p : list) {
        if (p) a.Push(PacketToJson(*p));
    }
    Put(name, std::move(a));
}

JsonValue FieldsToJson(const KovaPacket& packet) {
    JsonWriteVisitor writer;
    packet.VisitConst(writer);
    return writer.Take();
}

// The reading side of Objects creates the packet from "class" and then fills it from "fields", so
// both names must stay the same in the two places.
JsonValue PacketToJson(const KovaPacket& packet) {
    JsonValue obj = JsonValue::Object();
    obj.Set("class", JsonValue::String(packet.ClassName()));
    obj.Set("fields", FieldsToJson(packet));
    return obj;
}

// The cast is needed because loading and writing share one interface that takes fields by mutable
// reference; the write visitor only reads them.
template <class M> JsonValue MessageToJson(const M& message) {
    JsonWriteVisitor writer;
    const_cast<M&>(message).VisitFields(writer);
    return writer.Take();
}

// --- reading fields ------------------------------------------------------------

namespace {

// Messages must begin with "field": the handlers below test for that prefix to see whether a fault
// already names its field.
[[noreturn]] void FieldFault(const char* name, const std::string& what) {
    throw JsonError(std::string("field \"") + name + "\": " + what);
}

// Checks the range before the cast, so 300 for a uint8_t is reported instead of being cut down to
// 44.
template <class T> T Integer(const char* name, const JsonValue& value, int64_t low, int64_t high) {
    try {
        const int64_t v = value.AsInt64();
        if (v < low || v > high) FieldFault(name, "out of range: " + std::to_string(v));
        return static_cast<T>(v);
    } catch (const JsonError& e) {
        // The range fault above is thrown inside this same try block; without this test it would
        // be caught and given the field name twice.
        if (std::string(e.what()).rfind("field", 0) == 0) throw;
        FieldFault(name, e.what());
    }
}

// Exactly three elements are needed. A null element reads as NaN, which matches how non-finite
// coordinates are written.
Vector VectorFrom(const char* name, const JsonValue& value) {
    const auto& items = value.Items();
    if (items.size() != 3) FieldFault(name, "a vector has 3 numbers");
    return Vector(items[0].AsDouble(), items[1].AsDouble(), items[2].AsDouble());
}

}  // namespace

// Holds a pointer to the JSON object, which must outlive the visitor.
JsonReadVisitor::JsonReadVisitor(const JsonValue& fields) {
    if (fields.type() != JsonValue::Type::Object) throw JsonError("fields must be a JSON object");
    levels_.push_back(Level{&fields, {}, nullptr, false});
}

// Notes the name as known whether or not it is present, then looks it up in the innermost open
// object. A nullptr result tells the caller to leave its field alone.
const JsonValue* JsonReadVisitor::Get(const char* name) {
    Level& level = levels_.back();
    level.used.push_back(name);
    return level.object->Find(name);
}

// Call it after the visit, when the used names of the outermost object are complete. Names inside
// list items are not examined here, since their levels have been popped by then.
void JsonReadVisitor::CheckAllUsed() const {
    const Level& level = levels_.front();
    for (const auto& [key, value] : level.object->Members()) {
        bool found = false;
        for (const auto& u : level.used) found = found || u == key;
        if (!found) throw JsonError("no field \"" + key + "\" in this class");
    }
}

// Runs expr and adds the field name to a JsonError that lacks one. It expands to a whole try
// statement, so uses need no semicolon. A comma in expr outside parentheses, even within braces,
// would split the macro argument. Assigning to the field as the last step of expr keeps its old
// value on a fault.
#define KOVA_JSON_TRY(name, expr)                                         \
    try {                                                                 \
        expr;                                                             \
    } catch (const JsonError& e) {                                        \
        if (std::string(e.what()).rfind("field", 0) == 0) throw;          \
        FieldFault(name, e.what());                                       \
    }

void JsonReadVisitor::Field(const char* n, bool& v) {
    if (const JsonValue* j = Get(n)) KOVA_JSON_TRY(n, v = j->AsBool())
}
// Integer puts the field name in its own faults, so the narrow integer types do without the macro.
void JsonReadVisitor::Field(const char* n, uint8_t& v) {
    if (const JsonValue* j = Get(n)) v = Integer<uint8_t>(n, *j, 0, 0xFF);
}
void JsonReadVisitor::Field(const char* n, uint16_t& v) {
    if (const JsonValue* j = Get(n)) v = Integer<uint16_t>(n, *j, 0, 0xFFFF);
}
void JsonReadVisitor::Field(const char* n, int32_t& v) {
    if (const JsonValue* j = Get(n)) v = Integer<int32_t>(n, *j, INT32_MIN, INT32_MAX);
}
void JsonReadVisitor::Field(const char* n, uint32_t& v) {
    if (const JsonValue* j = Get(n)) v = Integer<uint32_t>(n, *j, 0, 0xFFFFFFFFll);
}
void JsonReadVisitor::Field(const char* n, int64_t& v) {
    if (const JsonValue* j = Get(n)) KOVA_JSON_TRY(n, v = j->AsInt64())
}
void JsonReadVisitor::Field(const char* n, double& v) {
    if (const JsonValue* j = Get(n)) KOVA_JSON_TRY(n, v = j->AsDouble())
}
void JsonReadVisitor::Field(const char* n, CString& v) {
    const JsonValue* j = Get(n);
    if (!j) return;
    // A script writes targetName=12 for the name "12": a number stands for
    // its own text where a string is expected.
    if (j->type() == JsonValue::Type::Number) {
        // Text() gives the number as it was spelled, so 1.50 becomes the name "1.50".
        v = CString(j->Text());
        return;
    }
    KOVA_JSON_TRY(n, v = CString(j->AsString()))
}
void JsonReadVisitor::Field(const char* n, Vector& v) {
    if (const JsonValue* j = Get(n)) KOVA_JSON_TRY(n, v = VectorFrom(n, *j))
}
// Built in a local and assigned at the end, so a bad element leaves v as it was. If only one of
// the two parts is given, the other comes from a newly constructed Transform, not from the old v.
void JsonReadVisitor::Field(const char* n, Transform& v) {
    const JsonValue* j = Get(n);
    if (!j) return;
    KOVA_JSON_TRY(n, {
        Transform t;
        const JsonValue* rotation = j->Find("rotation");
        const JsonValue* translation = j->Find("translation");
        if (rotation) {
            const auto& r = rotation->Items();
            if (r.size() != 9) FieldFault(n, "a rotation has 9 numbers");
            // Row by row: element 5 goes to row 1, column 2.
            for (int i = 0; i < 9; ++i) t.SetElement(i / 3, i % 3, r[static_cast<size_t>(i)].AsDouble());
        }
        if (translation) t.SetTranslation(VectorFrom(n, *translation));
        if (!rotation && !translation) j->Members();  // must at least be an object
        v = t;
    })
}
void JsonReadVisitor::Field(const char* n, GenVec& v) {
    const JsonValue* j = Get(n);
    if (!j) return;
    KOVA_JSON_TRY(n, {
        const auto& items = j->Items();
        GenVec g(static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i) g[static_cast<int>(i)] = items[i].AsDouble();
        v = g;
    })
}
// Elements must be real strings; the allowance for numbers in a single string field does not apply
// here, so ["a",12] is refused.
void JsonReadVisitor::Field(const char* n, CStringArray& v) {
    const JsonValue* j = Get(n);
    if (!j) return;
    KOVA_JSON_TRY(n, {
        CStringArray a;
        for (const auto& item : j->Items()) a.push_back(CString(item.AsString()));
        v = a;
    })
}
void JsonReadVisitor::Field(const char* n, std::vector<Vector>& v) {
    const JsonValue* j = Get(n);
    if (!j) return;
    KOVA_JSON_TRY(n, {
        std::vector<Vector> points;
        for (const auto& item : j->Items()) points.push_back(VectorFrom(n, item));
        v = points;
    })
}

// The count passes the array's length to the record being filled. Get adds to level.used and not
// to levels_, so the level reference stays valid across the call.
void JsonReadVisitor::BeginList(const char* name, size_t& count) {
    Level& level = levels_.back();
    const JsonValue* j = Get(name);
    level.list = j;
    level.listPresent = j != nullptr;
    if (!j) {
        count = 0;
        return;
    }
    KOVA_JSON_TRY(name, count = j->Items().size())
}

// Needs an open list that was present, and an index below the count from BeginList; neither is
// checked. The item reference points into the JSON tree, so it survives levels_ growing. Until
// EndItem, fields are looked up in this item.
void JsonReadVisitor::BeginItem(size_t index) {
    const JsonValue& item = levels_.back().list->Items()[index];
    if (item.type() != JsonValue::Type::Object) throw JsonError("list elements must be objects");
    levels_.push_back(Level{&item, {}, nullptr, false});
}

// Makes the object that holds the list current again and drops the names used within the item.
void JsonReadVisitor::EndItem() { levels_.pop_back(); }

// A level tracks one open list at a time; a list nested in an item belongs to that item's own
// level.
void JsonReadVisitor::EndList() {
    levels_.back().list = nullptr;
    levels_.back().listPresent = false;
}

// The new packets are collected in a local list and swapped in at the end, so a fault in any
// element leaves the old list whole. A null base accepts every class that CreatePacket knows.
void JsonReadVisitor::Objects(const char* name, PacketList& list, const CRuntimeClass* base) {
    const JsonValue* j = Get(name);
    if (!j) return;
    PacketList objects;
    for (const auto& item : j->Items()) {
        const JsonValue* cls = item.Find("class");
        if (!cls) FieldFault(name, "each element names its \"class\"");
        std::unique_ptr<KovaPacket> p = CreatePacket(CString(cls->AsString()));
        if (!p) FieldFault(name, "unknown class " + cls->AsString());
        if (base && !p->IsKindOf(base)) FieldFault(name, cls->AsString() + " is not a " + base->m_lpszClassName);
        const JsonValue* fields = item.Find("fields");
        // "fields" may be left out, and the packet then stays as it was created. A fault inside
        // names the inner packet's field, not this list.
        if (fields) FillFromJson(*p, *fields);
        objects.push_back(std::move(p));
    }
    list.swap(objects);
}

// The check for unknown names comes after the visit because only the visit reveals which names
// exist. A fault can therefore leave some fields already assigned; callers that need all or
// nothing should fill a fresh packet.
void FillFromJson(KovaPacket& packet, const JsonValue& fields) {
    JsonReadVisitor reader(fields);
    packet.VisitFields(reader);
    reader.CheckAllUsed();
}

template <class M> void FillMessageFromJson(M& message, const JsonValue& fields) {
    JsonReadVisitor reader(fields);
    message.VisitFields(reader);
    reader.CheckAllUsed();
}

// These templates are defined here and not where they are declared, so other source files can link
// only against the message types instantiated below. A new message type needs its own line.
#define KOVA_INSTANTIATE_JSON(M)                                         \
    template JsonValue MessageToJson<M>(const M&);                       \
    template void FillMessageFromJson<M>(M&, const JsonValue&);

KOVA_INSTANTIATE_JSON(HelloMessage)
KOVA_INSTANTIATE_JSON(WelcomeMessage)
KOVA_INSTANTIATE_JSON(ActivateMessage)
KOVA_INSTANTIATE_JSON(ConfigurationMessage)
KOVA_INSTANTIATE_JSON(HeartbeatMessage)
KOVA_INSTANTIATE_JSON(GoodbyeMessage)
KOVA_INSTANTIATE_JSON(BrowseRequestMessage)
KOVA_INSTANTIATE_JSON(BrowseReplyMessage)

}  // namespace kova::protocol
