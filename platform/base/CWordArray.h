#pragma once
// A growing array of 16-bit words (indices of a short list, codes).

#include <vector>

#include "platform/base/Types.h"

class CWordArray : public std::vector<WORD> {
public:
    using std::vector<WORD>::vector;
    int GetSize() const { return static_cast<int>(size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return empty(); }
    int Add(WORD value) { push_back(value); return GetSize() - 1; }
    WORD GetAt(int i) const { return at(static_cast<size_t>(i)); }
    void SetAt(int i, WORD value) { at(static_cast<size_t>(i)) = value; }
    void RemoveAll() { clear(); }
};
