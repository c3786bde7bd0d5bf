#pragma once
// One description of a message's fields serves every use of it: a packet
// class or session message lists its fields once, in wire order, in
// VisitFields, and a visitor does the work (write the payload, read it back,
// print it as JSON, fill it from JSON). Adding a class therefore never means
// writing an encoder, a decoder and a printer that could disagree.
//
// Names are the JSON names of the fields (camelCase); they do not travel on
// the wire, where fields follow each other in VisitFields order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/kova/math/GenVec.h"
#include "platform/kova/math/Transform.h"
#include "platform/kova/math/Vector.h"

class KovaPacket;

namespace kova::protocol {

using PacketList = std::vector<std::unique_ptr<KovaPacket>>;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // True when the visitor fills the fields (reading), false when it only
    // looks at them (writing, printing).
    virtual bool IsLoading() const = 0;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, uint8_t& value) = 0;
    virtual void Field(const char* name, uint16_t& value) = 0;
    virtual void Field(const char* name, int32_t& value) = 0;
    virtual void Field(const char* name, uint32_t& value) = 0;
    virtual void Field(const char* name, int64_t& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, CString& value) = 0;
    virtual void Field(const char* name, Vector& value) = 0;
    virtual void Field(const char* name, Transform& value) = 0;
    virtual void Field(const char* name, GenVec& value) = 0;
    virtual void Field(const char* name, CStringArray& value) = 0;
    virtual void Field(const char* name, std::vector<Vector>& value) = 0;

    // A list of records of one type (VisitList below). On loading, BeginList
    // replaces `count` with the stored count, already checked against what
    // the source holds.
    virtual void BeginList(const char* name, size_t& count) = 0;
    virtual void BeginItem(size_t index) = 0;
    virtual void EndItem() = 0;
    virtual void EndList() = 0;

    // A list of packets of any registered class derived from `base`, each
    // with its class name (a geometry list holds planes and spheres alike).
    virtual void Objects(const char* name, PacketList& list, const class CRuntimeClass* base) = 0;
};

// A record type listed in VisitList has `void VisitFields(FieldVisitor&)` and
// is default-constructible. On loading, elements are added one at a time as
// they are read, so the list never grows beyond what the source held.
template <class T>
void VisitList(FieldVisitor& v, const char* name, std::vector<T>& list) {
    size_t count = list.size();
    v.BeginList(name, count);
    if (v.IsLoading()) {
        list.clear();
        for (size_t i = 0; i < count; ++i) {
            list.emplace_back();
            v.BeginItem(i);
            list.back().VisitFields(v);
            v.EndItem();
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            v.BeginItem(i);
            list[i].VisitFields(v);
            v.EndItem();
        }
    }
    v.EndList();
}

}  // namespace kova::protocol
