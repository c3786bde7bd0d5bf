#include "platform/archive/CArchive.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

static_assert(sizeof(float) == 4 && sizeof(double) == 8, "the stored forms assume IEEE 754 binary32/64");
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4, "LONG and DWORD are stored as 4 bytes");

namespace {

// Tags of object records.
constexpr WORD kNullTag = 0;
constexpr WORD kWideTag = 0x7FFF;      // a 32-bit number follows
constexpr WORD kClassFlag = 0x8000;    // a 16-bit class number
constexpr WORD kNewClassTag = 0xFFFF;  // a class record follows
constexpr uint32_t kWideClassFlag = 0x80000000;
constexpr uint32_t kMaxNumber = 0x7FFFFFFF;

// Lengths in the string and count forms.
constexpr BYTE kLength8Escape = 0xFF;
constexpr WORD kUnicodeMarker = 0xFFFE;
constexpr WORD kLength16Escape = 0xFFFF;

std::filesystem::path PathFromUtf8(const CString& path) {
    // Our strings are UTF-8; on Windows this reaches the wide file API, so
    // folder names outside the ANSI code page work.
    const std::string& text = path.str();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

}  // namespace

// ---- construction and files ------------------------------------------------

CArchive::CArchive(Mode mode, std::vector<uint8_t> bytes) : m_mode(mode), m_buffer(std::move(bytes)) {
    if (IsLoading()) m_loaded.push_back({nullptr, nullptr});
}

CArchive CArchive::ForStoring() { return CArchive(store, {}); }

CArchive CArchive::ForLoading(std::vector<uint8_t> bytes) { return CArchive(load, std::move(bytes)); }

CArchive CArchive::FromFile(const CString& path) {
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) throw CArchiveException(CArchiveException::fileError, "cannot open " + path.str());
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw CArchiveException(CArchiveException::fileError, "cannot read " + path.str());
    return CArchive(load, std::move(bytes));
}

void CArchive::SaveToFile(const CString& path) const {
    if (IsLoading()) throw CArchiveException(CArchiveException::readOnly, "only a storing archive can be saved");
    if (m_failed) throw CArchiveException(CArchiveException::generic, "an archive that failed while storing is not saved");
    const std::filesystem::path target = PathFromUtf8(path);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw CArchiveException(CArchiveException::fileError, "cannot create " + path.str() + ".tmp");
        out.write(reinterpret_cast<const char*>(m_buffer.data()), static_cast<std::streamsize>(m_buffer.size()));
        out.close();
        if (out.fail()) {
            std::filesystem::remove(temporary, ignored);
            throw CArchiveException(CArchiveException::fileError, "cannot write " + path.str() + ".tmp");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, ignored);
        throw CArchiveException(CArchiveException::fileError, "cannot replace " + path.str() + ": " + error.message());
    }
}

// ---- state and raw bytes -----------------------------------------------------

void CArchive::Fail(CArchiveException::Cause cause, const std::string& detail) {
    m_failed = true;
    throw CArchiveException(cause, detail);
}

void CArchive::RequireStoring() {
    if (IsLoading()) throw CArchiveException(CArchiveException::readOnly, "write on a loading archive");
    if (m_failed) throw CArchiveException(CArchiveException::generic, "archive spent by an earlier error");
}

void CArchive::RequireLoading() {
    if (IsStoring()) throw CArchiveException(CArchiveException::writeOnly, "read on a storing archive");
    if (m_failed) throw CArchiveException(CArchiveException::generic, "archive spent by an earlier error");
}

const uint8_t* CArchive::Take(size_t size) {
    RequireLoading();
    if (size > GetRemaining()) {
        Fail(CArchiveException::endOfFile, std::to_string(size) + " bytes needed at offset " + std::to_string(m_position) +
                                               ", " + std::to_string(GetRemaining()) + " remain");
    }
    const uint8_t* data = m_buffer.data() + m_position;
    m_position += size;
    return data;
}

