#pragma once
// The framework's archive: one object that either stores into or loads from
// an in-memory byte buffer, with the stored forms of numbers, strings, counts
// and object records. Files are read whole into a loading archive and a
// storing archive's bytes are written out whole, so nothing is streamed.
//
// Stored forms (all little-endian):
// - bool, char, BYTE: 1 byte (a bool reads back as true for any non-zero
//   byte); short, WORD: 2; int, unsigned int, LONG, DWORD, float: 4;
//   double, int64, uint64: 8. LONG and DWORD are 4 bytes on every build;
//   plain long is not (it is int64 on the native build), so stored fields
//   use LONG, DWORD or the fixed-width types.
// - CString: byte 0xFF, 16-bit 0xFFFE, then the length in UTF-16 code units
//   in the growing form (one byte below 0xFF; else 0xFF and 16 bits below
//   0xFFFE; else 0xFF, 0xFFFF and 32 bits), then the UTF-16LE code units.
//   Loading also takes the older form without the 0xFFFE marker, whose
//   length (same growing form) counts Windows-1252 bytes.
// - Counts (WriteCount/ReadCount): 16 bits below 0xFFFF, else 0xFFFF and 32.
// - CStringArray: a count, then each string.
// - Object records (WriteObject/ReadObject): 16-bit tag. 0 is a null pointer;
//   0xFFFF starts a new class (16-bit schema, 16-bit name length, ASCII name)
//   followed by the object's Serialize; 0x8000|n names class number n seen
//   before, followed by the object's Serialize; n below 0x7FFF is object
//   number n seen before. Numbers at 0x7FFF and above use tag 0x7FFF and 32
//   bits (0x80000000|n for a class). Classes and objects share one sequence
//   counted from 1: a new class takes a number, then its object the next.
// - An object list is a count and one object record per element
//   (ObjectList.h). An object owned in place (a member, not a pointer) is
//   stored by calling the member's Serialize directly: no class record.
//
// Loading treats every byte as untrusted. Each malformed item raises
// CArchiveException; nothing is read past the end; a count is refused when
// its elements could not fit in the bytes that remain, so no allocation is
// ever sized beyond what arrived; an object is created only when its class is
// registered, has the registered schema and derives from the class the caller
// expects. After an error raised by the archive (or one escaping an object
// record's Serialize) the archive is spent: every further read or write
// raises again, so a caller that catches and goes on cannot reach an object
// that was discarded, and a half-written archive cannot be saved.

