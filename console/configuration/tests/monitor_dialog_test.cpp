// The monitor parameter dialog and its input pages on the headless screen, over a local tree
// file written by the suite (types with pages in the order page3, page1, page2, a type without
// a threshold page and one page, a type without pages, a passive type) and a scripted server
// part (naming rules, task plans): tab order and ids, the dialog's own rows, the help line and
// the two sizes, the second page's check box, loading a monitor, the checks and the properties
// OK writes; the naming rule and the caption cut by tables; screenshots in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/monitor_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/configuration/monitor_base_dlg.h"
#include "console/configuration/monitor_condition_dlg.h"
#include "console/configuration/monitor_naming.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/controls/dyn_evt_edit.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "local_tree_fixture.h"
#include "platform/codepage.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_title_bar.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace monitor_dialog_test {

// ---- The naming rule and the caption cut ---------------------------------------------------

FieldValueLookup Fields(std::map<std::string, std::string> values) {
    // The lambda holds its own copy of the map, so the lookup stays valid after the argument is
    // gone. An absent name returns false and leaves the caller's value untouched, while a field
    // that is present but empty returns true with "". The naming code can therefore tell "no such
    // field" from "field without a value".
    return [values](const std::string& name, std::string& value) {
        auto it = values.find(name);
        if (it == values.end()) return false;
        value = it->second;
        return true;
    };
}

