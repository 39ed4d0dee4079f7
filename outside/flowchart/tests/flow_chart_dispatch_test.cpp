// The control by dispatch id: items, collections, lookups, settings that read back, pointer
// user data, the view members, layouts by ProgID, fonts, groups and errors.
#include "flow_chart_fixture.h"
#include "flowchart/flow_chart_layout.h"
#include "platform/modules.h"
#include "platform/ole_font.h"
#include "testing/temp_folder.h"

namespace {

using FlowChartDispatchTest = FlowChartFixture;

TEST_F(FlowChartDispatchTest, ItemsAreCountedIndexedAndFoundByIdAfterDeletes) {
    COleDispatchDriver a = AddBox(10, 10, 30, 30, 1);
    COleDispatchDriver b = AddBox(100, 10, 30, 30, 2);
    COleDispatchDriver c = AddBox(200, 10, 30, 30, 3);
    COleDispatchDriver ab = AddArrow(a, b);
    ASSERT_EQ(ab.SetProperty(8, COleVariant(5)), S_OK);
    AddArrow(b, c);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 3);
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 2);
    ASSERT_EQ(chart_.InvokeMethod(58, {COleVariant(b.m_lpDispatch)}), S_OK);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 2);
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 0);  // both arrows went with b
    COleVariant item;
    ASSERT_EQ(chart_.Get(15).InvokeMethod(0, {COleVariant(1)}, &item), S_OK);
    std::shared_ptr<IDispatch> object;
    ASSERT_TRUE(item.ToDispatch(&object));
    EXPECT_EQ(GetLong(COleDispatchDriver(object), 11), 3);
    EXPECT_EQ(chart_.Get(15).InvokeMethod(0, {COleVariant(2)}, &item), DISP_E_BADINDEX);
    COleVariant found;
    ASSERT_EQ(chart_.InvokeMethod(24, {COleVariant(3)}, &found), S_OK);
    EXPECT_EQ(found.vt(), VT_DISPATCH);
    ASSERT_EQ(chart_.InvokeMethod(24, {COleVariant(2)}, &found), S_OK);
    EXPECT_TRUE(found.IsEmpty());
    // An object kept after its item went answers an error, never touches freed memory.
    COleVariant v;
    EXPECT_EQ(b.GetProperty(11, &v), DISP_E_EXCEPTION);
    EXPECT_EQ(ab.GetProperty(8, &v), DISP_E_EXCEPTION);
    // In and out collections.
    COleDispatchDriver d = AddBox(300, 10, 30, 30, 4);
    AddArrow(a, d);
    AddArrow(c, d);
    EXPECT_EQ(GetLong(d.Get(2), 1), 2);
    EXPECT_EQ(GetLong(d.Get(3), 1), 0);
    EXPECT_EQ(GetLong(a.Get(3), 1), 1);
    ASSERT_EQ(chart_.InvokeMethod(44, {}), S_OK);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 0);
}

