// Automation values, the caller's dispatch driver over a small object tree, and hosted
// controls made by class id through the factory table, OLE fonts and objects by ProgID.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_factory.h"
#include "platform/dispatch.h"
#include "platform/ole_font.h"
#include "platform/wnd.h"

namespace {

TEST(OleVariantTest, ConversionsAcceptOnlyWhatTheValueHolds) {
    struct Case {
        const char* name;
        COleVariant value;
        VARTYPE vt;
        bool isBool, isLong, isDouble, isText;
        double asDouble;
    };
    const Case cases[] = {
        {"empty", COleVariant(), VT_EMPTY, false, false, false, false, 0},
        {"true", COleVariant::Bool(true), VT_BOOL, true, true, true, false, -1},
        {"int", COleVariant(42), VT_I4, true, true, true, false, 42},
        {"whole double", COleVariant(7.0), VT_R8, false, true, true, false, 7},
        {"fraction", COleVariant(2.5), VT_R8, false, false, true, false, 2.5},
        {"huge", COleVariant(1e12), VT_R8, false, false, true, false, 1e12},
        {"text", COleVariant("12"), VT_BSTR, false, false, false, true, 0},
        {"omitted", COleVariant::Omitted(), VT_ERROR, false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.vt(), c.vt);
        bool b = false;
        LONG l = 0;
        double d = 0;
        std::string t;
        EXPECT_EQ(c.value.ToBool(&b), c.isBool);
        EXPECT_EQ(c.value.ToLong(&l), c.isLong);
        EXPECT_EQ(c.value.ToDouble(&d), c.isDouble);
        EXPECT_EQ(c.value.ToText(&t), c.isText);
        if (c.isDouble) {
            EXPECT_EQ(d, c.asDouble);
        }
    }
    EXPECT_TRUE(COleVariant::Omitted().IsOmitted());
    EXPECT_FALSE(COleVariant(0).IsOmitted());
    bool b = true;
    ASSERT_TRUE(COleVariant::Bool(false).ToBool(&b));
    EXPECT_FALSE(b);
    // Texts are bytes of the process code page, kept as they are.
    std::string t;
    ASSERT_TRUE(COleVariant("\xe6\x95\x85\xe9\x9a\x9c").ToText(&t));
    EXPECT_EQ(t, "\xe6\x95\x85\xe9\x9a\x9c");
    EXPECT_TRUE(COleVariant(std::shared_ptr<IDispatch>()).IsEmpty());
}

TEST(OleVariantTest, SixtyFourBitIntegersKeepEveryBitAndNarrowOnlyWhenTheyFit) {
    const long long big = (1LL << 40) + 5;
    const COleVariant v = COleVariant::Int64(big);
    EXPECT_EQ(v.vt(), VT_I8);
    long long out = 0;
    ASSERT_TRUE(v.ToInt64(&out));
    EXPECT_EQ(out, big);
    LONG l = 0;
    EXPECT_FALSE(v.ToLong(&l));
    ASSERT_TRUE(COleVariant::Int64(-7).ToLong(&l));
    EXPECT_EQ(l, -7);
    ASSERT_TRUE(COleVariant(12).ToInt64(&out));
    EXPECT_EQ(out, 12);
    EXPECT_FALSE(COleVariant(2.5).ToInt64(&out));
    EXPECT_FALSE(COleVariant("1").ToInt64(&out));
}

// An object with integer properties by id, sub-objects by id and one method (id 9) adding its
// two numeric arguments; records what it was asked.
class RecordingObject : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<const COleVariant> args,
                   COleVariant* result) override {
        calls.push_back(id);
        if (flags == DISPATCH_PROPERTYGET) {
            if (args.size() != 0) return DISP_E_BADPARAMCOUNT;
            if (auto it = children.find(id); it != children.end()) {
                if (result) *result = COleVariant(std::shared_ptr<IDispatch>(it->second));
                return S_OK;
            }
            if (auto it = values.find(id); it != values.end()) {
                if (result) *result = COleVariant(static_cast<LONG>(it->second));
                return S_OK;
            }
            return DISP_E_MEMBERNOTFOUND;
        }
        if (flags == DISPATCH_PROPERTYPUT) {
            LONG v = 0;
            if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
            if (!args[0].ToLong(&v)) return DISP_E_TYPEMISMATCH;
            values[id] = v;
            return S_OK;
        }
        if (flags == DISPATCH_METHOD && id == 9) {
            double a = 0, b = 0;
            if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
            if (!args[0].ToDouble(&a) || !args[1].ToDouble(&b)) return DISP_E_TYPEMISMATCH;
            if (result) *result = COleVariant(a + b);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    std::map<DISPID, LONG> values;
    std::map<DISPID, std::shared_ptr<RecordingObject>> children;
    std::vector<DISPID> calls;
};

TEST(DispatchDriverTest, PathsOfGetsEndInAPutOrAMethodAndCarryTheFirstError) {
    auto root = std::make_shared<RecordingObject>();
    auto axis = std::make_shared<RecordingObject>();
    auto title = std::make_shared<RecordingObject>();
    root->children[2] = axis;
    axis->children[30] = title;
    root->values[5] = 11;
    COleDispatchDriver chart(root);

    EXPECT_EQ(chart.Get(2).Get(30).SetProperty(1, COleVariant(90)), S_OK);
    EXPECT_EQ(title->values[1], 90);
    COleVariant sum;
    EXPECT_EQ(chart.InvokeMethod(9, {COleVariant(2), COleVariant(0.5)}, &sum), S_OK);
    double d = 0;
    ASSERT_TRUE(sum.ToDouble(&d));
    EXPECT_EQ(d, 2.5);

    struct Failure {
        const char* name;
        HRESULT got;
        HRESULT expected;
    };
    const Failure failures[] = {
        {"unknown sub-object", chart.Get(77).Get(30).SetProperty(1, COleVariant(1)),
         DISP_E_MEMBERNOTFOUND},
        {"a number where an object was wanted", chart.Get(5).SetProperty(1, COleVariant(1)),
         DISP_E_TYPEMISMATCH},
        {"a text put into an integer", chart.SetProperty(5, COleVariant("x")), DISP_E_TYPEMISMATCH},
        {"too few arguments", chart.InvokeMethod(9, {COleVariant(1)}), DISP_E_BADPARAMCOUNT},
        {"a method id it lacks", chart.InvokeMethod(10, {}), DISP_E_MEMBERNOTFOUND},
        {"never attached", COleDispatchDriver().Get(2).SetProperty(1, COleVariant(1)),
         AUTOMATION_E_POINTER},
    };
    for (const Failure& f : failures) EXPECT_EQ(f.got, f.expected) << f.name;
    EXPECT_EQ(root->values[5], 11);  // the refused put changed nothing
    // The walk stops at the failing get: the title saw only the successful put.
    EXPECT_EQ(title->calls, std::vector<DISPID>({1}));
}

// A control window class answering the dispatch request with one shared object.
std::shared_ptr<RecordingObject>& ControlObject() {
    static std::shared_ptr<RecordingObject> object = std::make_shared<RecordingObject>();
    return object;
}

LRESULT CALLBACK TestControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETCONTROLDISPATCH) {
        *reinterpret_cast<std::shared_ptr<IDispatch>*>(lParam) = ControlObject();
        return 1;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(ControlFactoryTest, ControlsAreMadeByClassIdOnlyWhileTheTableHasThem) {
    CLSID id{};
    ASSERT_TRUE(ClsidFromString("{FCB4B50A-e3f1-4174-BD18-54C3B3287258}", &id));
    EXPECT_EQ(id.Data1, 0xFCB4B50Au);
    EXPECT_EQ(id.Data2, 0xE3F1);
    EXPECT_EQ(id.Data3, 0x4174);
    EXPECT_EQ(id.Data4[0], 0xBD);
    EXPECT_EQ(id.Data4[7], 0x58);
    CLSID untouched = id;
    for (const char* bad :
         {"", "FCB4B50A-E3F1-4174-BD18-54C3B3287258", "{FCB4B50A-E3F1-4174-BD18-54C3B328725}",
          "{FCB4B50A-E3F1-4174-BD18_54C3B3287258}", "{FCB4B50G-E3F1-4174-BD18-54C3B3287258}"})
        EXPECT_FALSE(ClsidFromString(bad, &untouched)) << bad;
    EXPECT_EQ(untouched, id);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    const CRect rect(10, 10, 110, 90);
    CWnd control;
    EXPECT_FALSE(control.CreateControl(id, nullptr, WS_CHILD, rect, &parent, 400));
    EXPECT_EQ(AfxCreateControlWindow(id, nullptr, WS_CHILD, rect, parent.m_hWnd, 401), nullptr);

    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &TestControlProc;
    wc.lpszClassName = "TarvexMfcTestControl";
    ASSERT_NE(::RegisterClass(&wc), 0);
    EXPECT_FALSE(AfxRegisterControlClass(id, ""));
    ASSERT_TRUE(AfxRegisterControlClass(id, "TarvexMfcTestControl"));
    EXPECT_EQ(AfxControlClassName(id), "TarvexMfcTestControl");

    ASSERT_TRUE(control.CreateControl(id, "chart", WS_CHILD | WS_VISIBLE, rect, &parent, 400));
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 400), control.m_hWnd);
    HWND plain = AfxCreateControlWindow(id, nullptr, WS_CHILD, rect, parent.m_hWnd, 401);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(plain), 401);

    COleDispatchDriver driver(AfxGetControlDispatch(control.m_hWnd));
    ASSERT_TRUE(driver.IsAttached());
    EXPECT_EQ(driver.SetProperty(3, COleVariant(5)), S_OK);
    EXPECT_EQ(ControlObject()->values[3], 5);
    // Windows that are not controls have no object.
    EXPECT_EQ(AfxGetControlDispatch(parent.m_hWnd), nullptr);
    EXPECT_EQ(AfxGetControlDispatch(nullptr), nullptr);

    ::DestroyWindow(plain);
    control.DestroyWindow();
    parent.DestroyWindow();
    EXPECT_TRUE(AfxUnregisterControlClass(id));
    EXPECT_FALSE(AfxUnregisterControlClass(id));
    EXPECT_EQ(AfxControlClassName(id), "");
    ::UnregisterClass("TarvexMfcTestControl", nullptr);
}

}  // namespace

