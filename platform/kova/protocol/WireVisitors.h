#pragma once
// The visitors that put fields on the wire and take them off again, in the
// forms of docs/host-protocol.md: Vector 3 f64; Transform 9 f64 of the
// rotation row by row, then 3 f64 of the translation; GenVec and lists a u32
// count and the elements; strings u32 byte count and UTF-8.

#include "platform/kova/protocol/FieldVisitor.h"
#include "platform/kova/protocol/Wire.h"

namespace kova::protocol {

class WireWriteVisitor : public FieldVisitor {
public:
    explicit WireWriteVisitor(PayloadWriter& out) : out_(out) {}
    bool IsLoading() const override { return false; }
    void Field(const char*, bool& v) override { out_.Bool(v); }
    void Field(const char*, uint8_t& v) override { out_.U8(v); }
    void Field(const char*, uint16_t& v) override { out_.U16(v); }
    void Field(const char*, int32_t& v) override { out_.I32(v); }
    void Field(const char*, uint32_t& v) override { out_.U32(v); }
    void Field(const char*, int64_t& v) override { out_.I64(v); }
    void Field(const char*, double& v) override { out_.F64(v); }
    void Field(const char*, CString& v) override { out_.String(v); }
    void Field(const char*, Vector& v) override;
    void Field(const char*, Transform& v) override;
    void Field(const char*, GenVec& v) override;
    void Field(const char*, CStringArray& v) override;
    void Field(const char*, std::vector<Vector>& v) override;
    void BeginList(const char*, size_t& count) override;
    void BeginItem(size_t) override {}
    void EndItem() override {}
    void EndList() override {}
    void Objects(const char*, PacketList& list, const CRuntimeClass* base) override;

private:
    PayloadWriter& out_;
};

class WireReadVisitor : public FieldVisitor {
public:
    WireReadVisitor(PayloadReader& in, int nesting) : in_(in), nesting_(nesting) {}
    bool IsLoading() const override { return true; }
    void Field(const char*, bool& v) override { v = in_.Bool(); }
    void Field(const char*, uint8_t& v) override { v = in_.U8(); }
    void Field(const char*, uint16_t& v) override { v = in_.U16(); }
    void Field(const char*, int32_t& v) override { v = in_.I32(); }
    void Field(const char*, uint32_t& v) override { v = in_.U32(); }
    void Field(const char*, int64_t& v) override { v = in_.I64(); }
    void Field(const char*, double& v) override { v = in_.F64(); }
    void Field(const char*, CString& v) override { v = in_.String(); }
    void Field(const char*, Vector& v) override;
    void Field(const char*, Transform& v) override;
    void Field(const char*, GenVec& v) override;
    void Field(const char*, CStringArray& v) override;
    void Field(const char*, std::vector<Vector>& v) override;
    void BeginList(const char*, size_t& count) override;
    void BeginItem(size_t) override { itemStart_ = in_.Position(); }
    void EndItem() override;
    void EndList() override {}
    void Objects(const char*, PacketList& list, const CRuntimeClass* base) override;

private:
    PayloadReader& in_;
    int nesting_;
    size_t itemStart_ = 0;
};

// A class name inside a packet that is no packet class of ours. The
// outermost decoder turns it into "unknown class": the whole packet is
// skipped rather than delivered with part of a list missing.
class UnknownClassError : public DecodeError {
public:
    explicit UnknownClassError(const CString& name)
        : DecodeError("unknown packet class \"" + name.str() + "\""), className(name) {}
    CString className;
};

}  // namespace kova::protocol