void CArchive::Write(const void* data, size_t size) {
    RequireStoring();
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void CArchive::Read(void* data, size_t size) {
    const uint8_t* bytes = Take(size);
    if (size) std::memcpy(data, bytes, size);
}

template <class U>
void CArchive::PutUnsigned(U value) {
    RequireStoring();
    for (size_t i = 0; i < sizeof(U); ++i) m_buffer.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

template <class U>
U CArchive::GetUnsigned() {
    const uint8_t* bytes = Take(sizeof(U));
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return value;
}

// ---- numbers -----------------------------------------------------------------

CArchive& CArchive::operator<<(bool value) { PutUnsigned<uint8_t>(value ? 1 : 0); return *this; }
CArchive& CArchive::operator<<(char value) { PutUnsigned(static_cast<uint8_t>(value)); return *this; }
CArchive& CArchive::operator<<(signed char value) { PutUnsigned(static_cast<uint8_t>(value)); return *this; }
CArchive& CArchive::operator<<(BYTE value) { PutUnsigned<uint8_t>(value); return *this; }
CArchive& CArchive::operator<<(short value) { PutUnsigned(static_cast<uint16_t>(value)); return *this; }
CArchive& CArchive::operator<<(WORD value) { PutUnsigned<uint16_t>(value); return *this; }
CArchive& CArchive::operator<<(int value) { PutUnsigned(static_cast<uint32_t>(value)); return *this; }
CArchive& CArchive::operator<<(unsigned int value) { PutUnsigned<uint32_t>(value); return *this; }
#ifdef _WIN32
CArchive& CArchive::operator<<(long value) { PutUnsigned(static_cast<uint32_t>(value)); return *this; }
CArchive& CArchive::operator<<(unsigned long value) { PutUnsigned(static_cast<uint32_t>(value)); return *this; }
#endif
CArchive& CArchive::operator<<(int64_t value) { PutUnsigned(static_cast<uint64_t>(value)); return *this; }
CArchive& CArchive::operator<<(uint64_t value) { PutUnsigned(value); return *this; }
CArchive& CArchive::operator<<(float value) { PutUnsigned(std::bit_cast<uint32_t>(value)); return *this; }
CArchive& CArchive::operator<<(double value) { PutUnsigned(std::bit_cast<uint64_t>(value)); return *this; }

// Files written by other programs may hold any byte for a bool; every
// non-zero one means true, and the value read back is always 0 or 1.
CArchive& CArchive::operator>>(bool& value) { value = GetUnsigned<uint8_t>() != 0; return *this; }
CArchive& CArchive::operator>>(char& value) { value = static_cast<char>(GetUnsigned<uint8_t>()); return *this; }
CArchive& CArchive::operator>>(signed char& value) { value = static_cast<signed char>(GetUnsigned<uint8_t>()); return *this; }
CArchive& CArchive::operator>>(BYTE& value) { value = GetUnsigned<uint8_t>(); return *this; }
CArchive& CArchive::operator>>(short& value) { value = static_cast<short>(GetUnsigned<uint16_t>()); return *this; }
CArchive& CArchive::operator>>(WORD& value) { value = GetUnsigned<uint16_t>(); return *this; }
CArchive& CArchive::operator>>(int& value) { value = static_cast<int>(GetUnsigned<uint32_t>()); return *this; }
CArchive& CArchive::operator>>(unsigned int& value) { value = GetUnsigned<uint32_t>(); return *this; }
#ifdef _WIN32
CArchive& CArchive::operator>>(long& value) { value = static_cast<int32_t>(GetUnsigned<uint32_t>()); return *this; }
CArchive& CArchive::operator>>(unsigned long& value) { value = GetUnsigned<uint32_t>(); return *this; }
#endif
CArchive& CArchive::operator>>(int64_t& value) { value = static_cast<int64_t>(GetUnsigned<uint64_t>()); return *this; }
CArchive& CArchive::operator>>(uint64_t& value) { value = GetUnsigned<uint64_t>(); return *this; }
CArchive& CArchive::operator>>(float& value) { value = std::bit_cast<float>(GetUnsigned<uint32_t>()); return *this; }
CArchive& CArchive::operator>>(double& value) { value = std::bit_cast<double>(GetUnsigned<uint64_t>()); return *this; }

// ---- counts ------------------------------------------------------------------

void CArchive::WriteCount(size_t count) {
    RequireStoring();
    if (count < 0xFFFF) {
        PutUnsigned(static_cast<uint16_t>(count));
        return;
    }
    if (count > 0xFFFFFFFFu) Fail(CArchiveException::generic, "count " + std::to_string(count) + " has no stored form");
    PutUnsigned<uint16_t>(0xFFFF);
    PutUnsigned(static_cast<uint32_t>(count));
}

size_t CArchive::ReadCount(size_t minBytesPerElement) {
    uint32_t count = GetUnsigned<uint16_t>();
    if (count == 0xFFFF) count = GetUnsigned<uint32_t>();
    return BoundedCount(count, minBytesPerElement);
}

size_t CArchive::BoundedCount(int64_t count, size_t minBytesPerElement) {
    RequireLoading();
    if (count < 0) Fail(CArchiveException::generic, "negative count " + std::to_string(count));
    // Every element occupies at least one byte; dividing instead of
    // multiplying keeps the test free of overflow.
    const size_t perElement = minBytesPerElement ? minBytesPerElement : 1;
    if (static_cast<uint64_t>(count) > GetRemaining() / perElement) {
        Fail(CArchiveException::endOfFile, "count " + std::to_string(count) + " of " + std::to_string(perElement) +
                                               "-byte elements exceeds the " + std::to_string(GetRemaining()) +
                                               " bytes that remain");
    }
    return static_cast<size_t>(count);
}

// ---- strings -----------------------------------------------------------------

void CArchive::WriteStringLength(size_t length) {
    PutUnsigned<uint8_t>(kLength8Escape);
    PutUnsigned<uint16_t>(kUnicodeMarker);
    if (length < kLength8Escape) {
        PutUnsigned(static_cast<uint8_t>(length));
    } else if (length < kUnicodeMarker) {
        PutUnsigned<uint8_t>(kLength8Escape);
        PutUnsigned(static_cast<uint16_t>(length));
    } else {
        if (length > 0xFFFFFFFFu) Fail(CArchiveException::generic, "string too long to store");
        PutUnsigned<uint8_t>(kLength8Escape);
        PutUnsigned<uint16_t>(kLength16Escape);
        PutUnsigned(static_cast<uint32_t>(length));
    }
}

size_t CArchive::ReadStringLength(bool& unicode) {
    unicode = false;
    for (;;) {
        const uint8_t first = GetUnsigned<uint8_t>();
        if (first != kLength8Escape) return first;
        const uint16_t second = GetUnsigned<uint16_t>();
        if (second == kUnicodeMarker) {
            // Writers put the marker once, in front of the length; a second
            // one is not a length and would let a file chain markers.
            if (unicode) Fail(CArchiveException::generic, "string marker repeated at offset " + std::to_string(m_position - 3));
            unicode = true;
            continue;
        }
        if (second != kLength16Escape) return second;
        return GetUnsigned<uint32_t>();
    }
}

CArchive& CArchive::operator<<(const CString& value) {
    const std::u16string units = fw::Utf8ToUtf16(value.str());
    WriteStringLength(units.size());
    RequireStoring();
    m_buffer.reserve(m_buffer.size() + 2 * units.size());
    for (char16_t unit : units) PutUnsigned(static_cast<uint16_t>(unit));
    return *this;
}

CArchive& CArchive::operator>>(CString& value) {
    bool unicode = false;
    const size_t stored = ReadStringLength(unicode);
    // Refused before the text is sized: a UTF-16 length of N needs 2N bytes.
    const size_t length = BoundedCount(static_cast<int64_t>(stored), unicode ? 2 : 1);
    if (unicode) {
        const uint8_t* bytes = Take(2 * length);
        std::u16string units(length, u'\0');
        for (size_t i = 0; i < length; ++i) units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        value = CString(fw::Utf16ToUtf8(units));
    } else {
        const uint8_t* bytes = Take(length);
        value = CString(fw::Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(bytes), length)));
    }
    return *this;
}

