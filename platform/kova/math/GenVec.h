#pragma once
// A column vector of doubles whose length is chosen at run time: the joint
// angles of an arm (degrees, one per joint). What other code calls "a 7 x 1
// vector" is GenVec(7).
//
// Sizes and indices are ints, as the callers count joints; a negative size
// or an index outside 0..GetSize()-1 raises kova::InvalidArgument.
//
// Archive form: the element count in the archive's count form (16 bits below
// 0xFFFF, else 0xFFFF and 32 bits), then each element as a little-endian
// double. Reading refuses a count whose elements are not all present, so a
// damaged file cannot size the vector beyond what it holds.

#include "platform/base/CString.h"

#include <vector>

class CArchive;

class GenVec {
public:
    GenVec() = default;
    // size elements, all 0.
    explicit GenVec(int size);

    int GetSize() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }
    // Keeps the leading elements that still fit; new ones are 0.
    void SetSize(int size);

    double& operator[](int index);
    double operator[](int index) const;
    double GetAt(int index) const { return (*this)[index]; }
    void SetAt(int index, double value) { (*this)[index] = value; }

    // Copies as many leading elements as both vectors hold and keeps this
    // vector's size; elements beyond other's size are left as they are. A
    // probe reading sized for the arm's joints takes what a caller hands it
    // without changing its own length.
    void AssignFrom(const GenVec& other);

    void Serialize(CArchive& ar);

    // "[a, b, c]" with nine significant digits, for logs; Debug writes it to
    // the library's debug output, after label when one is given.
    CString ToString() const;
    void Debug(const char* label = nullptr) const;

private:
    std::vector<double> m_values;
};