// The rule is split at blanks and each piece is looked up as a field name. For "host port" with
// port = "161" the first piece has no field and stays as typed, the second is replaced, giving
// "host 161". Runs of blanks shrink to one, outer blanks go, and an empty field value gives an
// empty name instead of the piece's own text.
TEST(MonitorNamingTest, ANewNameTakesFieldValuesAndKeepsUnknownPieces) {
    const struct {
        const char* rule;
        std::map<std::string, std::string> fields;
        const char* name;
    } cases[] = {
        {"a b", {{"a", "10.1.1.1"}}, "10.1.1.1 b"},
        {"  a   b  ", {{"a", "x"}, {"b", "y"}}, "x y"},
        {"a", {{"a", ""}}, ""},
        {"host port", {{"port", "161"}}, "host 161"},
        {"", {{"a", "x"}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildNameFromRule(c.rule, Fields(c.fields)), c.name) << "rule '" << c.rule << "'";
}

// The rule "ip port" is the same for each row; what varies is the name, the stored values to look
// for and the present values to put in. The last row pins the order: ip first turns "a b" into "b
// b", then port turns both "b" pieces into "c", so the result is "c c" and not "b c".
TEST(MonitorNamingTest, RenamingReplacesWholeBlankBoundedValuesOnly) {
    const struct {
        const char* name;
        std::map<std::string, std::string> stored;
        std::map<std::string, std::string> now;
        const char* renamed;
    } cases[] = {
        // A short stored value inside another word or address is left alone.
        {"Ping 10.1.1.1", {{"ip", "1"}}, {{"ip", "2"}}, "Ping 10.1.1.1"},
        {"Ping 10.1.1.1", {{"ip", "10.1.1.1"}}, {{"ip", "10.1.1.2"}}, "Ping 10.1.1.2"},
        {"10.1.1.1 to 10.1.1.1", {{"ip", "10.1.1.1"}}, {{"ip", "h"}}, "h to h"},
        // A stored value of several words is one whole occurrence.
        {"Ping Router A now", {{"ip", "Router A"}}, {{"ip", "Switch"}}, "Ping Switch now"},
        // Empty stored values and pieces without a field change nothing.
        {"Ping x", {{"ip", ""}}, {{"ip", "y"}}, "Ping x"},
        {"Ping x", {{"ip", "x"}}, {}, "Ping x"},
        {"a b", {{"ip", "a"}, {"port", "b"}}, {{"ip", "b"}, {"port", "c"}}, "c c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenameByRule(c.name, "ip port", Fields(c.stored), Fields(c.now)), c.renamed)
            << c.name;
}

TEST(MonitorNamingTest, CaptionsAreCutOnACharacterBoundaryOfTheCodePage) {
    // The code page is shared state outside the test, so its value is kept here and put back at
    // the end.
    const UINT before = tarvex::ansi_code_page();
    const std::string fifty(50, 'x');
    // This is converted before the switch to 936 and so holds the bytes of the starting code page.
    // The checks under 65001 take three bytes of it as one character, which holds when the
    // starting page is UTF-8.
    const std::string han = tarvex::from_utf8("监测器");
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const std::string gbk = tarvex::from_utf8("监测器");
    // Three characters of two bytes each: the byte sums in the table below rest on this size.
    ASSERT_EQ(gbk.size(), 6u);
    // Here `from` is the length at which cutting begins, and the kept length is 50 throughout.
    // With 49 x and 6 GBK bytes the caption has 55 bytes; byte 50 would be the first half of a
    // character, so the cut falls back to 49. With 48 x, bytes 49 and 50 are one whole character
    // and stay. With 53 x the total is 59, below 60, and nothing is cut.
    const struct {
        std::string caption;
        std::size_t from;
        std::string cut;
    } cases[] = {
        {fifty, 50, fifty + "..."},                        // adding: exactly 50 is cut
        {fifty, 60, fifty},                                // editing: cut from 60 on
        {std::string(49, 'x'), 50, std::string(49, 'x')},  // shorter stays
        {std::string(49, 'x') + gbk, 50, std::string(49, 'x') + "..."},  // no half character
        {std::string(48, 'x') + gbk, 50, std::string(48, 'x') + gbk.substr(0, 2) + "..."},
        {std::string(53, 'x') + gbk, 60, std::string(53, 'x') + gbk},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutCaption(c.caption, c.from, 50), c.cut) << c.caption.size();
    // Under UTF-8 each of these characters takes three bytes: after 49 x none fits within 50,
    // while after 47 x exactly one does (47 + 3 = 50).
    tarvex::set_ansi_code_page(65001);
    EXPECT_EQ(CutOnCharBoundary(std::string(49, 'x') + han, 50), std::string(49, 'x'));
    EXPECT_EQ(CutOnCharBoundary(std::string(47, 'x') + han, 50),
              std::string(47, 'x') + han.substr(0, 3));
    tarvex::set_ansi_code_page(before);
}

// ---- The dialog -----------------------------------------------------------------------------

using local_tree_writer::TreeRow;

// Ping: pages in the key order page3, page1, page2; outputs (one without a label); the
// naming rule of the server names the host field and a piece no field has. Quiet: no
// threshold page, one input page. Bare: no input pages. VlanPassive: a passive type with two
// pages.
const std::vector<TreeRow>& TypeRows() {
    // Each row gives a key path below the tree root, a value name and its text. The order of the
    // rows matters: page3 stands before page1 and page2 so that the key order differs from the
    // order the tabs should have. Changing the rows of Ping shifts page indexes, tab order and
    // combo entries that the cases below expect by number.
    static const std::vector<TreeRow> rows = {
        {"Ping", "zqlabel", "Ping"},
        {"Ping\\Input\\page3", "zqlabel", "Advanced"},
        {"Ping\\Input\\page3\\notes", "zqcontroltype", "textbox"},
        {"Ping\\Input\\page3\\notes", "zqlabel", "Notes"},
        {"Ping\\Input\\page1", "zqlabel", "Target"},
        {"Ping\\Input\\page1\\_MachineName", "zqcontroltype", "textbox"},
        {"Ping\\Input\\page1\\_MachineName", "zqlabel", "Host"},
        {"Ping\\Input\\page1\\_MachineName", "zqismust", "1"},
        {"Ping\\Input\\page1\\_MachineName", "zqhelp", "The address to ping"},
        {"Ping\\Input\\page1\\count", "zqcontroltype", "textbox"},
        {"Ping\\Input\\page1\\count", "zqlabel", "Count"},
        {"Ping\\Input\\page1\\count", "zqdefault", "4"},
        {"Ping\\Input\\page1\\count", "zqsaveinmain", "1"},
        {"Ping\\Input\\page1\\community", "zqcontroltype", "textboxproperty"},
        {"Ping\\Input\\page1\\community", "zqlabel", "Community"},
        {"Ping\\Input\\page1\\community", "zqdefault", "public"},
        {"Ping\\Input\\page2", "zqlabel", "Options"},
        {"Ping\\Input\\page2\\timeout", "zqcontroltype", "textbox"},
        {"Ping\\Input\\page2\\timeout", "zqlabel", "Timeout"},
        {"Ping\\Input\\page2\\timeout", "zqdefault", "5"},
        {"Ping\\Input\\page2\\secret", "zqcontroltype", "passwordtextbox"},
        {"Ping\\Input\\page2\\secret", "zqlabel", "Password"},
        {"Ping\\Input\\page2\\verbose", "zqcontroltype", "checkbox"},
        {"Ping\\Input\\page2\\verbose", "zqlabel", "Verbose"},
        {"Ping\\Input\\page2\\verbose", "zqdefault", "1"},
        {"Ping\\Output\\roundtrip", "zqlabel", "Round trip"},
        {"Ping\\Output\\roundtrip", "zqdatatype", "int32"},
        {"Ping\\Output\\roundtrip", "zqunit", "ms"},
        {"Ping\\Output\\loss", "zqlabel", "Loss"},
        {"Ping\\Output\\loss", "zqdatatype", "double"},
        {"Ping\\Output\\status", "zqdatatype", "text"},
        {"Quiet", "zqname", "Quiet check"},
        {"Quiet", "zq_monitorway", "0"},
        {"Quiet\\Input\\page1", "zqlabel", "Only"},
        {"Quiet\\Input\\page1\\target", "zqcontroltype", "textbox"},
        {"Quiet\\Input\\page1\\target", "zqlabel", "Target"},
        {"Bare", "zqlabel", "Bare type"},
        {"Bare", "zq_monitorway", "2"},
        {"VlanPassive", "zqlabel", "VLAN"},
        {"VlanPassive", "zq_monitorway", "0"},
        {"VlanPassive\\Input\\page1", "zqlabel", "Receiver"},
        {"VlanPassive\\Input\\page1\\vlan", "zqcontroltype", "textbox"},
        {"VlanPassive\\Input\\page1\\vlan", "zqlabel", "VLAN"},
        {"VlanPassive\\Input\\page2", "zqlabel", "Errors"},
        {"VlanPassive\\Input\\page2\\pattern", "zqcontroltype", "textbox"},
        {"VlanPassive\\Input\\page2\\pattern", "zqlabel", "Pattern"},
    };
    return rows;
}

// Fixture for the dialog cases. It plays the server through plain members (naming rules, task
// plans), owns the device the dialog is opened for, and keeps the object a run made so that it can
// be checked once the dialog is gone.
class MonitorDialogTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    // The base SetUp must come first, since the tree is written to the file path it leaves in
    // host_. The plan list is used by position as well as by id: index 0 is plan 3 and index 1 is
    // plan 7.
    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        local_tree_writer::WriteLocalTree(host_.treeFile, "PluginData", TypeRows());
        rules_["Ping"] = "_MachineName probe";
        plans_ = {{3, "Every 5 minutes"}, {7, "Nightly"}};
        device_ = NewObject();
        device_->m_nType = 2;
        device_->m_strName = "Router A";
    }
    // Static and without state, so the source's newObject callback and the cases that prepare a
    // monitor for editing build their objects the same way.
    static std::unique_ptr<CCommObj> NewObject() {
        return std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
    }
    // The callbacks read the fixture's members when the dialog calls them, not when the source is
    // built. A case can thus change rules_ or plansReadable_ at any point before Run. A type
    // without an entry gets an empty rule, and unreadable plans return false without touching the
    // caller's list.
    CMonitorDialog::Source Own() {
        CMonitorDialog::Source s;
        s.namingRule = [this](const std::string& type) {
            auto it = rules_.find(type);
            return it == rules_.end() ? std::string() : it->second;
        };
        s.taskPlans = [this](std::vector<std::pair<int, std::string>>& plans) {
            if (!plansReadable_) return false;
            plans = plans_;
            return true;
        };
        s.ruleSets = [](bool) { return std::vector<std::pair<int, std::string>>{{1, "Core"}}; };
        s.newObject = [] { return NewObject(); };
        return s;
    }
    // Runs the dialog for `type` over `monitor` (null: adding); the new object, when one was
    // made, goes to created_.
    INT_PTR Run(const std::string& type, CCommObj* monitor,
                std::vector<std::function<void(CMonitorDialog&)>> steps, bool passive = false) {
        // The dialog lives only inside this lambda, so its inputs are set before DoModal and the
        // created object is taken out before it is destroyed. created_ is overwritten on each run,
        // which makes it null after a run that made nothing. The monitor and the device are handed
        // over as plain pointers and stay owned by the caller and the fixture.
        return RunDialogScriptWith<CMonitorDialog>(std::move(steps), [&](CWnd& owner) {
            CMonitorDialog dialog(Own());
            dialog.m_pParentWnd = &owner;
            dialog.m_strTypeName = type;
            dialog.m_bPassive = passive ? 1 : 0;
            dialog.m_pDeviceObj = device_.get();
            dialog.m_strDeviceName = "Router A";
            dialog.m_pMonitorObj = monitor;
            const INT_PTR result = dialog.DoModal();
            created_ = dialog.TakeCreated();
            return result;
        });
    }
    // Walks the pages in key order and returns the first field of that name, or null. The result
    // belongs to the page, so it must not be kept beyond the step that asked for it.
    static CControlWnd* Field(CMonitorDialog& d, const std::string& name) {
        for (const auto& page : d.Pages())
            for (const auto& field : page->Fields())
                if (field->m_strName == name) return field.get();
        return nullptr;
    }
    // A field can exist without a control, as when the device supplies its value, hence the two
    // separate checks. A failed ASSERT leaves just this helper; the step that called it goes on.
    static void Type(CMonitorDialog& d, const std::string& name, const char* text) {
        CControlWnd* field = Field(d, name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_NE(field->GetControl(), nullptr) << name;
        field->GetControl()->SetWindowText(text);
    }
    static std::string Prop(CCommObj& object, const char* name) {
        PropertyValue value;
        return object.GetPropertyValue(name, value) ? value.m_strValue : "<none>";
    }
    // Returns the complete property for cases that look beyond the value, such as its display
    // text. A missing property gives a default-made one, without a failure.
    static PropertyValue Held(CCommObj& object, const char* name) {
        PropertyValue value;
        object.GetPropertyValue(name, value);
        return value;
    }
    // The click goes to the screen point at the window's centre instead of being sent to the
    // window. A control on a sheet page therefore needs its page active first. Pumping until idle
    // lets the click's handlers finish before the caller looks at the result.
    void Click(CWnd& window) {
        CRect r;
        window.GetWindowRect(&r);
        display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    // SendMessage returns after the OK handler has run, so the outcome can be checked at once.
    // Boxes collects the text of message boxes shown meanwhile; a caller that passes no string
    // drops it, so an unexpected refusal shows up as a result other than IDOK.
    void Ok(CMonitorDialog& d, std::string* boxes = nullptr) {
        const std::string seen = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
        if (boxes != nullptr) *boxes = seen;
    }

    std::map<std::string, std::string> rules_;
    std::vector<std::pair<int, std::string>> plans_;
    // When false, the taskPlans callback reports failure although plans_ still has its two
    // entries.
    bool plansReadable_ = true;
    std::unique_ptr<CCommObj> device_;
    // The object made by the latest Run; null when that run was cancelled or edited an existing
    // monitor.
    std::unique_ptr<CCommObj> created_;
};

// Two orders are in play: Pages() follows the keys of the tree, the sheet follows the order the
// user sees. The step gathers both, together with the control ids, and they are compared after the
// dialog has closed.
TEST_F(MonitorDialogTest, Page3IsTheLastTabAndIdsRunOnAcrossPages) {
    std::vector<std::string> pageNames;
    std::vector<int> tabOrder;  // index in the page list, -1 for the conditions page
    std::vector<std::pair<int, int>> idRanges;
    int checkId = 0;
    HWND checkParent = nullptr, secondPage = nullptr;
    Run("Ping", nullptr, {[&](CMonitorDialog& d) {
            for (const auto& page : d.Pages()) pageNames.push_back(page->m_strPageName);
            for (int i = 0; i < d.Sheet()->GetPageCount(); ++i) {
                CWnd* page = d.Sheet()->GetPage(i);
                // The conditions page belongs to the sheet but not to Pages(), so it finds no
                // match and keeps -1.
                int at = -1;
                for (std::size_t p = 0; p < d.Pages().size(); ++p)
                    if (d.Pages()[p].get() == page) at = static_cast<int>(p);
                tabOrder.push_back(at);
            }
            // Each page records the first id it left free, and the next page in key order goes on
            // from there. The walk rebuilds the ranges from kFirstControlId on: page3 comes first
            // although its tab is the last.
            int first = CMonitorDialog::kFirstControlId;
            for (const auto& page : d.Pages()) {
                idRanges.emplace_back(first, page->m_nNextControlId);
                first = page->m_nNextControlId;
            }
            CWnd* box = d.GetSecondPageCheck();
            checkId = ::GetDlgCtrlID(box->m_hWnd);
            checkParent = ::GetParent(box->m_hWnd);
            // Index 1 in key order is page1, which is the first tab. "Second page" refers to the
            // keys, not to what the user sees as the second tab.
            secondPage = d.Pages()[1]->m_hWnd;
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(pageNames, (std::vector<std::string>{"page3", "page1", "page2"}));
    EXPECT_EQ(tabOrder, (std::vector<int>{1, 2, -1, 0})) << "page1, page2, thresholds, page3";
    ASSERT_EQ(idRanges.size(), 3u);
    EXPECT_EQ(idRanges[0].first, 2000000);
    EXPECT_GT(idRanges[0].second, idRanges[0].first);
    EXPECT_EQ(idRanges[1].first, idRanges[0].second);
    // The platform keeps whole ids; only the command's word is cut.
    EXPECT_EQ(checkId, 100000);
    EXPECT_EQ(checkParent, secondPage) << "the second page of the key order hosts the box";
}

// WM_COMMAND carries the control id in the low word of wParam, so the box's id 100000 reaches the
// handler as 100000 - 65536 = 34464. Looking the control up by GetDlgItem still needs the whole
// id. The case checks both, and that the cut id really switches the error frequency controls.
TEST_F(MonitorDialogTest, TheSecondPagesBoxArrivesAsItsLowWordAndSwitchesTheErrorFrequency) {
    bool before = true, after = false, found = false, comboAfter = false;
    Run("Ping", nullptr, {[&](CMonitorDialog& d) {
            CWnd* box = d.GetSecondPageCheck();
            found = ::GetDlgItem(d.Pages()[1]->m_hWnd, 100000) == box->m_hWnd;
            // Read before the click, since the controls have to start disabled for the change to
            // mean anything.
            before = d.GetErrorFrequencyEdit()->IsWindowEnabled() != FALSE;
            // The box sits on this page, and Click works by screen position, so the page has to be
            // in front and settled first.
            d.Sheet()->SetActivePage(d.Pages()[1].get());
            display_->PumpUntilIdle();
            Click(*box);
            after = d.GetErrorFrequencyEdit()->IsWindowEnabled() != FALSE;
            comboAfter = d.GetErrorFrequencyUnitCombo()->IsWindowEnabled() != FALSE;
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_TRUE(found);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    EXPECT_TRUE(comboAfter);
    EXPECT_EQ(CMonitorBaseDlg::kSecondPageCheckCommand, 34464u);
}

// Covers what OK writes for a new monitor: the fixed properties, the name built from the rule, and
// the section each field lands in. The host is mandatory and has to be typed; count, timeout and
// verbose keep the defaults of the tree.
TEST_F(MonitorDialogTest, AddingWritesTheFieldsIntoTheirSectionsAndNamesByTheRule) {
    ASSERT_EQ(Run("Ping", nullptr, {[&](CMonitorDialog& d) {
                      Type(d, "_MachineName", "10.1.1.1");
                      Type(d, "secret", "s3cret");
                      // Index 1 is the plan with id 7; the property must hold the id, not the
                      // index.
                      d.m_pPlanCombo->SetCurSel(1);
                      Ok(d);
                  }}),
              IDOK);
    ASSERT_NE(created_, nullptr);
    CCommObj& m = *created_;
    EXPECT_EQ(m.m_nType, 1);
    // The rule is "_MachineName probe": the first piece becomes the typed host, and "probe"
    // matches no field and is kept.
    EXPECT_STREQ(m.m_strName.c_str(), "10.1.1.1 probe") << "a piece without a field stays";
    EXPECT_EQ(Prop(m, "zqname"), "10.1.1.1 probe");
    EXPECT_EQ(Prop(m, "zqpluginname"), "Ping");
    EXPECT_EQ(Prop(m, "zq_plan"), "7");
    EXPECT_EQ(Prop(m, "zqdisable"), "0");
    EXPECT_EQ(Prop(m, "zq_vailddevicestat"), "1");
    EXPECT_EQ(Prop(m, "zq_errfreqsave"), "0");
    EXPECT_EQ(Prop(m, "count"), "4") << "saved in the object's own section";
    // GetProp also reports the section a property was found in, which Prop cannot show. A field is
    // filed under the key of its page, so the host goes to page1, secret to page2 and notes to
    // page3.
    CString source;
    PropertyValue value;
    ASSERT_TRUE(m.GetProp("_MachineName", source, value));
    EXPECT_STREQ(source.GetString(), "page1");
    EXPECT_EQ(value.m_strName, "Host");
    ASSERT_TRUE(m.GetProp("secret", source, value));
    EXPECT_STREQ(source.GetString(), "page2");
    EXPECT_EQ(value.m_bFlag, 1) << "a password goes with its flag byte";
    ASSERT_TRUE(m.GetProp("verbose", source, value));
    // The tree's default "1" ticks the box without any input, and the stored text is the word
    // shown for a ticked box.
    EXPECT_EQ(value.m_strText, Text(CMonitorDialog::kTextChecked));
    ASSERT_TRUE(m.GetProp("notes", source, value));
    EXPECT_STREQ(source.GetString(), "page3");
}

// Each row brings the dialog into a state that fails one check and names the message expected for
// it. Rows after the first type a host, because the mandatory field would otherwise be refused
// itself.
TEST_F(MonitorDialogTest, ChecksRefuseAndKeepTheDialogOpen) {
    const struct {
        const char* what;
        std::function<void(CMonitorDialog&)> enter;
        int text;
    } cases[] = {
        {"empty mandatory field", [](CMonitorDialog&) {}, CMonitorDialog::kTextFieldInvalid},
        {"no plan",
         [](CMonitorDialog& d) {
             Type(d, "_MachineName", "h");
             // A new monitor opens with a plan already chosen, as the Quiet case shows by pressing
             // OK without picking one. The selection has to be cleared to reach this check.
             d.m_pPlanCombo->SetCurSel(-1);
         },
         CMonitorDialog::kTextNoPlan},
        {"empty error frequency",
         [](CMonitorDialog& d) {
             Type(d, "_MachineName", "h");
             // Ticks the box and leaves the frequency edit as it opened, which is empty for a new
             // monitor.
             d.m_pErrorFrequencyCheck->SetCheck(BST_CHECKED, FALSE);
         },
         CMonitorDialog::kTextNoErrorFrequency},
        {"zero error frequency",
         [](CMonitorDialog& d) {
             Type(d, "_MachineName", "h");
             d.m_pErrorFrequencyCheck->SetCheck(BST_CHECKED, FALSE);
             d.m_pErrorFrequencyEdit->SetWindowText("0");
         },
         CMonitorDialog::kTextErrorFrequencyNotPositive},
        {"no threshold parameter",
         [](CMonitorDialog& d) {
             Type(d, "_MachineName", "h");
             d.ConditionsPage()->m_cbParam[4].SetCurSel(-1);
         },
         CMonitorDialog::kTextIncompleteCondition},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string boxes;
        bool open = false;
        EXPECT_EQ(Run("Ping", nullptr, {[&](CMonitorDialog& d) {
                          c.enter(d);
                          Ok(d, &boxes);
                          // Visibility is read before EndDialog, because afterwards the window
                          // would be gone either way. The closing IDCANCEL belongs to the step,
                          // not to the refused OK.
                          open = ::IsWindowVisible(d.m_hWnd) != FALSE;
                          d.EndDialog(IDCANCEL);
                      }}),
                  IDCANCEL);
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        EXPECT_TRUE(open);
        EXPECT_EQ(created_, nullptr) << "nothing is made before every check passed";
    }
}

// plans_ still has two entries here, so an empty combo shows that the callback's false is
// honoured, not merely an empty list. The message does not come from pressing OK, so the captured
// error output spans the whole run instead of one call.
TEST_F(MonitorDialogTest, UnreadablePlansAreToldAndLeaveTheComboEmpty) {
    plansReadable_ = false;
    std::string boxes;
    int count = -1;
    testing::internal::CaptureStderr();
    Run("Ping", nullptr, {[&](CMonitorDialog& d) {
            count = d.m_pPlanCombo->GetCount();
            d.EndDialog(IDCANCEL);
        }});
    boxes = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count, 0);
    EXPECT_NE(boxes.find(Text(CMonitorDialog::kTextPlansUnreadable)), std::string::npos);
}

// Quiet has one input page and monitor way 0, so neither the second page's box nor the conditions
// page is made. OK must cope with both being absent: the box reads as "0" and the error threshold
// stays without conditions.
TEST_F(MonitorDialogTest, OnePageAndNoThresholdPageSkipTheirControls) {
    int tabs = 0;
    bool box = true;
    ASSERT_EQ(Run("Quiet", nullptr, {[&](CMonitorDialog& d) {
                      tabs = d.Sheet()->GetPageCount();
                      box = d.GetSecondPageCheck() != nullptr;
                      Type(d, "target", "db1");
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_EQ(tabs, 1) << "no conditions page for monitor way 0";
    EXPECT_FALSE(box);
    ASSERT_NE(created_, nullptr);
    EXPECT_EQ(Prop(*created_, "zq_errfreqsave"), "0") << "a box never made reads as clear";
    // Quiet has no zqlabel; its name comes from zqname, which serves as the label here. With no
    // rule for the type, that text becomes the monitor's name.
    EXPECT_STREQ(created_->m_strName.c_str(), "Quiet check") << "no rule: the type label";
    EXPECT_TRUE(created_->Parts().m_errorThreshold->m_conditions.empty());
}

// The dialog's own rows, such as the name edit, are placed on the first input page. A type without
// one therefore gets a page named "page1" to hold them.
TEST_F(MonitorDialogTest, ATypeWithoutPagesGetsAnEmptyFirstPageForItsRows) {
    std::vector<std::string> pages;
    bool nameOnPage = false;
    ASSERT_EQ(Run("Bare", nullptr, {[&](CMonitorDialog& d) {
                      for (const auto& page : d.Pages()) pages.push_back(page->m_strPageName);
                      nameOnPage = ::GetParent(d.m_pNameEdit->m_hWnd) == d.Pages()[0]->m_hWnd;
                      // Bare has no naming rule, so the typed name is what must end up in the
                      // object.
                      d.m_pNameEdit->SetWindowText("Own name");
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_EQ(pages, std::vector<std::string>{"page1"});
    EXPECT_TRUE(nameOnPage);
    ASSERT_NE(created_, nullptr);
    EXPECT_STREQ(created_->m_strName.c_str(), "Own name");
}

TEST_F(MonitorDialogTest, AFieldTheDeviceCarriesHasNoRowAndIsNotSaved) {
    device_->SetProp("", "_MachineName", true, PropertyValue("192.168.0.9"));
    bool inUse = true;
    ASSERT_EQ(Run("Ping", nullptr, {[&](CMonitorDialog& d) {
                      CControlWnd* host = Field(d, "_MachineName");
                      inUse = host->GetControl() != nullptr;
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_FALSE(inUse);
    ASSERT_NE(created_, nullptr);
    EXPECT_EQ(Prop(*created_, "_MachineName"), "<none>");
    EXPECT_STREQ(created_->m_strName.c_str(), "192.168.0.9 probe")
        << "the rule takes the value the device supplies";
}

// The stored monitor is prepared so that an unwanted write would be visible, then just the host is
// changed. What the dialog showed is collected before the change, what it wrote is checked after
// OK.
TEST_F(MonitorDialogTest, EditingShowsTheStoredValuesAndWritesOnlyWhatChanged) {
    auto monitor = NewObject();
    CCommObj& m = *monitor;
    m.m_nType = 1;
    m.m_strName = "Ping 10.1.1.1";
    m.SetProp("", "zqpluginname", true, PropertyValue("Ping"));
    m.SetProp("page1", "_MachineName", true, PropertyValue("10.1.1.1"));
    // Value and text differ on purpose: the edit shows "4", and writing the unchanged field back
    // would replace "four" with the shown text.
    PropertyValue count("4");
    count.m_strText = "four";
    m.SetProp("", "count", true, count);
    m.SetProp("page1", "community", true, PropertyValue("secret-c"));
    m.SetProp("page1", "community_Label", true, PropertyValue("Site community"));
    // "time" is neither "0" nor "1". It stands for a time window, which the tick box cannot
    // express and must not overwrite when left clear.
    m.SetProp("", "zqdisable", true, PropertyValue("time"));
    // Stored is the plan id; 7 is the second entry of the list, so the combo should stand at index
    // 1.
    m.SetProp("", "zq_plan", true, PropertyValue("7"));
    m.SetProp("", "zq_errfreqsave", true, PropertyValue("1"));
    m.SetProp("", "zq_errfreq", true, PropertyValue("3"));
    m.SetProp("", "zq_errfrequint", true, PropertyValue("hour"));
    rules_["Ping"] = "_MachineName";
    std::string host, shownCommunity, unit, title;
    int plan = -1;
    ASSERT_EQ(Run("Ping", &m, {[&](CMonitorDialog& d) {
                      CString text;
                      Field(d, "_MachineName")->GetControl()->GetWindowText(text);
                      host = text.GetString();
                      Field(d, "community")->GetControl()->GetWindowText(text);
                      shownCommunity = text.GetString();
                      unit = d.m_pUnitCombo->GetText().GetString();
                      plan = d.m_pPlanCombo->GetCurSel();
                      title = d.m_strCaption;
                      Type(d, "_MachineName", "10.1.1.2");
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_EQ(host, "10.1.1.1");
    EXPECT_EQ(shownCommunity, "Site community") << "a textboxproperty shows its _Label";
    EXPECT_EQ(unit, Text(CMonitorDialog::kTextUnitHour));
    EXPECT_EQ(plan, 1);
    EXPECT_NE(title.find("Ping 10.1.1.1"), std::string::npos);
    EXPECT_STREQ(m.m_strName.c_str(), "Ping 10.1.1.2") << "the name follows the value";
    EXPECT_EQ(Prop(m, "zqdisable"), "time") << "a time window is kept while not ticked";
    EXPECT_EQ(Held(m, "count").m_strText, "four") << "an unchanged value is not written";
    // The edit showed "Site community" from the companion property community_Label. Saving that
    // shown text as the value would lose the real one, "secret-c".
    EXPECT_EQ(Prop(m, "community"), "secret-c") << "the value stays the stored one";
    EXPECT_EQ(Prop(m, "zq_errfrequint"), "hour");
}

// Ticking replaces a time window by "1", and clearing turns "1" into "0". Together with the case
// above, where an unticked "time" survives, this fixes how the box maps to the property.
TEST_F(MonitorDialogTest, TheDisableBoxAndAnUnknownUnitOnEditing) {
    const struct {
        const char* stored;
        bool tick;
        const char* disable;
    } cases[] = {{"time", true, "1"}, {"1", false, "0"}, {"0", false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto monitor = NewObject();
        monitor->m_nType = 1;
        monitor->m_strName = "p";
        monitor->SetProp("", "zqpluginname", true, PropertyValue("Quiet"));
        monitor->SetProp("", "zqdisable", true, PropertyValue(c.stored));
        monitor->SetProp("", "zq_plan", true, PropertyValue("3"));
        // The object keeps the disabled state twice, as a member and as the property zqdisable.
        // Both start out in step here, and OK has to update both.
        monitor->m_nDisabled = std::string(c.stored) == "1";
        ASSERT_EQ(Run("Quiet", monitor.get(), {[&](CMonitorDialog& d) {
                          Type(d, "target", "x");
                          d.m_pDisableCheck->SetCheck(c.tick ? BST_CHECKED : BST_UNCHECKED, FALSE);
                          Ok(d);
                      }}),
                  IDOK);
        EXPECT_EQ(Prop(*monitor, "zqdisable"), c.disable);
        EXPECT_EQ(monitor->m_nDisabled, c.tick ? 1 : 0);
    }
    auto monitor = NewObject();
    monitor->m_nType = 1;
    monitor->SetProp("", "zq_errfreqsave", true, PropertyValue("1"));
    // "day" is not a unit the combo offers, so nothing can be matched and the preset choice must
    // remain.
    monitor->SetProp("", "zq_errfrequint", true, PropertyValue("day"));
    int selected = -1;
    Run("Ping", monitor.get(), {[&](CMonitorDialog& d) {
            selected = d.m_pUnitCombo->GetCurSel();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(selected, 1) << "an unknown unit leaves minutes";
}

// For a passive type the box on the second page governs the fields of that page, where for Ping it
// governs the error frequency. The pattern edit starts disabled and has to become usable by the
// click.
TEST_F(MonitorDialogTest, APassiveTypesSecondPageBoxSwitchesThatPagesFields) {
    bool before = true, after = false;
    ASSERT_EQ(Run("VlanPassive", nullptr, {[&](CMonitorDialog& d) {
                      CWnd* pattern = Field(d, "pattern")->GetControl();
                      before = pattern->IsWindowEnabled() != FALSE;
                      // Brings the page with the box to the front, as Click needs it on the
                      // screen.
                      d.Sheet()->SetActivePage(d.Pages()[1].get());
                      display_->PumpUntilIdle();
                      Click(*d.GetSecondPageCheck());
                      after = pattern->IsWindowEnabled() != FALSE;
                      Ok(d);
                  }},
                  true),
              IDOK);
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    ASSERT_NE(created_, nullptr);
    CString source;
    PropertyValue value;
    ASSERT_TRUE(created_->GetProp("zq_checkerr", source, value));
    // The property's sense is the reverse of the tick: a ticked box is stored as "0".
    EXPECT_EQ(value.m_strValue, "0") << "ticked: the errors are checked";
}

// The help line is tried in three ways: by sending the message directly, by a real change of
// focus, and with a window the dialog does not know. The text is read while the dialog is still
// compact, so the line is kept up to date even before it can be seen.
TEST_F(MonitorDialogTest, TheHelpLineShowsTheFocusedFieldInTheExpandedSize) {
    std::string nameLine, hostLine, unknownLine;
    int compact = 0, expanded = 0;
    Run("Ping", nullptr, {[&](CMonitorDialog& d) {
            d.SendMessage(CMonitorDialog::kHelpMessage, 0,
                          reinterpret_cast<LPARAM>(static_cast<CWnd*>(d.m_pNameEdit)));
            CString text;
            d.m_edHelp.GetWindowText(text);
            nameLine = text.GetString();
            Field(d, "_MachineName")->GetControl()->SetFocus();
            // The focus change reaches the help line through messages, so they have to be handled
            // before the text is read.
            display_->PumpUntilIdle();
            d.m_edHelp.GetWindowText(text);
            hostLine = text.GetString();
            // This CWnd has no window behind it; its address merely is not among the controls the
            // dialog knows. The line must keep the host's text.
            CWnd stranger;
            d.SendMessage(CMonitorDialog::kHelpMessage, 0, reinterpret_cast<LPARAM>(&stranger));
            d.m_edHelp.GetWindowText(text);
            unknownLine = text.GetString();
            CRect r;
            d.GetWindowRect(&r);
            compact = r.Height();
            auto* box = static_cast<CDSButton*>(d.GetDlgItem(CMonitorDialog::kHelpBox));
            // The dialog opens in the compact size, so one click expands it, and the difference in
            // height must be exactly the help area.
            Click(*box);
            d.GetWindowRect(&r);
            expanded = r.Height();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(nameLine,
              Text(CMonitorDialog::kTextNameLabel) + ":" + Text(CMonitorDialog::kTextNameHelp));
    EXPECT_EQ(hostLine, "Host:The address to ping");
    EXPECT_EQ(unknownLine, hostLine) << "a control not in the map changes nothing";
    EXPECT_EQ(expanded - compact, CMonitorDialog::kHelpHeight);
}

// The unit is appended in brackets where the tree has one: "Round trip" with "ms" becomes "Round
// trip(ms)", and "Loss" has no unit and stays bare. The status output has a data type but no
// label, and is left out.
TEST_F(MonitorDialogTest, ThresholdParametersShowTheirUnitsAndIncompleteOutputsAreLeftOut) {
    std::vector<std::string> items;
    Run("Ping", nullptr, {[&](CMonitorDialog& d) {
            CDSComboBox& combo = d.ConditionsPage()->m_cbParam[4];
            for (int i = 0; i < combo.GetCount(); ++i) {
                CString text;
                combo.GetLBText(i, text);
                items.push_back(text.GetString());
            }
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(items, (std::vector<std::string>{"Round trip(ms)", "Loss"}))
        << "an output without a label is not offered";
}

TEST_F(MonitorDialogTest, MissingTypeCancelsTheDialog) {
    // No steps are passed, because the run has to end by itself. Boxes wraps the whole Run, as the
    // message comes from opening the dialog and not from a command sent to it.
    std::string boxes = Boxes([&] { EXPECT_EQ(Run("NoSuchType", nullptr, {}), IDCANCEL); });
    EXPECT_NE(boxes.find(Text(CMonitorDialog::kTextNoType)), std::string::npos);
}

// An edited monitor's name follows its changed field through the dialog's OK only where the
// stored value stands as a whole blank-bounded piece of the name.
TEST_F(MonitorDialogTest, EditingRenamesByWholeOccurrencesOfTheStoredValue) {
    const struct {
        const char* name;
        const char* stored;
        const char* typed;
        const char* renamed;
    } cases[] = {
        {"Ping 10.1.1.1", "1", "2", "Ping 10.1.1.1"},
        {"Ping 10.1.1.1", "10.1.1.1", "10.1.1.2", "Ping 10.1.1.2"},
        {"10.1.1.1 to 10.1.1.1", "10.1.1.1", "h", "h to h"},
        {"Ping x", "", "y", "Ping x"},
        {"My own name", "10.1.1.1", "10.1.1.9", "My own name"},
    };
    // Replaces the fixture's rule, so the host field is the single piece that can affect the name.
    rules_["Ping"] = "_MachineName";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.stored);
        auto monitor = NewObject();
        monitor->m_nType = 1;
        monitor->m_strName = c.name;
        monitor->SetProp("", "zqpluginname", true, PropertyValue("Ping"));
        monitor->SetProp("page1", "_MachineName", true, PropertyValue(c.stored));
        monitor->SetProp("", "zq_plan", true, PropertyValue("3"));
        ASSERT_EQ(Run("Ping", monitor.get(), {[&](CMonitorDialog& d) {
                          Type(d, "_MachineName", c.typed);
                          Ok(d);
                      }}),
                  IDOK);
        EXPECT_STREQ(monitor->m_strName.c_str(), c.renamed);
        // The property takes the typed value in each row, including those where the name does not
        // change.
        EXPECT_EQ(Prop(*monitor, "_MachineName"), c.typed);
    }
}

// The caption as the dialog shows it under the GBK code page: an added monitor's caption is cut
// from 50 bytes on, an edited one's from 60, both to 50 bytes and "..." without splitting a
// two-byte character.
TEST_F(MonitorDialogTest, CaptionsAreCutWithoutSplittingAGbkCharacter) {
    const UINT before = tarvex::ansi_code_page();
    // The switch must come before the strings are built: from_utf8 converts into the current code
    // page, and the byte sums below count on two bytes per character.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    std::string wide;
    for (int i = 0; i < 25; ++i) wide += tarvex::from_utf8("监");
    // 4 + 25 * 2 = 54 bytes. Either caption prefix, "Add monitor: " or "Edit monitor ", adds 13
    // more, so the uncut caption has 67 bytes and passes both limits.
    const std::string label = "Ping" + wide;
    const std::vector<TreeRow> rows = {{"Wide", "zqlabel", label.c_str()},
                                       {"Wide", "zq_monitorway", "0"}};
    // Written after the switch, so the label goes into the tree file in GBK bytes.
    local_tree_writer::WriteLocalTree(host_.treeFile, "PluginData", rows);
    const std::string shortName = "Ping" + wide.substr(0, 42);  // the caption is 59 bytes
    // Prefix and "Ping" take 17 of the 50 bytes and leave 33. That is 16 whole characters, 32
    // bytes, and one byte that would be half a character, so the cut text has 49 bytes before the
    // dots. The short name gives 13 + 4 + 42 = 59 bytes, one below the limit for editing, and
    // stays whole.
    const struct {
        const char* what;
        const std::string* name;  // null: adding
        std::string caption;
    } cases[] = {
        {"added", nullptr, "Add monitor: Ping" + wide.substr(0, 32) + "..."},
        {"edited", &label, "Edit monitor Ping" + wide.substr(0, 32) + "..."},
        {"edited, short", &shortName, "Edit monitor " + shortName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto monitor = NewObject();
        monitor->m_nType = 1;
        if (c.name != nullptr) {
            monitor->m_strName = c.name->c_str();
            monitor->SetProp("", "zqpluginname", true, PropertyValue("Wide"));
            monitor->SetProp("", "zq_plan", true, PropertyValue("3"));
        }
        std::string caption, title;
        // A null monitor means adding, so the object prepared above is handed over just for the
        // rows that have a name.
        Run("Wide", c.name != nullptr ? monitor.get() : nullptr, {[&](CMonitorDialog& d) {
                caption = d.m_strCaption;
                ASSERT_NE(d.GetTitleBar(), nullptr);
                title = d.GetTitleBar()->GetTitle();
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(title, c.caption) << "the title bar shows what was cut";
    }
    tarvex::set_ansi_code_page(before);
}

TEST_F(MonitorDialogTest, ScreenshotsInEnglishAndChinese) {
    // 1033 is the locale id of US English, 2052 that of Simplified Chinese. The language is set
    // before Run, so each dialog is built in it from the start.
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        Run("Ping", nullptr, {[&](CMonitorDialog& d) {
                // Fills the mandatory host, so the pictures show a page in use.
                Type(d, "_MachineName", "10.1.1.1");
                Shot(std::string("monitor-dialog-page1-") + tag);
                d.Sheet()->SetActivePage(1);
                Shot(std::string("monitor-dialog-page2-") + tag);
                // Plain numbers are positions on the sheet: 0 is page1, 1 is page2, 2 the
                // thresholds and 3 page3. They differ from the positions in Pages(), where page3
                // is 0.
                d.Sheet()->SetActivePage(3);
                Shot(std::string("monitor-dialog-page3-") + tag);
                d.Sheet()->SetActivePage(d.ConditionsPage());
                Shot(std::string("monitor-dialog-thresholds-") + tag);
                // Goes back to the tab with the host field before giving it the focus; the
                // expanded help line then has that field's text to show.
                d.Sheet()->SetActivePage(0);
                Click(*d.GetDlgItem(CMonitorDialog::kHelpBox));
                Field(d, "_MachineName")->GetControl()->SetFocus();
                Shot(std::string("monitor-dialog-help-") + tag);
                d.EndDialog(IDCANCEL);
            }});
    }
}

}  // namespace monitor_dialog_test
