#pragma once
// The framework's object base. An object that can be stored in an archive as
// an object record (class record, then its own fields) derives from CObject
// and declares itself with the macros below:
//
//     class ArmPoint : public Vector {
//         FW_DECLARE_SERIAL(ArmPoint)
//     public:
//         void Serialize(CArchive& ar) override;
//     };
//     FW_IMPLEMENT_SERIAL(ArmPoint, Vector, 0)      // in ArmPoint.cpp
//
// FW_DECLARE_DYNAMIC / FW_IMPLEMENT_DYNAMIC give a class its run-time class
// (for IsKindOf and as a link in the base chain, e.g. an abstract base) without
// making it creatable from an archive. A class that declares neither reports
// the run-time class of its nearest declared base. The declaration macros
// leave the class body in public access.

#include "platform/archive/CRuntimeClass.h"

class CArchive;

class CObject {
public:
    virtual ~CObject() = default;

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    // Writes or reads this object's own fields. The base has none.
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

protected:
    // Copying is left to the derived classes, which copy their own members;
    // the base holds no state.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define FW_RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define FW_DECLARE_DYNAMIC(class_name)                            \
public:                                                           \
    static const CRuntimeClass* GetThisClass();                   \
    const CRuntimeClass* GetRuntimeClass() const override;

#define FW_DECLARE_SERIAL(class_name)                             \
    FW_DECLARE_DYNAMIC(class_name)                                \
    static CObject* CreateObject();

// The class information lives in a function-local static so that it is built
// on first use, whatever the order of static initialisation across files.
#define FW_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, factory)                 \
    const CRuntimeClass* class_name::GetThisClass() {                                      \
        static const CRuntimeClass info(#class_name, schema, factory, base_name::GetThisClass()); \
        return &info;                                                                      \
    }                                                                                      \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return GetThisClass(); }

#define FW_IMPLEMENT_DYNAMIC(class_name, base_name) \
    FW_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

// Registration runs with the static initialisation of the file that holds
// this macro, which is always linked in because the class's virtual table
// refers to the functions defined here.
#define FW_IMPLEMENT_SERIAL(class_name, base_name, schema)                                   \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    FW_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, &class_name::CreateObject)    \
    [[maybe_unused]] static const bool fw_registered_##class_name =                        \
        CRuntimeClass::Register(class_name::GetThisClass());
