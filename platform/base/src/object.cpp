/*
 * Keeps a process-wide list of class descriptors so that objects can be created by class name and
 * tested for kinship at run time. A RuntimeClassRegistration adds its descriptor when constructed
 * and takes it out when destroyed, under the registry's mutex. FromName searches that list, and
 * creation by name builds on it. IsKindOf starts from the object's own descriptor and follows the
 * base chain.
 */
#include "platform/object.h"

#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::mutex lock;
    // Holds plain pointers in registration order and owns none of them, so a descriptor must
    // outlive its registration.
    std::vector<CRuntimeClass*> classes;
};

// Built on first use, so registrations from any module's static initialisation find it.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

tarvex::RuntimeClassRegistration::RuntimeClassRegistration(CRuntimeClass* cls) : m_class(cls) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.classes.push_back(cls);
}

tarvex::RuntimeClassRegistration::~RuntimeClassRegistration() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (auto it = r.classes.rbegin(); it != r.classes.rend(); ++it) {
        if (*it == m_class) {
            // A reverse iterator's base() points one element further on, so it is advanced first
            // to erase the matching entry. The loop must stop here because erase invalidates its
            // iterators.
            r.classes.erase(std::next(it).base());
            break;
        }
    }
}

CObject* CRuntimeClass::CreateObject() const {
    if (!m_pfnCreateObject) return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (...) {
        // An exception from the factory becomes null, so callers have a single failure to test
        // for.
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    if (!base) return FALSE;
    // Starts at the class itself, so a class counts as derived from itself. Descriptors are
    // compared by address, not by name.
    for (const CRuntimeClass* c = this; c; c = c->GetBaseClass()) {
        if (c == base) return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) {
    if (!className) return nullptr;
    // Checked before the list, so a registered class of the same name cannot replace CObject.
    if (std::strcmp(className, CObject::classCObject.m_lpszClassName) == 0)
        return &CObject::classCObject;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    // The latest registration wins, so a module loaded later can replace a class.
    for (auto it = r.classes.rbegin(); it != r.classes.rend(); ++it) {
        if (std::strcmp((*it)->m_lpszClassName, className) == 0) return *it;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
    // The lock is released when FromName returns, so a constructor may use the registry without
    // deadlocking.
    CRuntimeClass* cls = FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}

// The schema value 0xFFFF is what IsSerializable reads as not serializable.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr, nullptr};

CRuntimeClass* CObject::GetThisClass() { return &classCObject; }
CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