namespace {

FONTDESC DescribeOleFont(std::u16string& face, std::int64_t size) {
    FONTDESC desc{sizeof(FONTDESC), face.data(), {}, 400, 1, FALSE, FALSE, FALSE};
    desc.cySize.int64 = size;
    return desc;
}

}  // namespace

TEST(OleFontTest, ADescriptionMakesAFontWhoseMembersReadBack) {
    std::u16string face = u"Tahoma";
    FONTDESC desc = DescribeOleFont(face, 65000);
    desc.sWeight = 700;
    desc.sCharset = 134;
    desc.fItalic = TRUE;
    std::shared_ptr<IDispatch> font;
    ASSERT_EQ(OleCreateFontIndirect(&desc, &font), S_OK);
    COleDispatchDriver d(font);
    COleVariant v;
    std::string name;
    ASSERT_EQ(d.GetProperty(0, &v), S_OK);
    ASSERT_TRUE(v.ToText(&name));
    EXPECT_EQ(name, "Tahoma");
    long long size = 0;
    ASSERT_EQ(d.GetProperty(2, &v), S_OK);
    ASSERT_TRUE(v.ToInt64(&size));
    EXPECT_EQ(size, 65000);
    LONG n = 0;
    ASSERT_EQ(d.GetProperty(7, &v), S_OK);
    ASSERT_TRUE(v.ToLong(&n));
    EXPECT_EQ(n, 700);
    ASSERT_EQ(d.GetProperty(8, &v), S_OK);
    ASSERT_TRUE(v.ToLong(&n));
    EXPECT_EQ(n, 134);
    bool on = false;
    ASSERT_EQ(d.GetProperty(4, &v), S_OK);
    ASSERT_TRUE(v.ToBool(&on));
    EXPECT_TRUE(on);
    ASSERT_EQ(d.GetProperty(3, &v), S_OK);
    ASSERT_TRUE(v.ToBool(&on));
    EXPECT_TRUE(on);
    // Puts: a double is points, a 64-bit integer currency units; bad values change nothing.
    ASSERT_EQ(d.SetProperty(2, COleVariant(9.0)), S_OK);
    ASSERT_EQ(d.GetProperty(2, &v), S_OK);
    ASSERT_TRUE(v.ToInt64(&size));
    EXPECT_EQ(size, 90000);
    EXPECT_EQ(d.SetProperty(2, COleVariant(-3.0)), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(d.SetProperty(7, COleVariant(5000)), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(d.SetProperty(0, COleVariant("")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(d.SetProperty(99, COleVariant(1)), DISP_E_MEMBERNOTFOUND);
}

TEST(OleFontTest, BadDescriptionsMakeNothing) {
    std::u16string face = u"Tahoma";
    std::u16string longFace(40, u'x');
    std::u16string empty;
    struct Case {
        const char* name;
        FONTDESC desc;
        HRESULT expected;
    };
    FONTDESC wrongSize = DescribeOleFont(face, 65000);
    wrongSize.cbSizeofstruct = 12;
    FONTDESC noName = DescribeOleFont(face, 65000);
    noName.lpstrName = nullptr;
    FONTDESC heavy = DescribeOleFont(face, 65000);
    heavy.sWeight = 1200;
    FONTDESC charset = DescribeOleFont(face, 65000);
    charset.sCharset = 300;
    const Case cases[] = {
        {"wrong structure size", wrongSize, E_INVALIDARG},
        {"no name", noName, E_INVALIDARG},
        {"empty name", DescribeOleFont(empty, 65000), E_INVALIDARG},
        {"name too long", DescribeOleFont(longFace, 65000), E_INVALIDARG},
        {"zero size", DescribeOleFont(face, 0), E_INVALIDARG},
        {"huge size", DescribeOleFont(face, 1LL << 40), E_INVALIDARG},
        {"weight", heavy, E_INVALIDARG},
        {"charset", charset, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        std::shared_ptr<IDispatch> font;
        EXPECT_EQ(OleCreateFontIndirect(&c.desc, &font), c.expected) << c.name;
        EXPECT_EQ(font, nullptr) << c.name;
    }
    std::shared_ptr<IDispatch> font;
    EXPECT_EQ(OleCreateFontIndirect(nullptr, &font), E_POINTER);
}

TEST(OleFontTest, HeightsAndSizesConvertAt96Dpi) {
    const struct {
        std::int64_t size;
        LONG height;
    } cases[] = {{90000, 12}, {65000, 8}, {75000, 10}, {120000, 16}, {1, 0}};
    for (const auto& c : cases) EXPECT_EQ(FontHeightFromSize(c.size), c.height) << c.size;
    EXPECT_EQ(FontSizeFromHeight(12), 90000);
    EXPECT_EQ(FontSizeFromHeight(-12), 90000);
    EXPECT_EQ(FontSizeFromHeight(16), 120000);
}

TEST(ProgIdTest, ObjectsComeFromTheRegisteredFactoryOnly) {
    int made = 0;
    ASSERT_TRUE(AfxRegisterProgId("Tarvex.TestObject", [&made] {
        ++made;
        return std::shared_ptr<IDispatch>(std::make_shared<RecordingObject>());
    }));
    EXPECT_NE(AfxCreateObject("Tarvex.TestObject"), nullptr);
    EXPECT_NE(AfxCreateObject("Tarvex.TestObject"), nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(AfxCreateObject("Tarvex.Other"), nullptr);
    EXPECT_EQ(AfxCreateObject(nullptr), nullptr);
    EXPECT_FALSE(AfxRegisterProgId("", [] { return std::shared_ptr<IDispatch>(); }));
    ASSERT_TRUE(AfxRegisterProgId("Tarvex.TestObject", nullptr));
    EXPECT_EQ(AfxCreateObject("Tarvex.TestObject"), nullptr);
}