TEST_F(FlowChartDispatchTest, MembersReadBackWhatWasSet) {
    COleDispatchDriver box = AddBox(10, 20, 30, 30);
    COleDispatchDriver other = AddBox(200, 20, 30, 30);
    COleDispatchDriver arrow = AddArrow(box, other);
    struct Case {
        const char* name;
        COleDispatchDriver* object;
        DISPID id;
        COleVariant value;
    };
    Case cases[] = {
        {"box id", &box, 11, COleVariant(42)},
        {"box key", &box, 61, COleVariant("dev.1")},
        {"box text", &box, 7, COleVariant("core")},
        {"box locked", &box, 24, COleVariant::Bool(true)},
        {"box text colour", &box, 8, COleVariant(0x0000FF)},
        {"box fill", &box, 4, COleVariant(0x00FF00)},
        {"box 1", &box, 1, COleVariant(3)},
        {"box 5", &box, 5, COleVariant(0)},
        {"box 9", &box, 9, COleVariant(37)},
        {"box 12", &box, 12, COleVariant::Bool(true)},
        {"box 14", &box, 14, COleVariant("label")},
        {"box 16", &box, 16, COleVariant(1)},
        {"box 39", &box, 39, COleVariant(0)},
        {"box 40", &box, 40, COleVariant(0)},
        {"box 47", &box, 47, COleVariant(0)},
        {"box 52", &box, 52, COleVariant(1)},
        {"box 85", &box, 85, COleVariant(128)},
        {"box 99", &box, 99, COleVariant(7)},
        {"arrow id", &arrow, 8, COleVariant(12)},
        {"arrow tag", &arrow, 44, COleVariant("line-7")},
        {"arrow pen width", &arrow, 10, COleVariant(3)},
        {"arrow colour", &arrow, 2, COleVariant(0x976D15)},
        {"arrow pen style", &arrow, 1, COleVariant(2)},
        {"arrow style", &arrow, 5, COleVariant(3)},
        {"arrow head", &arrow, 11, COleVariant(0)},
        {"arrow text", &arrow, 6, COleVariant("1 Gb/s")},
        {"arrow text colour", &arrow, 7, COleVariant(0x112233)},
        {"arrow locked", &arrow, 13, COleVariant::Bool(true)},
        {"arrow 17", &arrow, 17, COleVariant::Bool(true)},
        {"arrow 30", &arrow, 30, COleVariant(0)},
        {"arrow 31", &arrow, 31, COleVariant(0)},
        {"arrow 58", &arrow, 58, COleVariant(1)},
        {"chart 7", &chart_, 7, COleVariant(1)},
        {"chart 40", &chart_, 40, COleVariant(0)},
        {"chart 42", &chart_, 42, COleVariant(0)},
        {"chart 175", &chart_, 175, COleVariant(1)},
        {"chart 244", &chart_, 244, COleVariant(1)},
        {"chart back colour", &chart_, 9, COleVariant(0xEEEEEE)},
        {"chart text colour", &chart_, 16, COleVariant(0x123456)},
        {"chart background mode", &chart_, 13, COleVariant(1)},
        {"chart zoom", &chart_, 30, COleVariant(200)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.object->SetProperty(c.id, c.value), S_OK);
        COleVariant back;
        ASSERT_EQ(c.object->GetProperty(c.id, &back), S_OK);
        std::string t1, t2;
        LONG l1 = 0, l2 = 0;
        if (c.value.ToText(&t1)) {
            ASSERT_TRUE(back.ToText(&t2));
            EXPECT_EQ(t1, t2);
        } else {
            ASSERT_TRUE(c.value.ToLong(&l1));
            ASSERT_TRUE(back.ToLong(&l2));
            EXPECT_EQ(l1, l2);
        }
    }
    // Indexed settings (box 90: the size bounds, chart 224).
    for (int i = 1; i <= 4; ++i) {
        COleVariant args[] = {COleVariant(i), COleVariant(30 + i)};
        ASSERT_EQ(box.m_lpDispatch->Invoke(90, DISPATCH_PROPERTYPUT, args, nullptr), S_OK);
    }
    COleVariant index[] = {COleVariant(3)}, back;
    ASSERT_EQ(box.m_lpDispatch->Invoke(90, DISPATCH_PROPERTYGET, index, &back), S_OK);
    EXPECT_EQ(LongOf(back), 33);
    // Edges and bounds.
    ASSERT_EQ(box.SetProperty(30, COleVariant(70)), S_OK);
    COleVariant bounds;
    ASSERT_EQ(box.InvokeMethod(26, {}, &bounds), S_OK);
    std::shared_ptr<IDispatch> rect;
    ASSERT_TRUE(bounds.ToDispatch(&rect));
    EXPECT_EQ(GetLong(COleDispatchDriver(rect), 1), 10);
    EXPECT_EQ(GetLong(COleDispatchDriver(rect), 3), 70);
    ASSERT_EQ(box.InvokeMethod(63, {COleVariant(20), COleVariant(25)}), S_OK);
    EXPECT_EQ(GetLong(box, 30), 30);
    EXPECT_EQ(GetLong(box, 31), 45);
}

