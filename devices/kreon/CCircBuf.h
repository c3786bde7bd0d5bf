#pragma once
// A byte ring buffer. One byte of the storage is always left free, so a
// buffer of size n holds at most n - 1 bytes and "read index == write index"
// always means empty. Writes and reads move all their bytes or none. Every
// operation fails (false or 0) while no storage is allocated.

#include <cstdint>
#include <memory>

class CCircBuf {
public:
    CCircBuf() = default;
    explicit CCircBuf(int size) { Allocate(size); }
    virtual ~CCircBuf() { Deallocate(); }
    CCircBuf(const CCircBuf&) = delete;
    CCircBuf& operator=(const CCircBuf&) = delete;

    // Fails when storage exists already, or for a size below 2 (no room for
    // even one byte beside the free one).
    bool Allocate(int size);
    void Deallocate();
    bool IsAllocated() const { return storage_ != nullptr; }

    // n 0: true; n < 0: false; fails, changing nothing, when fewer than
    // n + 1 bytes are free.
    bool Write(const void* bytes, int n);
    bool WriteByte(uint8_t byte) { return Write(&byte, 1); }
    // The text without its terminating zero.
    bool WriteString(const char* text);

    // n 0: true; n < 0, an empty buffer or fewer than n bytes stored: false,
    // changing nothing.
    bool Read(void* destination, int n);
    // As Read, without taking the bytes out.
    bool Peek(void* destination, int n) const;
    // One byte; 0 when none is stored.
    uint8_t ReadByte();
    // Read, then a terminating zero at destination[n]: the destination holds
    // n + 1 bytes.
    bool ReadString(char* destination, int n);

    int GetUsed() const;
    int GetFree() const;
    int GetSize() const { return size_; }
    int GetReadPos() const { return read_; }
    int GetWritePos() const { return write_; }

private:
    bool CopyOut(void* destination, int n) const;

    int size_ = 0;
    int write_ = 0;
    int read_ = 0;
    std::unique_ptr<uint8_t[]> storage_;
};
