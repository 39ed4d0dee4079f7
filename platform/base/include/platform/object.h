// CObject and run-time class information: each class declared with DECLARE_DYNAMIC (or
// DECLARE_DYNCREATE / DECLARE_SERIAL) has one CRuntimeClass record naming it and its base, so
// IsKindOf can test ancestry and, for the creatable forms, CreateObject can make an instance by
// class record or by name.
#pragma once

#include "platform/win_types.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                         // 0xFFFF unless declared serial
    CObject* (*m_pfnCreateObject)();        // null unless creatable
    CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

    CRuntimeClass* GetBaseClass() const {
        return m_pfnGetBaseClass ? m_pfnGetBaseClass() : nullptr;
    }
    // A new instance, or null when the class is not creatable (or construction threw).
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;

    // Class records by name, for classes whose IMPLEMENT_ macro has run (static initialisation
    // of the module that holds it). Null when unknown.
    static CRuntimeClass* FromName(LPCSTR className);
    static CObject* CreateObject(LPCSTR className);
};

namespace tarvex {
// Registers a class record for FromName while its module is loaded; used by the IMPLEMENT_
// macros.
class RuntimeClassRegistration {
public:
    explicit RuntimeClassRegistration(CRuntimeClass* cls);
    ~RuntimeClassRegistration();
    RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
    RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

private:
    CRuntimeClass* m_class;
};
}  // namespace tarvex

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    BOOL IsSerializable() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    static CRuntimeClass* GetThisClass();   \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TARVEX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                \
    CRuntimeClass class_name::class##class_name = {#class_name,                                   \
                                                   static_cast<int>(sizeof(class_name)), schema,  \
                                                   create, &base_class_name::GetThisClass};       \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }          \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; } \
    static const tarvex::RuntimeClassRegistration tarvex_registration_##class_name(               \
        &class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    TARVEX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)           \
    CObject* class_name::CreateObject() { return new class_name; } \
    TARVEX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)      \
    CObject* class_name::CreateObject() { return new class_name; } \
    TARVEX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, &class_name::CreateObject)