TEST_F(FlowChartDispatchTest, UserDataKeepsPointersAbove32Bits) {
    COleDispatchDriver box = AddBox(10, 20, 30, 30);
    COleDispatchDriver arrow = AddArrow(box, AddBox(100, 20, 30, 30));
    const long long pointer = (0x7F12LL << 32) | 0x3456789A;
    ASSERT_EQ(box.SetProperty(53, COleVariant::Int64(pointer)), S_OK);
    ASSERT_EQ(arrow.SetProperty(43, COleVariant::Int64(pointer + 8)), S_OK);
    COleVariant v;
    long long back = 0;
    ASSERT_EQ(box.GetProperty(53, &v), S_OK);
    ASSERT_TRUE(v.ToInt64(&back));
    EXPECT_EQ(back, pointer);
    ASSERT_EQ(arrow.GetProperty(43, &v), S_OK);
    ASSERT_TRUE(v.ToInt64(&back));
    EXPECT_EQ(back, pointer + 8);
    EXPECT_EQ(model_->Boxes()[0]->userData, static_cast<std::intptr_t>(pointer));
}

TEST_F(FlowChartDispatchTest, ViewMembersConvertPointsAndRoundTripTheViewRectangle) {
    ASSERT_EQ(chart_.InvokeMethod(
                  47, {COleVariant(0), COleVariant(0), COleVariant(4000), COleVariant(3000)}),
              S_OK);
    EXPECT_EQ(GetLong(chart_, 207), 4000);
    EXPECT_EQ(GetLong(chart_, 208), 3000);
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(150)), S_OK);
    ASSERT_EQ(chart_.SetProperty(27, COleVariant(120)), S_OK);
    ASSERT_EQ(chart_.SetProperty(28, COleVariant(80)), S_OK);
    auto pair = [&](DISPID id, int x, int y) {
        COleVariant out;
        EXPECT_EQ(chart_.InvokeMethod(id, {COleVariant(x), COleVariant(y)}, &out), S_OK);
        std::shared_ptr<IDispatch> values;
        out.ToDispatch(&values);
        COleDispatchDriver d(values);
        return POINT{GetLong(d, 1), GetLong(d, 2)};
    };
    const POINT client = pair(57, 500, 700);
    EXPECT_EQ(client.x, 570);
    EXPECT_EQ(client.y, 930);
    const POINT doc = pair(111, client.x, client.y);
    EXPECT_EQ(doc.x, 500);
    EXPECT_EQ(doc.y, 700);
    // Zoom in then out restores 100.
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(100)), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(31, {}), S_OK);
    EXPECT_GT(GetLong(chart_, 30), 100);
    ASSERT_EQ(chart_.InvokeMethod(32, {}), S_OK);
    EXPECT_EQ(GetLong(chart_, 30), 100);
    // 140 read, 204 written back: the same four values.
    COleVariant view;
    ASSERT_EQ(chart_.InvokeMethod(140, {}, &view), S_OK);
    std::shared_ptr<IDispatch> rect;
    ASSERT_TRUE(view.ToDispatch(&rect));
    COleDispatchDriver r(rect);
    const LONG v[4] = {GetLong(r, 1), GetLong(r, 2), GetLong(r, 3), GetLong(r, 4)};
    EXPECT_EQ(v[2] - v[0], 600);
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(50)), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(204, {COleVariant(v[0]), COleVariant(v[1]), COleVariant(v[2]),
                                        COleVariant(v[3])}),
              S_OK);
    ASSERT_EQ(chart_.InvokeMethod(140, {}, &view), S_OK);
    ASSERT_TRUE(view.ToDispatch(&rect));
    COleDispatchDriver again(rect);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetLong(again, i + 1), v[i]) << i;
    EXPECT_EQ(GetLong(chart_, 30), 100);
    // Zoom changes are told to the host.
    EXPECT_NE(sink_->Find(36), nullptr);
}