CArchive& CArchive::operator<<(const CStringArray& value) {
    WriteCount(value.size());
    for (const CString& text : value) *this << text;
    return *this;
}

CArchive& CArchive::operator>>(CStringArray& value) {
    // The shortest stored string (the older form, empty) is one byte.
    const size_t count = ReadCount(1);
    CStringArray texts;
    texts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        CString text;
        *this >> text;
        texts.push_back(std::move(text));
    }
    value.swap(texts);
    return *this;
}

// ---- object records --------------------------------------------------------

uint32_t CArchive::NextStoreNumber() {
    if (m_stored >= kMaxNumber) Fail(CArchiveException::generic, "too many objects for one archive");
    return ++m_stored;
}

void CArchive::WriteNumberTag(uint32_t number, bool isClass) {
    if (number < kWideTag) {
        PutUnsigned(static_cast<uint16_t>(isClass ? (kClassFlag | number) : number));
    } else {
        PutUnsigned<uint16_t>(kWideTag);
        PutUnsigned(isClass ? (kWideClassFlag | number) : number);
    }
}

void CArchive::WriteObject(const CObject* object) {
    RequireStoring();
    if (!object) {
        PutUnsigned<uint16_t>(kNullTag);
        return;
    }
    if (auto seen = m_storedObjects.find(object); seen != m_storedObjects.end()) {
        WriteNumberTag(seen->second, false);
        return;
    }
    const CRuntimeClass* cls = object->GetRuntimeClass();
    // Storing a class that no loader could create would make a file that
    // cannot be read back; refuse it while the caller can still react.
    if (!cls->IsSerializable() || CRuntimeClass::FromName(cls->m_lpszClassName) != cls) {
        Fail(CArchiveException::badClass, std::string("class ") + cls->m_lpszClassName + " cannot be stored as an object");
    }
    if (auto known = m_storedClasses.find(cls); known != m_storedClasses.end()) {
        WriteNumberTag(known->second, true);
    } else {
        const size_t nameLength = std::strlen(cls->m_lpszClassName);
        PutUnsigned<uint16_t>(kNewClassTag);
        PutUnsigned<uint16_t>(cls->m_wSchema);
        PutUnsigned(static_cast<uint16_t>(nameLength));
        Write(cls->m_lpszClassName, nameLength);
        m_storedClasses.emplace(cls, NextStoreNumber());
    }
    m_storedObjects.emplace(object, NextStoreNumber());
    try {
        // Serialize is one virtual for both directions; storing leaves the
        // object unchanged.
        const_cast<CObject*>(object)->Serialize(*this);
    } catch (...) {
        m_failed = true;
        throw;
    }
}

