/*
 * Implements the ring with two indexes that stay between 0 and size_ - 1 and wrap by modulo. Write
 * moves write_, Read moves read_, and the fill level is worked out from their distance, so there
 * is no separate count to keep in step. Read and Peek share CopyOut, which leaves read_ alone.
 */
#include "devices/kreon/CCircBuf.h"

#include <cstring>

bool CCircBuf::Allocate(int size) {
    if (storage_ || size < 2) return false;
    storage_.reset(new uint8_t[static_cast<size_t>(size)]);
    size_ = size;
    write_ = 0;
    read_ = 0;
    return true;
}

void CCircBuf::Deallocate() {
    storage_.reset();
    size_ = 0;
    write_ = 0;
    read_ = 0;
}

int CCircBuf::GetUsed() const {
    if (!storage_) return 0;
    // After a wrap write_ lies below read_: with size 8, write_ 2 and read_ 5, this gives 2 - 5 +
    // 8 = 5.
    return write_ >= read_ ? write_ - read_ : write_ - read_ + size_;
}

int CCircBuf::GetFree() const { return storage_ ? size_ - GetUsed() : 0; }

bool CCircBuf::Write(const void* bytes, int n) {
    if (!storage_ || n < 0) return false;
    if (n == 0) return true;
    // Taking the last free byte would bring write_ round to read_, and a full buffer would look
    // empty.
    if (!bytes || GetFree() < n + 1) return false;
    const auto* from = static_cast<const uint8_t*>(bytes);
    // The part that fits before the end of the storage; the rest, possibly 0 bytes, goes to its
    // start.
    const int first = n < size_ - write_ ? n : size_ - write_;
    std::memcpy(storage_.get() + write_, from, static_cast<size_t>(first));
    std::memcpy(storage_.get(), from + first, static_cast<size_t>(n - first));
    write_ = (write_ + n) % size_;
    return true;
}

bool CCircBuf::WriteString(const char* text) {
    if (!text) return false;
    return Write(text, static_cast<int>(std::strlen(text)));
}

bool CCircBuf::CopyOut(void* destination, int n) const {
    if (!storage_ || n < 0) return false;
    if (n == 0) return true;
    if (!destination || GetUsed() < n) return false;
    auto* to = static_cast<uint8_t*>(destination);
    const int first = n < size_ - read_ ? n : size_ - read_;
    std::memcpy(to, storage_.get() + read_, static_cast<size_t>(first));
    std::memcpy(to + first, storage_.get(), static_cast<size_t>(n - first));
    return true;
}

bool CCircBuf::Peek(void* destination, int n) const { return CopyOut(destination, n); }

bool CCircBuf::Read(void* destination, int n) {
    if (!CopyOut(destination, n)) return false;
    read_ = (read_ + n) % size_;
    return true;
}

uint8_t CCircBuf::ReadByte() {
    uint8_t byte = 0;
    return Read(&byte, 1) ? byte : 0;
}

bool CCircBuf::ReadString(char* destination, int n) {
    if (!Read(destination, n)) return false;
    destination[n] = '\0';
    return true;
}
