#pragma once
// Run-time class information of the framework's objects: the name and schema
// a class is stored under, how to create one when an archive names it, and
// its base, so that a loader can check that what a file asks for is what the
// caller expects before anything is created.
//
// Classes get their information through the macros in CObject.h; a class
// declared with FW_DECLARE_SERIAL / FW_IMPLEMENT_SERIAL is also entered in a
// registry by name, which is the only way an archive can create an object.

#include "platform/base/Types.h"

class CObject;

class CRuntimeClass {
public:
    using Factory = CObject* (*)();

    CRuntimeClass(const char* name, WORD schema, Factory factory, const CRuntimeClass* base)
        : m_lpszClassName(name), m_wSchema(schema), m_pfnCreateObject(factory), m_pBaseClass(base) {}
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    // A new object of this class, or nullptr when the class cannot be created
    // (it has no factory: CObject itself and classes that are only dynamic).
    CObject* CreateObject() const;
    // True for this class itself and for every class it derives from.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_pfnCreateObject != nullptr; }

    // The registered serialisable class of this name, or nullptr. Names are
    // compared exactly, as they are stored.
    static const CRuntimeClass* FromName(const char* name);

    // Enters a serialisable class in the registry; the macros call it during
    // static initialisation. Two different classes under one name, or a name
    // that cannot be stored (empty, not ASCII, 0xFFFF bytes or more), is a
    // programming error that would make files ambiguous or unreadable, so it
    // stops the program at start-up rather than surfacing as a bad load.
    static bool Register(const CRuntimeClass* cls);

    const char* const m_lpszClassName;
    const WORD m_wSchema;
    const Factory m_pfnCreateObject;
    const CRuntimeClass* const m_pBaseClass;
};