#include "platform/archive/CArchiveException.h"
#include "platform/archive/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode { store, load };

    // Objects nested deeper than this (an object record read from inside
    // another's Serialize) are refused, so a crafted file cannot exhaust the
    // stack through a class that may contain itself.
    static constexpr int kMaxObjectDepth = 100;
    // GetObjectSchema outside the loading of an object record.
    static constexpr UINT kNoSchema = 0xFFFFFFFF;

    static CArchive ForStoring();
    static CArchive ForLoading(std::vector<uint8_t> bytes);
    // A loading archive over the whole content of a file (path in UTF-8).
    // Raises CArchiveException(fileError) when the file cannot be read.
    static CArchive FromFile(const CString& path);

    CArchive(CArchive&&) = default;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    CArchive& operator=(CArchive&&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // The bytes stored so far, or the bytes being loaded.
    const std::vector<uint8_t>& GetBytes() const { return m_buffer; }
    // Bytes not yet read (0 for a storing archive).
    size_t GetRemaining() const { return IsLoading() ? m_buffer.size() - m_position : 0; }

    // Writes the stored bytes to a file (path in UTF-8): first to a temporary
    // file beside it, then renamed over it, so a failed save leaves the old
    // file as it was. Raises CArchiveException: readOnly for a loading
    // archive, generic for an archive spent by an error, fileError when the
    // file cannot be written or replaced.
    void SaveToFile(const CString& path) const;

    // Raw bytes. Read raises endOfFile when fewer than size bytes remain.
    void Write(const void* data, size_t size);
    void Read(void* data, size_t size);

    CArchive& operator<<(bool value);
    CArchive& operator<<(char value);
    CArchive& operator<<(signed char value);
    CArchive& operator<<(BYTE value);
    CArchive& operator<<(short value);
    CArchive& operator<<(WORD value);
    CArchive& operator<<(int value);
    CArchive& operator<<(unsigned int value);
#ifdef _WIN32
    // LONG and DWORD are long types on Windows (4 bytes there); elsewhere
    // they are the 32-bit int types above.
    CArchive& operator<<(long value);
    CArchive& operator<<(unsigned long value);
#endif
    CArchive& operator<<(int64_t value);
    CArchive& operator<<(uint64_t value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(const CString& value);
    // A text literal is a string, not a pointer that would decay to bool.
    CArchive& operator<<(const char* value) { return *this << CString(value); }
    CArchive& operator<<(const CStringArray& value);
    CArchive& operator<<(const CObject* object) { WriteObject(object); return *this; }
    CArchive& operator<<(std::nullptr_t) { WriteObject(nullptr); return *this; }

    CArchive& operator>>(bool& value);
    CArchive& operator>>(char& value);
    CArchive& operator>>(signed char& value);
    CArchive& operator>>(BYTE& value);
    CArchive& operator>>(short& value);
    CArchive& operator>>(WORD& value);
    CArchive& operator>>(int& value);
    CArchive& operator>>(unsigned int& value);
#ifdef _WIN32
    CArchive& operator>>(long& value);
    CArchive& operator>>(unsigned long& value);
#endif
    CArchive& operator>>(int64_t& value);
    CArchive& operator>>(uint64_t& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& value);
    // The array is replaced only when the whole list was read.
    CArchive& operator>>(CStringArray& value);

    // Element counts. ReadCount refuses (endOfFile) a count whose elements,
    // at minBytesPerElement each (at least 1), exceed the bytes that remain;
    // BoundedCount applies the same test to a count stored in another form
    // (an int field, a product of dimensions) and refuses negative counts.
    void WriteCount(size_t count);
    size_t ReadCount(size_t minBytesPerElement);
    size_t BoundedCount(int64_t count, size_t minBytesPerElement);

    // Object records. WriteObject stores a class record on a class's first
    // use and a back reference for an object already stored; the objects must
    // stay alive while the archive stores (they are known by address). The
    // class must be serialisable (FW_IMPLEMENT_SERIAL), else badClass.
    void WriteObject(const CObject* object);
    // Reads one record whose class must derive from expected (non-null; pass
    // FW_RUNTIME_CLASS(CObject) to accept any serialisable class). Returns
    // nullptr for a null record, a new object for a new record (the caller
    // owns it), or the same pointer as before for a back reference (owned by
    // whoever received it first). Prefer ReadOwned where an object is owned.
    CObject* ReadObject(const CRuntimeClass* expected);
    // The typed forms. ReadAs<T> also checks the object's C++ type, so a
    // mistaken base in a class's macros cannot lead to a bad cast.
    // ReadOwned<T> refuses a back reference (badIndex): two owners of one
    // object would delete it twice.
    template <class T> requires std::derived_from<T, CObject>
    T* ReadAs() {
        return static_cast<T*>(ReadObjectRecord(T::GetThisClass(), &IsA<T>, false));
    }
    template <class T> requires std::derived_from<T, CObject>
    std::unique_ptr<T> ReadOwned() {
        return std::unique_ptr<T>(static_cast<T*>(ReadObjectRecord(T::GetThisClass(), &IsA<T>, true)));
    }

    // While an object record's Serialize runs on loading: the schema its
    // class record carried (always the registered one); kNoSchema otherwise.
    UINT GetObjectSchema() const { return m_objectSchema; }

    // Raises CArchiveException and spends the archive. For Serialize code
    // that finds a stored value it cannot accept (a wrong block length, an
    // impossible dimension), so that its error behaves as the archive's own.
    [[noreturn]] void Fail(CArchiveException::Cause cause, const std::string& detail);

private:
    using TypeCheck = bool (*)(const CObject*);
    template <class T>
    static bool IsA(const CObject* object) { return dynamic_cast<const T*>(object) != nullptr; }

    struct LoadedEntry {
        const CRuntimeClass* cls;  // null only for number 0 (the null record)
        CObject* object;           // null for a class entry
    };

    CArchive(Mode mode, std::vector<uint8_t> bytes);

    void RequireStoring();
    void RequireLoading();
    const uint8_t* Take(size_t size);

    template <class U> void PutUnsigned(U value);
    template <class U> U GetUnsigned();

    void WriteStringLength(size_t length);
    size_t ReadStringLength(bool& unicode);
    uint32_t NextStoreNumber();
    void WriteNumberTag(uint32_t number, bool isClass);
    const CRuntimeClass* ReadClassRecord();
    CObject* ReadObjectRecord(const CRuntimeClass* expected, TypeCheck check, bool owned);

    Mode m_mode;
    std::vector<uint8_t> m_buffer;
    size_t m_position = 0;
    bool m_failed = false;

    // Storing: numbers given to classes and objects, the last one in m_stored.
    std::unordered_map<const CRuntimeClass*, uint32_t> m_storedClasses;
    std::unordered_map<const CObject*, uint32_t> m_storedObjects;
    uint32_t m_stored = 0;

    // Loading: entry n is what number n stands for; entry 0 is the null record.
    std::vector<LoadedEntry> m_loaded;
    UINT m_objectSchema = kNoSchema;
    int m_depth = 0;
};

// Typed record operators. `ar >> p` with a raw pointer may yield a shared
// reference; `ar >> owned` with a unique_ptr refuses one.
template <class T> requires std::derived_from<T, CObject>
CArchive& operator>>(CArchive& ar, T*& object) {
    object = ar.ReadAs<T>();
    return ar;
}

template <class T> requires std::derived_from<T, CObject>
CArchive& operator<<(CArchive& ar, const std::unique_ptr<T>& object) {
    ar.WriteObject(object.get());
    return ar;
}

template <class T> requires std::derived_from<T, CObject>
CArchive& operator>>(CArchive& ar, std::unique_ptr<T>& object) {
    object = ar.ReadOwned<T>();
    return ar;
}