const CRuntimeClass* CArchive::ReadClassRecord() {
    const size_t recordOffset = m_position - 2;
    const WORD schema = GetUnsigned<uint16_t>();
    const size_t nameLength = GetUnsigned<uint16_t>();
    const uint8_t* name = Take(nameLength);
    const std::string className(reinterpret_cast<const char*>(name), nameLength);
    const CRuntimeClass* cls = CRuntimeClass::FromName(className.c_str());
    // A name with an embedded zero must not match the registered prefix.
    if (!cls || className.size() != std::strlen(cls->m_lpszClassName)) {
        Fail(CArchiveException::badClass, "unknown class in the class record at offset " + std::to_string(recordOffset));
    }
    if (schema != cls->m_wSchema) {
        Fail(CArchiveException::badSchema, "class " + className + " stored with schema " + std::to_string(schema) +
                                               ", registered with " + std::to_string(cls->m_wSchema));
    }
    m_loaded.push_back({cls, nullptr});
    return cls;
}

CObject* CArchive::ReadObjectRecord(const CRuntimeClass* expected, TypeCheck check, bool owned) {
    if (!expected) throw std::invalid_argument("ReadObject needs the expected class");
    RequireLoading();
    const size_t recordOffset = m_position;
    const WORD tag = GetUnsigned<uint16_t>();

    bool isClass = false;
    uint32_t number = 0;
    const CRuntimeClass* cls = nullptr;
    if (tag == kNewClassTag) {
        cls = ReadClassRecord();
    } else if (tag == kWideTag) {
        const uint32_t wide = GetUnsigned<uint32_t>();
        isClass = (wide & kWideClassFlag) != 0;
        number = wide & ~kWideClassFlag;
        if (number == 0) Fail(CArchiveException::badIndex, "wide record tag of number 0 at offset " + std::to_string(recordOffset));
    } else if (tag & kClassFlag) {
        isClass = true;
        number = tag & ~kClassFlag;
    } else if (tag == kNullTag) {
        return nullptr;
    } else {
        number = tag;
    }

    const std::string where = " at offset " + std::to_string(recordOffset);
    if (!cls) {
        if (number >= m_loaded.size()) {
            Fail(CArchiveException::badIndex, "reference to number " + std::to_string(number) + " not yet assigned" + where);
        }
        const LoadedEntry& entry = m_loaded[number];
        // Number 0 stands for the null object: no class or object has it.
        if (!entry.cls) Fail(CArchiveException::badIndex, "reference to number 0" + where);
        if (isClass != (entry.object == nullptr)) {
            Fail(CArchiveException::badIndex, std::string(isClass ? "class" : "object") + " reference to number " +
                                                  std::to_string(number) + ", which is not one" + where);
        }
        cls = entry.cls;
        if (!isClass) {
            if (owned) Fail(CArchiveException::badIndex, "shared reference where an owned object is expected" + where);
            if (!cls->IsDerivedFrom(expected) || (check && !check(entry.object))) {
                Fail(CArchiveException::badClass, std::string("reference to an object of class ") + cls->m_lpszClassName +
                                                      " where " + expected->m_lpszClassName + " is expected" + where);
            }
            return entry.object;
        }
    }

    // Everything about the class is checked before an object exists.
    if (!cls->IsDerivedFrom(expected)) {
        Fail(CArchiveException::badClass, std::string("object of class ") + cls->m_lpszClassName + " where " +
                                              expected->m_lpszClassName + " is expected" + where);
    }
    if (m_depth >= kMaxObjectDepth) {
        Fail(CArchiveException::generic, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + where);
    }
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object || object->GetRuntimeClass() != cls || (check && !check(object.get()))) {
        Fail(CArchiveException::badClass, std::string("class ") + cls->m_lpszClassName + " is not declared consistently");
    }
    if (m_loaded.size() > kMaxNumber) Fail(CArchiveException::generic, "too many objects for one archive");
    m_loaded.push_back({cls, object.get()});

    // The schema is that of this record while its Serialize runs, and the
    // enclosing record's again afterwards.
    struct Nesting {
        CArchive& ar;
        UINT outerSchema;
        Nesting(CArchive& archive, UINT schema) : ar(archive), outerSchema(archive.m_objectSchema) {
            ++ar.m_depth;
            ar.m_objectSchema = schema;
        }
        ~Nesting() {
            --ar.m_depth;
            ar.m_objectSchema = outerSchema;
        }
    } nesting(*this, cls->m_wSchema);
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object is deleted on the way out while the load map still
        // names it; spending the archive makes that entry unreachable.
        m_failed = true;
        throw;
    }
    return object.release();
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) { return ReadObjectRecord(expected, nullptr, false); }
