// The tailored chart selection dialog on the headless screen over a small object tree, driven
// from its modal loop: an edit confirmed on its first item keeps the layout's parameter, picking
// the monitor already set keeps the title and another empties it, a definition without a unit
// keeps the unit before it, a parameter stored as text and an empty parameter are refused, and
// the colour button takes the colour dialog's answer. Pictures in English and Chinese.
#include "console/reports/chart/sel_handtailor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "console/controls/monitor_tree_ex.h"
#include "console/data/return.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace sel_handtailor_test {

std::unique_ptr<CReturn> Definition(const char* name, const char* label, const char* type,
                                    const char* unit) {
    auto definition = std::make_unique<CReturn>();
    definition->m_strName = name;
    definition->m_strLabel = label;
    definition->m_strDataType = type;
    definition->m_strUnit = unit;
    definition->m_strVar = "1";
    return definition;
}

class SelHandtailorTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    void SetUp() override {
        ControlsTest::SetUp();
        pingA = tree.pingA->GetId().str();
        pingB = tree.pingB->GetId().str();
        // Ping A's plug-in lends its two outputs; Ping B's latest record gives one of its own.
        lent.push_back(Definition("responsetime", "Response time", "float", "ms"));
        lent.push_back(Definition("status", "Status", "text", ""));
        storedTypes = {{"responsetime", "float"}, {"status", "text"}};
    }
    CSelHandtailor::Source Source() {
        CSelHandtailor::Source source;
        source.tree = tree.Source();
        source.returns = [this](const std::string& id, std::list<CReturn*>& out,
                                std::vector<std::unique_ptr<CReturn>>& made) {
            if (id == pingA)
                for (auto& definition : lent) out.push_back(definition.get());
            if (id == pingB) made.push_back(Definition("Data0", "Data0", "", ""));
        };
        source.translate = [](const std::string& label) { return label; };
        source.dataType = [this](const std::string& id, const std::string& field) {
            asked.push_back(id + "/" + field);
            auto it = storedTypes.find(field);
            return it == storedTypes.end() ? std::string() : it->second;
        };
        source.chooseColour = [this](COLORREF& colour) {
            colourOpenedWith = colour;
            colour = RGB(10, 200, 30);
            return true;
        };
        source.notice = [this](const std::string& text) { notices.push_back(text); };
        return source;
    }
    INT_PTR Run(CSelHandtailor& dialog, int window, CHandtaillor& values,
                std::vector<std::function<void(CSelHandtailor&)>> steps) {
        return RunDialogScriptWith<CSelHandtailor>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.RunOver(window, values);
        });
    }
    static std::string Item(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.str();
    }
    static std::vector<std::string> Parameters(CSelHandtailor& d) {
        std::vector<std::string> items;
        for (int i = 0; i < d.m_cbParameter.GetCount(); ++i) {
            CString text;
            d.m_cbParameter.GetLBText(i, text);
            items.push_back(text.str());
        }
        return items;
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Chooses `node` in the monitor field as its tree's commit does.
    static void Choose(CSelHandtailor& d, TreeData* node) {
        d.m_cbMonitor.GetTree()->m_pChosenNode = node;
        const CString id = node->GetId();
        ::SendMessage(d.m_hWnd, CMonitorComboEx::kChosenMessage, 0,
                      reinterpret_cast<LPARAM>(id.GetString()));
    }
    static void PressOk(CWnd& d) { ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0); }

    controls_test::ObjectTree tree;
    std::string pingA;
    std::string pingB;
    std::vector<std::unique_ptr<CReturn>> lent;
    std::map<std::string, std::string> storedTypes;
    std::vector<std::string> asked;
    std::vector<std::string> notices;
    COLORREF colourOpenedWith = 1;
};

CHandtaillor EditedLayout(const std::string& monitor) {
    CHandtaillor values;
    values.MonitorID = monitor;
    values.Field = "responsetime";
    values.FieldLabel = "Response time";
    values.FieldUnit = "ms";
    values.FiledUnitVar = "1";
    values.ShowLabel = "Core:Switch A:Ping A";
    values.ShowLabel2 = "Ping";
    values.Color = RGB(0, 0, 255);
    values.timeSpan = 2;
    values.PreReadData = 0;
    values.TChartType = 2;
    values.WindowNum = 3;
    return values;
}

TEST_F(SelHandtailorTest, AnEditConfirmedOnItsFirstItemKeepsTheParameterAndTakesTheRest) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        notices.clear();
        CHandtaillor values = EditedLayout(pingA);
        CSelHandtailor dialog(nullptr, Source());
        std::vector<std::string> items;
        std::string ok;
        std::string window;
        std::string monitor;
        const INT_PTR result =
            Run(dialog, 4, values, {[&](CSelHandtailor& d) {
                    items = Parameters(d);
                    monitor = d.m_cbMonitor.GetText().str();
                    ok = Item(d, IDOK);
                    window = Item(d, CSelHandtailor::kWindowNumber);
                    Picture(language == 1033 ? "sel_handtailor_edit_en" : "sel_handtailor_edit_zh");
                    d.m_cbSpan.SetCurSel(4);
                    d.SetDlgItemText(CSelHandtailor::kTitleEdit, "");
                    PressOk(d);
                }});
        ASSERT_EQ(result, IDOK);
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(ok, host_.LoadText(CSelHandtailor::kEditText));
        EXPECT_EQ(window, "4");
        EXPECT_EQ(monitor, "Core:Switch A:Ping A") << "the monitor field shows the window's place";
        EXPECT_EQ(items,
                  (std::vector<std::string>{"Response time", "Response time(ms)", "Status"}));
        EXPECT_EQ(values.MonitorID, pingA);
        EXPECT_EQ(values.Field, "responsetime");
        EXPECT_EQ(values.FieldLabel, "Response time");
        EXPECT_EQ(values.timeSpan, 4);
        EXPECT_EQ(values.ShowLabel2, "Core:Switch A:Ping A") << "an empty title takes the place";
        EXPECT_EQ(values.TChartType, 2) << "an edit keeps the chart type";
        EXPECT_EQ(values.PreReadData, 0);
        EXPECT_EQ(values.Color, static_cast<std::int32_t>(RGB(0, 0, 255)));
    }
}