TEST_F(FlowChartDispatchTest, LayoutsComeByProgIdAndAnUnknownOneMovesNothing) {
    COleDispatchDriver a = AddBox(0, 0, 30, 30);
    COleDispatchDriver b = AddBox(0, 0, 30, 30);
    COleDispatchDriver c = AddBox(0, 0, 30, 30);
    AddArrow(a, b);
    AddArrow(b, c);
    std::shared_ptr<IDispatch> unknown = AfxCreateObject("FlowChartPro.OrthogonalLayout");
    EXPECT_EQ(unknown, nullptr);
    ASSERT_EQ(chart_.InvokeMethod(187, {COleVariant(unknown)}), S_OK);
    EXPECT_EQ(GetLong(c, 29), 0);
    std::shared_ptr<IDispatch> layered = AfxCreateObject(flowchart::kLayeredLayoutProgId);
    ASSERT_NE(layered, nullptr);
    ASSERT_EQ(chart_.InvokeMethod(187, {COleVariant(layered)}), S_OK);
    EXPECT_LT(GetLong(a, 29), GetLong(b, 29));
    EXPECT_LT(GetLong(b, 29), GetLong(c, 29));
    std::shared_ptr<IDispatch> spring = AfxCreateObject(flowchart::kSpringLayoutProgId);
    ASSERT_NE(spring, nullptr);
    COleDispatchDriver s(spring);
    EXPECT_EQ(s.SetProperty(6, COleVariant::Bool(true)), S_OK);
    EXPECT_EQ(s.SetProperty(2, COleVariant(100)), S_OK);
    EXPECT_EQ(s.SetProperty(1, COleVariant(3)), S_OK);
    EXPECT_EQ(s.SetProperty(3, COleVariant::Bool(true)), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(187, {COleVariant(spring)}), S_OK);
    EXPECT_FALSE(flowchart::BoxesOverlap(*model_->Boxes()[0], *model_->Boxes()[1]));
    // Something that is not a layout is refused.
    EXPECT_EQ(chart_.InvokeMethod(187, {COleVariant(a.m_lpDispatch)}), DISP_E_TYPEMISMATCH);
}

