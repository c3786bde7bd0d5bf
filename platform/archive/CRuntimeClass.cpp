#include "platform/archive/CRuntimeClass.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, const CRuntimeClass*> byName;
};

// Created on first use so that registrations from any translation unit's
// static initialisation find it constructed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

[[noreturn]] void RegistrationFault(const char* name, const char* problem) {
    std::fprintf(stderr, "fatal: serialisable class \"%s\": %s\n", name ? name : "(null)", problem);
    std::abort();
}

bool IsStorableName(const char* name) {
    if (!name || !*name) return false;
    size_t length = 0;
    for (const char* p = name; *p; ++p, ++length) {
        if (static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) > 0x7E) return false;
    }
    return length < 0xFFFF;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass) {
        if (cls == base) return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name) {
    if (!name) return nullptr;
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

bool CRuntimeClass::Register(const CRuntimeClass* cls) {
    if (!cls || !cls->IsSerializable()) RegistrationFault(cls ? cls->m_lpszClassName : nullptr, "registered without a factory");
    if (!IsStorableName(cls->m_lpszClassName)) RegistrationFault(cls->m_lpszClassName, "name cannot be stored");
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto [it, inserted] = registry.byName.emplace(cls->m_lpszClassName, cls);
    if (!inserted && it->second != cls) RegistrationFault(cls->m_lpszClassName, "name registered twice");
    return true;
}
