#pragma once
// Owned object lists in the archive's object-list form: the element count,
// then one object record per element (a class record on the class's first
// use in the archive, a class reference afterwards, then the element's own
// Serialize). A point array holding std::vector<std::unique_ptr<ArmPoint>>
// stores itself with
//
//     void ArmPointArray::Serialize(CArchive& ar) {
//         ...
//         fw::SerializeObjectList(ar, m_points);
//     }
//
// Objects owned in place (members, not pointers) are not records: the owner
// calls the member's Serialize directly, and no class record is written.

#include "platform/archive/CArchive.h"

#include <memory>
#include <vector>

namespace fw {

// Every element must be present: a list with a null element has no form that
// reads back as an owned list, so storing it raises CArchiveException.
template <class T> requires std::derived_from<T, CObject>
void WriteObjectList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list) {
    for (const std::unique_ptr<T>& element : list) {
        if (!element) ar.Fail(CArchiveException::generic, "null element in an owned object list");
    }
    ar.WriteCount(list.size());
    for (const std::unique_ptr<T>& element : list) ar.WriteObject(element.get());
}

// Replaces list with the elements read, only when the whole list was read;
// on an error the list keeps its old elements and nothing read is leaked.
// Each element must be a new object of class T or one derived from it: null
// records and back references are refused, as the list owns its elements.
template <class T> requires std::derived_from<T, CObject>
void ReadObjectList(CArchive& ar, std::vector<std::unique_ptr<T>>& list) {
    // The smallest record is its 2-byte tag.
    const size_t count = ar.ReadCount(2);
    std::vector<std::unique_ptr<T>> elements;
    elements.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<T> element = ar.template ReadOwned<T>();
        if (!element) ar.Fail(CArchiveException::badIndex, "null element in an owned object list");
        elements.push_back(std::move(element));
    }
    list.swap(elements);
}

template <class T> requires std::derived_from<T, CObject>
void SerializeObjectList(CArchive& ar, std::vector<std::unique_ptr<T>>& list) {
    if (ar.IsStoring()) WriteObjectList(ar, list);
    else ReadObjectList(ar, list);
}

}  // namespace fw
