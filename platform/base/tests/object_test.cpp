/*
 * Tests the run-time class system of CObject: identity and inheritance checks, creation by class
 * or by name, and serialization through an archive. Three small classes use the DYNAMIC, DYNCREATE
 * and SERIAL macro pairs, so the tests can compare what each level provides. The macros supply the
 * class records that RUNTIME_CLASS and the name lookup return.
 */
#include "platform/object.h"
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Has run-time identity but no creation support, so CreateObject on its class record returns null.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // The non-zero default shows that dynamic creation ran the constructor.
    int m_radius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CLabel : public CObject {
    DECLARE_SERIAL(CLabel)
public:
    CString m_text;
    // One method serves both directions, so the store and load branches must handle the same
    // fields in the same order.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }

protected:
    // Protected, so the tests cannot build a label directly and go through the class record
    // instead.
    CLabel() = default;
};
// The last argument is the schema number, which a test reads back as m_wSchema.
IMPLEMENT_SERIAL(CLabel, CObject, 2)

}  // namespace

TEST(CObjectTest, IsKindOfFollowsTheClassChain) {
    CCircle circle;
    // Viewed through the base type, so the answers must come from the object's dynamic class.
    const CObject& obj = circle;
    struct Case {
        CRuntimeClass* cls;
        bool expected;
    };
    const Case cases[] = {{RUNTIME_CLASS(CCircle), true},
                          {RUNTIME_CLASS(CShape), true},
                          {RUNTIME_CLASS(CObject), true},
                          {RUNTIME_CLASS(CLabel), false},
                          {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(obj.IsKindOf(c.cls) != 0, c.expected)
            << (c.cls ? c.cls->m_lpszClassName : "null");
    EXPECT_STREQ(obj.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(obj.GetRuntimeClass()->GetBaseClass(), RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->GetBaseClass(), nullptr);
    // Derivation runs one way: a circle is a shape, but a shape is not a circle.
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
}

TEST(CObjectTest, CreatesByClassAndByName) {
    // The caller owns the created object, hence the unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->m_radius, 7);

    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CLabel"));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CLabel)));
    EXPECT_TRUE(byName->IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CLabel)->m_wSchema, 2u);

    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // not creatable
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    // Lookup by name also finds classes that cannot be created.
    EXPECT_EQ(CRuntimeClass::FromName("CShape"), RUNTIME_CLASS(CShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
}

TEST(CObjectTest, SerializeRoundTripsThroughAnArchive) {
    std::unique_ptr<CObject> a(CRuntimeClass::CreateObject("CLabel"));
    static_cast<CLabel*>(a.get())->m_text = "hello";
    tarvex::MemoryStream stream;
    {
        // The inner scope destroys the storing archive before another one loads from the same
        // stream.
        CArchive ar(&stream, CArchive::store);
        a->Serialize(ar);
    }
    std::unique_ptr<CObject> b(CRuntimeClass::CreateObject("CLabel"));
    CArchive in(&stream, CArchive::load);
    b->Serialize(in);
    EXPECT_STREQ(static_cast<CLabel*>(b.get())->m_text, "hello");
}