TEST_F(SelHandtailorTest, PickingTheMonitorSetKeepsTheTitleAndAnotherEmptiesIt) {
    CHandtaillor values = EditedLayout(pingA);
    CSelHandtailor dialog(nullptr, Source());
    std::string titleAfterSame;
    std::string titleAfterOther;
    std::vector<std::string> itemsAfterSame;
    std::vector<std::string> itemsAfterOther;
    std::string shown;
    const INT_PTR result = Run(dialog, 1, values, {[&](CSelHandtailor& d) {
                                   Choose(d, tree.pingA);
                                   titleAfterSame = Item(d, CSelHandtailor::kTitleEdit);
                                   itemsAfterSame = Parameters(d);
                                   shown = d.m_cbParameter.GetText().str();
                                   Choose(d, tree.pingB);
                                   titleAfterOther = Item(d, CSelHandtailor::kTitleEdit);
                                   itemsAfterOther = Parameters(d);
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                               }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(titleAfterSame, "Ping");
    EXPECT_EQ(itemsAfterSame, (std::vector<std::string>{"Response time(ms)", "Status"}));
    EXPECT_EQ(shown, "Response time(ms)");
    EXPECT_EQ(titleAfterOther, "");
    EXPECT_EQ(itemsAfterOther, (std::vector<std::string>{"Data0"}));
    EXPECT_EQ(values.ShowLabel2, "Ping") << "a cancel leaves the layout";
}

TEST_F(SelHandtailorTest, AnAddWithADefinitionWithoutUnitKeepsTheUnitBeforeIt) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        CHandtaillor values;
        values.WindowNum = 6;
        CSelHandtailor dialog(nullptr, Source());
        std::string ok;
        std::string face;
        std::vector<std::string> spans;
        const INT_PTR result =
            Run(dialog, 7, values, {[&](CSelHandtailor& d) {
                    ok = Item(d, IDOK);
                    face = d.m_cbMonitor.GetText().str();
                    for (int i = 0; i < d.m_cbSpan.GetCount(); ++i) {
                        CString text;
                        d.m_cbSpan.GetLBText(i, text);
                        spans.push_back(text.str());
                    }
                    Choose(d, tree.pingB);
                    // The palette's "more colours": the colour dialog, which opens on black.
                    d.m_btColour.DropPalette();
                    RECT more{};
                    ::GetClientRect(d.m_btColour.Palette().m_hWnd, &more);
                    ::SendMessage(d.m_btColour.Palette().m_hWnd, WM_LBUTTONUP, 0,
                                  MAKELPARAM(more.right / 2, more.bottom - 8));
                    Picture(language == 1033 ? "sel_handtailor_add_en" : "sel_handtailor_add_zh");
                    PressOk(d);
                }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(ok, host_.LoadText(CSelHandtailor::kAddText));
        ASSERT_EQ(spans.size(), 5u);
        EXPECT_EQ(spans[0], host_.LoadText(34444));
        EXPECT_EQ(spans[4], host_.LoadText(33786));
        EXPECT_EQ(values.MonitorID, pingB);
        EXPECT_EQ(values.Field, "Data0");
        EXPECT_EQ(values.FieldUnit, host_.LoadText(CSelHandtailor::kNoUnitText));
        EXPECT_EQ(values.ShowLabel, "Core:Switch B:Ping B");
        EXPECT_EQ(values.ShowLabel2, "Core:Switch B:Ping B");
        EXPECT_EQ(values.TChartType, 1);
        EXPECT_EQ(values.PreReadData, 1);
        EXPECT_EQ(values.timeSpan, 0);
        EXPECT_EQ(colourOpenedWith, RGB(0, 0, 0)) << "the colour dialog opens on black";
        EXPECT_EQ(values.Color, static_cast<std::int32_t>(RGB(10, 200, 30)));
        EXPECT_EQ(dialog.m_color, static_cast<std::int32_t>(RGB(10, 200, 30)));
    }
}

TEST_F(SelHandtailorTest, ATextParameterAndAnEmptyParameterAreRefused) {
    CHandtaillor values = EditedLayout(pingA);
    CSelHandtailor dialog(nullptr, Source());
    std::vector<std::string> seen;
    const INT_PTR result = Run(dialog, 1, values, {[&](CSelHandtailor& d) {
                                   Choose(d, tree.pingA);
                                   d.m_cbParameter.SetCurSel(1);  // Status, stored as text
                                   PressOk(d);
                                   seen = notices;
                                   // Ping B's record gives nothing now: the list stays empty.
                                   d.m_cbParameter.ResetContent(FALSE);
                                   PressOk(d);
                                   ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                               }});
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{host_.LoadText(CSelHandtailor::kTextParameterText)}));
    EXPECT_EQ(notices[1], host_.LoadText(CSelHandtailor::kNoParameterText));
    EXPECT_EQ(asked, (std::vector<std::string>{pingA + "/status"}));
    EXPECT_EQ(values.Field, "responsetime");
}

}  // namespace sel_handtailor_test