TEST_F(FlowChartDispatchTest, FontsAreObjectsWhoseMembersChangeTheChart) {
    COleDispatchDriver font = chart_.Get(-512);
    ASSERT_TRUE(font.IsAttached());
    ASSERT_EQ(font.SetProperty(0, COleVariant("Tahoma")), S_OK);
    ASSERT_EQ(font.SetProperty(2, COleVariant(6.5)), S_OK);
    ASSERT_EQ(font.SetProperty(7, COleVariant(700)), S_OK);
    EXPECT_EQ(model_->font.name, "Tahoma");
    EXPECT_DOUBLE_EQ(model_->font.size, 6.5);
    EXPECT_EQ(model_->font.weight, 700);
    COleVariant size;
    ASSERT_EQ(font.GetProperty(2, &size), S_OK);
    long long currency = 0;
    ASSERT_TRUE(size.ToInt64(&currency));
    EXPECT_EQ(currency, 65000);
    // Putting a font object copies its members: one of the chart's, or an OLE font.
    COleDispatchDriver box = AddBox(0, 0, 30, 30);
    ASSERT_EQ(box.SetProperty(-512, COleVariant(font.m_lpDispatch)), S_OK);
    EXPECT_TRUE(model_->Boxes()[0]->ownFont);
    EXPECT_EQ(model_->Boxes()[0]->font.weight, 700);
    std::u16string face = u"DejaVu Sans";
    FONTDESC desc{sizeof(FONTDESC), face.data(), {}, 400, 134, FALSE, TRUE, FALSE};
    desc.cySize.int64 = 90000;
    std::shared_ptr<IDispatch> ole;
    ASSERT_EQ(OleCreateFontIndirect(&desc, &ole), S_OK);
    ASSERT_EQ(chart_.SetProperty(-512, COleVariant(ole)), S_OK);
    EXPECT_EQ(model_->font.name, "DejaVu Sans");
    EXPECT_DOUBLE_EQ(model_->font.size, 9.0);
    EXPECT_EQ(model_->font.charset, 134);
    EXPECT_TRUE(model_->font.underline);
    EXPECT_EQ(font.SetProperty(2, COleVariant(-1.0)), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(box.SetProperty(-512, COleVariant(3)), DISP_E_TYPEMISMATCH);
}

TEST_F(FlowChartDispatchTest, GroupsAttachAndAreFoundByTheirMastersId) {
    COleDispatchDriver master = AddBox(0, 0, 200, 200, 8);
    COleDispatchDriver child = AddBox(20, 20, 30, 30, 9);
    COleVariant g;
    ASSERT_EQ(chart_.InvokeMethod(78, {COleVariant(master.m_lpDispatch)}, &g), S_OK);
    std::shared_ptr<IDispatch> group;
    ASSERT_TRUE(g.ToDispatch(&group));
    COleDispatchDriver gd(group);
    COleVariant done;
    ASSERT_EQ(gd.InvokeMethod(4, {COleVariant(child.m_lpDispatch)}, &done), S_OK);
    EXPECT_EQ(GetLong(gd.Get(8), 1), 1);
    EXPECT_EQ(GetLong(gd.Get(1), 11), 8);
    COleVariant found;
    ASSERT_EQ(chart_.InvokeMethod(135, {COleVariant(8)}, &found), S_OK);
    EXPECT_EQ(found.vt(), VT_DISPATCH);
    ASSERT_EQ(chart_.InvokeMethod(135, {COleVariant(9)}, &found), S_OK);
    EXPECT_TRUE(found.IsEmpty());
    ASSERT_EQ(gd.InvokeMethod(6, {COleVariant(child.m_lpDispatch)}, &done), S_OK);
    EXPECT_EQ(GetLong(gd.Get(8), 1), 0);
}

TEST_F(FlowChartDispatchTest, WrongCallsAnswerErrorsAndChangeNothing) {
    COleDispatchDriver box = AddBox(0, 0, 30, 30);
    struct Case {
        const char* name;
        HRESULT expected;
        HRESULT got;
    };
    COleVariant out;
    const Case cases[] = {
        {"unknown chart method", DISP_E_MEMBERNOTFOUND, chart_.InvokeMethod(999, {}, &out)},
        {"unknown box property", DISP_E_MEMBERNOTFOUND, box.SetProperty(998, COleVariant(1))},
        {"add box count", DISP_E_BADPARAMCOUNT, chart_.InvokeMethod(22, {COleVariant(1)}, &out)},
        {"add box type", DISP_E_TYPEMISMATCH,
         chart_.InvokeMethod(22, {COleVariant("a"), COleVariant(0), COleVariant(1), COleVariant(1)},
                             &out)},
        {"arrow to a number", DISP_E_TYPEMISMATCH,
         chart_.InvokeMethod(23, {COleVariant(box.m_lpDispatch), COleVariant(3)}, &out)},
        {"text from number", DISP_E_TYPEMISMATCH, box.SetProperty(7, COleVariant(3))},
        {"picture of another type", DISP_E_EXCEPTION,
         box.InvokeMethod(
             33, {COleVariant::Int64(0), COleVariant("PC_B_GREEN"), COleVariant("BITMAP")})},
        {"missing picture file", DISP_E_EXCEPTION,
         box.InvokeMethod(13, {COleVariant("/nonexistent/a.png")})},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 1);
    EXPECT_EQ(model_->Boxes()[0]->text, "");
}

TEST_F(FlowChartDispatchTest, SaveAndLoadByIdReportFailureAsFalse) {
    tarvex_test::TempFolder folder;
    AddBox(5, 5, 30, 30, 4);
    COleVariant done;
    ASSERT_EQ(chart_.InvokeMethod(49, {COleVariant(folder.File("a.fcs")), COleVariant::Bool(true)},
                                  &done),
              S_OK);
    bool ok = false;
    ASSERT_TRUE(done.ToBool(&ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(chart_.InvokeMethod(44, {}), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(50, {COleVariant(folder.File("a.fcs"))}, &done), S_OK);
    ASSERT_TRUE(done.ToBool(&ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 1);
    ASSERT_EQ(chart_.InvokeMethod(50, {COleVariant(folder.File("missing.fcs"))}, &done), S_OK);
    ASSERT_TRUE(done.ToBool(&ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 1);
}

TEST_F(FlowChartDispatchTest, TheBehaviourObjectKeepsItsValueAndFlag) {
    COleDispatchDriver behaviour = chart_.Get(220);
    ASSERT_TRUE(behaviour.IsAttached());
    EXPECT_EQ(GetLong(behaviour, 1), 0);
    ASSERT_EQ(behaviour.InvokeMethod(2, {COleVariant(1)}), S_OK);
    EXPECT_EQ(GetLong(behaviour, 1), 1);
    ASSERT_EQ(behaviour.SetProperty(4, COleVariant::Bool(true)), S_OK);
    EXPECT_NE(GetLong(behaviour, 4), 0);
    EXPECT_EQ(chart_.InvokeMethod(45, {}), S_OK);
    EXPECT_EQ(chart_.InvokeMethod(46, {}), S_OK);
}

}  // namespace

namespace {

TEST(FlowChartModuleTest, LoadingTheModuleGivesTheClassesByNameAndClassId) {
    const bool hadClasses = [] {
        WNDCLASS wc{};
        return GetClassInfo(nullptr, flowchart::kFlowChartClassName, &wc) != FALSE;
    }();
    HMODULE module = LoadLibrary("FlowChart.dll");
    ASSERT_NE(module, nullptr) << tarvex::last_load_error();
    WNDCLASS wc{};
    EXPECT_TRUE(GetClassInfo(nullptr, flowchart::kFlowChartClassName, &wc));
    EXPECT_TRUE(GetClassInfo(nullptr, flowchart::kOverviewClassName, &wc));
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(flowchart::kFlowChartClassId, &id));
    EXPECT_EQ(AfxControlClassName(id), "FlowChart");
    ASSERT_TRUE(ClsidFromString(flowchart::kOverviewClassId, &id));
    EXPECT_EQ(AfxControlClassName(id), "Overview");
    EXPECT_NE(AfxCreateObject(flowchart::kSpringLayoutProgId), nullptr);
    EXPECT_NE(GetProcAddress(module, "FlowChartRegisterClasses"), nullptr);
    ASSERT_TRUE(FreeLibrary(module));
    // Classes the module made go with it; classes the host had stay.
    EXPECT_EQ(GetClassInfo(nullptr, flowchart::kFlowChartClassName, &wc) != FALSE, hadClasses);
}

TEST_F(FlowChartDispatchTest, EveryChangeSinceTheLastPaintLeavesTheWholeViewDue) {
    COleDispatchDriver box = AddBox(10, 10, 30, 30, 1);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window_, &client));
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        UpdateWindow(window_);
        EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
        // The first change after a paint asks for the whole view; the next ones keep it due.
        for (int change = 0; change < 4; ++change) {
            ASSERT_EQ(box.SetProperty(4, COleVariant(static_cast<int>(RGB(round, change, 9)))),
                      S_OK);
            RECT due{};
            ASSERT_TRUE(GetUpdateRect(window_, &due, FALSE));
            EXPECT_TRUE(EqualRect(&due, &client));
        }
    }
    // The due repaint dropped without a paint: the next change asks again.
    ValidateRect(window_, nullptr);
    ASSERT_EQ(box.SetProperty(4, COleVariant(static_cast<int>(RGB(1, 2, 3)))), S_OK);
    EXPECT_TRUE(GetUpdateRect(window_, nullptr, FALSE));
}

}  // namespace
