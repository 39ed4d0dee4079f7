// The statistic type dialog and the report parameter dialog over a small document and local
// tree file, driven from their modal loops: the types offered (passive kinds and plug-ins the
// local tree lacks left out, "zqlabel" over "zqname"), the refusals in order, a type shown with
// every value that still needs one, the pick-monitors mode's scope against its matching monitors,
// a scope entry whose node went; the parameter dialog's modes (a page hearing every OK, an
// unbound OK, an edit with its colour, a stale parameter text, the network-interface layout) and
// every return type offered; the type filter's types below a node, once each, its ticks and its
// all-types root; the TopN alert report settings (its refusals, the calculation kind, the objects).
// Pictures in English and Chinese under
// <build>/artefacts/console/reports/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/controls/monitor_tree_ex.h"
#include "console/core/tree_data.h"
#include "console/data/return.h"
#include "console/reports/chart/sel_handtailor.h"
#include "console/reports/definitions/dlg_type_filter.h"
#include "console/reports/definitions/real_monitor_dlg.h"
#include "console/reports/definitions/standard_colour_choice.h"
#include "console/reports/definitions/statis_param_add_dlg.h"
#include "console/reports/definitions/topn_alert_rset_dlg.h"
#include "console/reports/definitions/type_filter_item.h"
#include "controls_fixture.h"
#include "local_tree.h"
#include "object_document.h"
#include "platform/color_dialog.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace definition_dialogs_test {

// Later counts rest on this layout. The first device has six monitors of five plug-ins, as
// PageProbe comes twice; the second has one PageProbe monitor, and the third has none. Adding a
// monitor here changes the type filter's expected items and perhaps the scopes too.
constexpr const char* kDevice = "1.SD.80";
constexpr const char* kWeb = "1.SD.80.SubMonitor.PageProbe_1";
constexpr const char* kMail = "1.SD.80.SubMonitor.PageProbe_2";
constexpr const char* kNamed = "1.SD.80.SubMonitor.NamedProbe_1";
constexpr const char* kBoth = "1.SD.80.SubMonitor.BothProbe_1";
constexpr const char* kSyslog = "1.SD.80.SubMonitor.SyslogPassive_1";
constexpr const char* kGhost = "1.SD.80.SubMonitor.GhostProbe_1";
constexpr const char* kOther = "1.SD.81";
constexpr const char* kOtherWeb = "1.SD.81.SubMonitor.PageProbe_3";
constexpr const char* kEmpty = "1.SD.82";

// SendMessage returns after the OK handler has run, so a step can go on to read or change the
// dialog at once. The empty message posted afterwards gives a waiting modal loop something to
// take, so that it turns once more and can notice that the dialog has ended.
void PressOk(CWnd& dialog) {
    ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    if (::IsWindow(dialog.m_hWnd)) ::PostMessage(dialog.m_hWnd, WM_NULL, 0, 0);
}

// Searches depth first: an item, then everything below it, then its next sibling. It sees only
// items already in the control, and a null start gives null. Each item's data is cast to TreeData,
// so it must not be used on the type filter's tree, whose items point to strings.
CDSTreeCtrl::Node* FindItem(CDSTreeCtrl::Node* item, const std::string& id) {
    for (; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && node->GetId().str() == id) return item;
        if (CDSTreeCtrl::Node* found = FindItem(item->pChild, id)) return found;
    }
    return nullptr;
}

std::string ItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

// The texts come in list order, so a position in the result is also the index SetCurSel takes.
std::vector<std::string> Items(CDSComboBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetLBText(i, text);
        items.push_back(text.str());
    }
    return items;
}

// Shared ground for the dialog tests: a local tree file with plug-in entries, a document whose
// monitors name those plug-ins, and told_, which collects what the dialogs would tell the user.
// The parameter, filter and alert fixtures derive from it and add their own hooks.
class DefinitionDialogsTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }
    void SetUp() override {
        ControlsTest::SetUp();
        // Three outputs, one each of double, INT32 and text. The statistic type dialog must offer
        // the first two and leave out the text one; the capitals in "INT32" also show that the
        // data type matches whatever its case.
        tree_.Put("PluginData", "PageProbe", {{"zqlabel", "Service probe"}});
        tree_.Put("PluginData", "PageProbe\\Output\\load",
                  {{"zqlabel", "Load"}, {"zqdatatype", "double"}, {"zqunit", "%"}});
        tree_.Put("PluginData", "PageProbe\\Output\\queue",
                  {{"zqlabel", "Queue"}, {"zqdatatype", "INT32"}});
        tree_.Put("PluginData", "PageProbe\\Output\\status",
                  {{"zqlabel", "Status"}, {"zqdatatype", "text"}});
        // This plug-in has only a "zqname" and only a text output. The first makes the type dialog
        // fall back from the label, and the second leaves it without a value to choose, which the
        // refusal test needs.
        tree_.Put("PluginData", "NamedProbe", {{"zqname", "Named probe"}});
        tree_.Put("PluginData", "NamedProbe\\Output\\state",
                  {{"zqlabel", "State"}, {"zqdatatype", "text"}});
        // With both names set, the type dialog must show "Both label".
        tree_.Put("PluginData", "BothProbe", {{"zqlabel", "Both label"}, {"zqname", "Both name"}});
        tree_.Put("PluginData", "BothProbe\\Output\\v",
                  {{"zqlabel", "V"}, {"zqdatatype", "double"}});
        // This entry exists locally, so when the type dialog leaves the type out, that is because
        // the kind is passive and not because its data is lacking.
        tree_.Put("PluginData", "SyslogPassive", {{"zqlabel", "Syslog"}});
        tree_.Put("EntityTemplate", "Server", {{"zqlabel", "Server"}});
        host_.treeFile = tree_.File();
        // The names set the tree order that the pick test expects: "Mail queue" sorts before "Web
        // service", although the web monitor has the lower id.
        document_.Fill({{"1.SG.1", 3, "Data centre", 1},
                        {kDevice, 2, "Mail server", 1},
                        {kOther, 2, "Web server", 1},
                        {kEmpty, 2, "Spare server", 1},
                        {kWeb, 1, "Web service", 1},
                        {kMail, 1, "Mail queue", 1},
                        {kNamed, 1, "Named", 1},
                        {kBoth, 1, "Both", 1},
                        {kSyslog, 1, "Syslog", 1},
                        {kGhost, 1, "Ghost", 1},
                        {kOtherWeb, 1, "Front page", 1}});
        // GhostProbe has no PluginData entry. The type dialog therefore leaves it out, while the
        // type filter lists it under its bare name.
        const std::pair<const char*, const char*> plugins[] = {
            {kWeb, "PageProbe"},     {kMail, "PageProbe"},       {kNamed, "NamedProbe"},
            {kBoth, "BothProbe"},    {kSyslog, "SyslogPassive"}, {kGhost, "GhostProbe"},
            {kOtherWeb, "PageProbe"}};
        for (const auto& [id, plugin] : plugins) {
            CCommObj* object = nullptr;
            controls_test::ObjectDocument::Document().FindCommObj(id, object);
            // Stops SetUp before a null object is used, should an id be missing from the filled
            // document.
            ASSERT_NE(object, nullptr);
            object->SetProp(CString(""), CString("zqpluginname"), false,
                            PropertyValue(std::string(plugin)));
        }
    }
    void TearDown() override {
        host_.treeFile = reinterpret_cast<void*>(-1);
        ControlsTest::TearDown();
    }
    // Runs a dialog modally below the script's owner window while the steps act on it from inside
    // its loop. The parent has to be set before DoModal. The result is the dialog's own, or
    // IDABORT when the steps run out with the dialog still open, which is how the tests recognise
    // a refused OK.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
        return RunDialogScriptWith<Dialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Sends the dialog's messages to told_ and answers its permission question with yes, so
    // neither depends on the console around it.
    void Prepare(CRealMonitorDlg& dialog) {
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        dialog.m_canUseReports = [] { return true; };
    }
    // The fatal check leaves only this helper; the step that called it runs on, and the test's
    // later checks then show the missing tick.
    static void Tick(CRealMonitorDlg& d, const std::string& id) {
        CDSTreeCtrl::Node* item = FindItem(d.m_tree.GetRootItem(), id);
        ASSERT_NE(item, nullptr) << id;
        d.m_tree.SetCheck(item, TRUE);
    }
    // The position among the type names doubles as the combo box index, which holds because both
    // lists run in the same order. A type not offered gives -1, and SetCurSel then clears the
    // choice.
    static int TypeIndex(CRealMonitorDlg& d, const std::string& plugin) {
        const auto& names = d.TypeNames();
        const auto it = std::find(names.begin(), names.end(), plugin);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
    // The step runs inside the dialog's loop, where paint messages may still be waiting, so the
    // dialog and its children are painted at once before the screen is captured. The same name
    // overwrites an earlier picture, hence the language suffix.
    void PictureNow(CWnd& dialog, const std::string& name) {
        ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Any language other than 1033 is marked as Chinese; the tests use only 1033 and 2052.
    std::string Suffix(LCID language) const { return language == 1033 ? "_en" : "_zh"; }

    LocalTree tree_;
    controls_test::ObjectDocument document_;
    // Messages pile up over a whole test, so loops that compare the full list clear it first.
    std::vector<std::string> told_;
};

// ---- The statistic type dialog ---------------------------------------------------------------

TEST_F(DefinitionDialogsTest, TypesAreTheDocumentsNonPassivePluginsByTheirLocalLabel) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        RealMonitorRequest request;
        CRealMonitorDlg dialog(request);
        Prepare(dialog);
        std::vector<std::string> names;
        std::vector<std::string> texts;
        std::vector<std::string> params;
        std::vector<std::string> paramTexts;
        std::string ok;
        Run<CRealMonitorDlg>(dialog, {[&](CRealMonitorDlg& d) {
                                 names = d.TypeNames();
                                 texts = Items(d.m_cbTypes);
                                 // SetCurSel sends no notification, so the test sends
                                 // CBN_SELCHANGE itself. Without it the parameter list would not
                                 // follow the new type.
                                 d.m_cbTypes.SetCurSel(TypeIndex(d, "PageProbe"));
                                 ::SendMessage(d.m_hWnd, WM_COMMAND,
                                               MAKEWPARAM(CRealMonitorDlg::kTypes, CBN_SELCHANGE),
                                               0);
                                 params = d.ParamNames();
                                 paramTexts = Items(d.m_cbParams);
                                 ok = ItemText(d, IDOK);
                                 d.SetDlgItemText(CRealMonitorDlg::kLabel, "Web load");
                                 Tick(d, kWeb);
                                 PictureNow(d, "real_monitor_dlg" + Suffix(language));
                                 ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                             }});
        EXPECT_EQ(names, (std::vector<std::string>{"BothProbe", "NamedProbe", "PageProbe"}));
        EXPECT_EQ(texts, (std::vector<std::string>{"Both label", "Named probe", "Service probe"}));
        EXPECT_EQ(params, (std::vector<std::string>{"load", "queue"})) << "int32 and double only";
        // A unit goes in brackets after the label, and an output without one shows the label
        // alone: "Load" with "%" becomes "Load(%)", while "Queue" stays as it is.
        EXPECT_EQ(paramTexts, (std::vector<std::string>{"Load(%)", "Queue"}));
        // LoadText is asked again in each round, so the expected text follows the language just
        // set.
        EXPECT_EQ(ok, host_.LoadText(CRealMonitorDlg::kAddOkText));
        EXPECT_EQ(request.created, nullptr) << "a cancel makes nothing";
    }
}

TEST_F(DefinitionDialogsTest, OkRefusesInItsOrderAndKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        const char* label;
        const char* plugin;
        bool tick;
        int text;
    };
    // Each case breaks one rule and meets the others, so exactly one message may appear. The tick
    // goes on the web monitor even for NamedProbe: a ticked monitor of another type is enough to
    // get past the scope check, and the missing value is then what stops OK.
    const Case cases[] = {
        {"no label", "", "PageProbe", true, CRealMonitorDlg::kNoLabelText},
        {"no value", "Named", "NamedProbe", true, CRealMonitorDlg::kNoParamText},
        {"nothing ticked", "Web", "PageProbe", false, CRealMonitorDlg::kNoScopeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the check below compares the whole list and not just its
        // last entry.
        told_.clear();
        RealMonitorRequest request;
        CRealMonitorDlg dialog(request);
        Prepare(dialog);
        const INT_PTR result = Run<CRealMonitorDlg>(
            dialog, {[&](CRealMonitorDlg& d) {
                d.SetDlgItemText(CRealMonitorDlg::kLabel, c.label);
                d.m_cbTypes.SetCurSel(TypeIndex(d, c.plugin));
                ::SendMessage(d.m_hWnd, WM_COMMAND,
                              MAKEWPARAM(CRealMonitorDlg::kTypes, CBN_SELCHANGE), 0);
                if (c.tick) Tick(d, kWeb);
                PressOk(d);
            }});
        EXPECT_EQ(result, IDABORT) << "still open after OK";
        EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(c.text)});
        EXPECT_EQ(request.created, nullptr);
    }
    // No type at all: a local tree without the plug-ins offers none.
    host_.treeFile = reinterpret_cast<void*>(-1);
    told_.clear();
    RealMonitorRequest request;
    CRealMonitorDlg dialog(request);
    Prepare(dialog);
    int types = -1;
    // Here the type, the value and the scope are all missing, yet only the missing type is told.
    // This shows that OK checks the type before the other two and stops at its first refusal.
    Run<CRealMonitorDlg>(dialog, {[&](CRealMonitorDlg& d) {
                             types = d.m_cbTypes.GetCount();
                             d.SetDlgItemText(CRealMonitorDlg::kLabel, "Any");
                             PressOk(d);
                         }});
    EXPECT_EQ(types, 0);
    EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(CRealMonitorDlg::kNoTypeText)});
}

TEST_F(DefinitionDialogsTest, AnEditWithEveryValueKeepsTheListOffAndDropsAScopeEntryThatWent) {
    // The request holds a plain pointer to this object and the dialog writes its result into it,
    // so it must outlive the dialog.
    CRealMonitorTypeData type;
    type.m_nId = 4;
    type.m_strLabel = "Web load";
    type.m_strPluginName = "PageProbe";
    type.m_strParam = "queue";
    // With every value to be shown there is no single one to choose, so the parameter list is
    // disabled. It still shows the stored "queue" by its label, "Queue", and OK keeps that
    // parameter.
    type.m_nShowAllParam = 1;
    type.m_nCount = 7;
    // The second id is not in the document. It can have no item in the tree, so OK writes back a
    // scope of the web monitor alone.
    type.m_scope = {kWeb, "1.SD.99.SubMonitor.PageProbe_9"};
    RealMonitorRequest request;
    request.edit = 1;
    request.type = &type;
    CRealMonitorDlg dialog(request);
    Prepare(dialog);
    // These start at the opposite of what is expected, so a step that never ran cannot pass the
    // checks.
    bool paramsEnabled = true;
    std::string shownParam;
    bool webTicked = false;
    std::string ok;
    const INT_PTR result =
        Run<CRealMonitorDlg>(dialog, {[&](CRealMonitorDlg& d) {
                                 paramsEnabled = d.m_cbParams.IsWindowEnabled() != FALSE;
                                 shownParam = d.m_cbParams.GetText().str();
                                 CDSTreeCtrl::Node* web = FindItem(d.m_tree.GetRootItem(), kWeb);
                                 webTicked = web != nullptr && (web->dwState & DSTIS_CHECKED) != 0;
                                 ok = ItemText(d, IDOK);
                                 PressOk(d);
                             }});
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(paramsEnabled);
    EXPECT_EQ(shownParam, "Queue");
    EXPECT_TRUE(webTicked);
    EXPECT_EQ(ok, host_.LoadText(CRealMonitorDlg::kEditOkText));
    EXPECT_EQ(type.m_scope, (std::list<std::string>{kWeb}));
    EXPECT_EQ(type.m_strParam, "queue");
    EXPECT_EQ(type.m_nShowAllParam, 1);
    EXPECT_EQ(type.m_nCount, 7) << "what the dialog does not set stays";
    EXPECT_EQ(request.created, nullptr);
}

TEST_F(DefinitionDialogsTest, PickingMonitorsGivesTheTickedMonitorsOfTheTypeWithoutALabel) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        RealMonitorRequest request;
        // In this mode the dialog hides the label box and OK asks for no label. It fills
        // monitorIds and field in the request and creates no statistic type.
        request.multiMonitor = 1;
        request.caption = "Add monitors";
        CRealMonitorDlg dialog(request);
        Prepare(dialog);
        bool labelShown = true;
        std::string caption;
        const INT_PTR result = Run<CRealMonitorDlg>(
            dialog, {[&](CRealMonitorDlg& d) {
                labelShown = ::IsWindowVisible(::GetDlgItem(d.m_hWnd, CRealMonitorDlg::kLabel));
                caption = [&] {
                    CString text;
                    d.GetWindowText(text);
                    return text.str();
                }();
                // The test picks a type but no value, so the field that comes back is the type's
                // first one, "load".
                d.m_cbTypes.SetCurSel(TypeIndex(d, "PageProbe"));
                ::SendMessage(d.m_hWnd, WM_COMMAND,
                              MAKEWPARAM(CRealMonitorDlg::kTypes, CBN_SELCHANGE), 0);
                // Ticking the device takes in the monitors below it, whatever their type. The
                // dialog's scope thus holds the device and the NamedProbe monitor, while
                // monitorIds keeps only PageProbe monitors: two from this device and the one
                // ticked on the other.
                Tick(d, kDevice);
                Tick(d, kOtherWeb);
                PictureNow(d, "real_monitor_dlg_pick" + Suffix(language));
                PressOk(d);
            }});
        ASSERT_EQ(result, IDOK);
        EXPECT_FALSE(labelShown);
        EXPECT_EQ(caption, "Add monitors");
        EXPECT_EQ(request.field, "load");
        // The device's monitors of the type in tree order (by name), then the other device's; the
        // device itself and its monitors of other types are in the scope only.
        EXPECT_EQ(request.monitorIds, (std::vector<std::string>{kMail, kWeb, kOtherWeb}));
        EXPECT_EQ(std::find(dialog.m_scope.begin(), dialog.m_scope.end(), kDevice) !=
                      dialog.m_scope.end(),
                  true);
        EXPECT_EQ(
            std::find(dialog.m_scope.begin(), dialog.m_scope.end(), kNamed) != dialog.m_scope.end(),
            true);
        EXPECT_EQ(request.created, nullptr);
    }
}

// ---- The report parameter dialog -------------------------------------------------------------

class ParamPage : public CWnd {
public:
    std::vector<StatisParamRequest> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The request is copied while the message is handled, because the dialog goes on and fills
        // in its values again at the next OK. Holding the pointer would make both entries show the
        // last choice.
        if (message == kStatisParamChosenMessage)
            heard.push_back(*reinterpret_cast<StatisParamRequest*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Builds one return definition from plain texts; the caller owns it.
std::unique_ptr<CReturn> Definition(const char* name, const char* label, const char* type,
                                    const char* unit) {
    auto definition = std::make_unique<CReturn>();
    definition->m_strName = name;
    definition->m_strLabel = label;
    definition->m_strDataType = type;
    definition->m_strUnit = unit;
    return definition;
}

class ParamDialogTest : public DefinitionDialogsTest {
protected:
    void SetUp() override {
        DefinitionDialogsTest::SetUp();
        // One output each of double, text and datetime. This dialog offers all three, unlike the
        // statistic type dialog, which keeps to numbers.
        outputs_.push_back(Definition("load", "Load", "double", "%"));
        outputs_.push_back(Definition("status", "Status", "text", ""));
        outputs_.push_back(Definition("seen", "Last seen", "datetime", ""));
    }
    // Starts from the console's own source and replaces three hooks: the outputs of a monitor, the
    // translation and the notice. The other hooks keep their real form. The lambdas hold this
    // fixture, so the source must not outlive the test.
    CStatisParamAddDlg::Source Source() {
        CStatisParamAddDlg::Source source = CStatisParamAddDlg::DocumentSource();
        source.returns = [this](const std::string& id, std::list<CReturn*>& lent,
                                std::vector<std::unique_ptr<CReturn>>& made) {
            // Noting each id asked for lets a test prove that a mode never looks up parameters.
            asked_.push_back(id);
            // These two monitors share definitions that outputs_ goes on owning, so the dialog
            // gets bare pointers and must not delete them.
            if (id == kWeb || id == kMail)
                for (auto& d : outputs_) lent.push_back(d.get());
            // This monitor's definition is made for the occasion and handed over with its
            // ownership, which covers the second way a source can answer. It has no data type and
            // no unit. Any other id gets nothing.
            if (id == kOtherWeb) made.push_back(Definition("Data0", "Data0", "", ""));
        };
        // Labels pass through unchanged, so the expected texts are the same in both languages.
        source.translate = [](const std::string& label) { return label; };
        source.notice = [this](const std::string& text) { told_.push_back(text); };
        return source;
    }
    // Stands in for a pick in the monitor list: the tree's chosen node is set first, then the
    // dialog is told. The id travels as a bare pointer, which is sound because SendMessage returns
    // only after the handler is done.
    static void Choose(CStatisParamAddDlg& d, const char* id) {
        ASSERT_NE(d.m_cbMonitor.GetTree(), nullptr);
        d.m_cbMonitor.GetTree()->m_pChosenNode = controls_test::ObjectDocument::Node(id);
        ::SendMessage(d.m_hWnd, CMonitorComboEx::kChosenMessage, 0, reinterpret_cast<LPARAM>(id));
    }
    std::vector<std::unique_ptr<CReturn>> outputs_;
    std::vector<std::string> asked_;
};

TEST_F(ParamDialogTest, EachOkOfABoundAddReachesThePageAndTheDialogStaysOpen) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        ParamPage page;
        // The page is never shown; it only has to be a window that can receive the message.
        ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        StatisParamRequest request;
        // A page handle in the request binds the dialog: each OK sends the request there and
        // leaves the dialog open, so only the cancel at the end of the step closes it and gives
        // IDCANCEL.
        request.page = page.m_hWnd;
        CStatisParamAddDlg dialog(request, Source());
        std::vector<std::string> items;
        std::string scale;
        bool colourShown = true;
        const INT_PTR result =
            Run<CStatisParamAddDlg>(dialog, {[&](CStatisParamAddDlg& d) {
                                        scale = d.m_cbScale.GetText().str();
                                        colourShown = d.m_btColour.IsWindowVisible() != FALSE;
                                        Choose(d, kWeb);
                                        items = Items(d.m_cbParameter);
                                        PictureNow(d, "statis_param_add" + Suffix(language));
                                        // The first OK takes the values the dialog chose itself,
                                        // the first parameter "load" and the scale 1.
                                        PressOk(d);
                                        // Index 1 is "Status", and index 9 of the scale list is
                                        // 100, so the page's second message must carry "status"
                                        // and 100.0.
                                        d.m_cbParameter.SetCurSel(1);
                                        d.m_cbScale.SetCurSel(9);
                                        PressOk(d);
                                        ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                                    }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(scale, "1");
        EXPECT_FALSE(colourShown);
        EXPECT_EQ(items, (std::vector<std::string>{"Load(%)", "Status", "Last seen"}))
            << "every return type is offered";
        // A fatal check, because the lines below index both entries.
        ASSERT_EQ(page.heard.size(), 2u);
        EXPECT_EQ(page.heard[0].monitorId, kWeb);
        EXPECT_EQ(page.heard[0].field, "load");
        EXPECT_EQ(page.heard[0].scale, 1.0);
        EXPECT_EQ(page.heard[1].field, "status");
        EXPECT_EQ(page.heard[1].scale, 100.0);
        page.DestroyWindow();
    }
}

TEST_F(ParamDialogTest, AnUnboundAddClosesAndAStaleParameterTextIsRefused) {
    StatisParamRequest request;
    CStatisParamAddDlg dialog(request, Source());
    const INT_PTR result = Run<CStatisParamAddDlg>(dialog, {[&](CStatisParamAddDlg& d) {
                                                       // With no page in the request, OK writes the choice
                                                       // into the request and closes the dialog. The field
                                                       // "Data0" can only come from the definition made for
                                                       // this monitor.
                                                       Choose(d, kOtherWeb);
                                                       PressOk(d);
                                                   }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.monitorId, kOtherWeb);
    EXPECT_EQ(request.field, "Data0");
    EXPECT_TRUE(told_.empty());

    StatisParamRequest edit;
    edit.mode = StatisParamRequest::kEdit;
    edit.monitorId = kWeb;
    // None of the web monitor's outputs matches this text, so the combo box shows it without a
    // chosen item. OK then refuses, although the box is not empty, and leaves the request's field
    // as it was.
    edit.field = "Gone(%)";
    edit.scale = 10.0;
    CStatisParamAddDlg stale(edit, Source());
    std::string shown;
    const INT_PTR refused = Run<CStatisParamAddDlg>(stale, {[&](CStatisParamAddDlg& d) {
                                                        shown = d.m_cbParameter.GetText().str();
                                                        PressOk(d);
                                                    }});
    EXPECT_EQ(refused, IDABORT);
    EXPECT_EQ(shown, "Gone(%)") << "the text stays shown with no item chosen";
    EXPECT_EQ(told_,
              std::vector<std::string>{host_.LoadText(CStatisParamAddDlg::kNoParameterText)});
    EXPECT_EQ(edit.field, "Gone(%)");
}

TEST_F(ParamDialogTest, AnEditShowsItsParameterScaleAndColourAndTakesTheChosenColour) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        StatisParamRequest request;
        request.mode = StatisParamRequest::kEdit;
        request.monitorId = kMail;
        request.monitorName = "Mail queue";
        // The request holds the output's name and the dialog shows its label: "status" appears as
        // "Status", and OK gives the name back.
        request.field = "status";
        request.scale = 1000.0;
        request.color = RGB(255, 0, 0);
        CStatisParamAddDlg dialog(request, Source());
        std::string shown;
        std::string scale;
        std::string ok;
        COLORREF colour = 0;
        const INT_PTR result = Run<CStatisParamAddDlg>(
            dialog, {[&](CStatisParamAddDlg& d) {
                shown = d.m_cbParameter.GetText().str();
                scale = d.m_cbScale.GetText().str();
                ok = ItemText(d, IDOK);
                colour = d.m_btColour.GetColour();
                // The palette is opened and painted by hand so that the picture contains it.
                // Escape then closes it, so the colour that comes back is the one set on the
                // button afterwards.
                d.m_btColour.DropPalette();
                ::RedrawWindow(d.m_btColour.Palette().m_hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
                PictureNow(d, "statis_param_edit_colour" + Suffix(language));
                ::SendMessage(d.m_btColour.Palette().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
                // Takes the place of a palette pick; OK reads the colour from the button.
                d.m_btColour.SetColour(RGB(0, 128, 0));
                PressOk(d);
            }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(shown, "Status");
        EXPECT_EQ(scale, "1000");
        EXPECT_EQ(ok, host_.LoadText(CStatisParamAddDlg::kEditOkText));
        EXPECT_EQ(colour, RGB(255, 0, 0));
        // The request keeps the colour as an int while RGB gives an unsigned value, hence the
        // cast.
        EXPECT_EQ(request.color, static_cast<int>(RGB(0, 128, 0)));
        EXPECT_EQ(request.field, "status");
        EXPECT_EQ(request.monitorId, kMail) << "no pick keeps the monitor";
    }
}

// The palettes' "more colours" entry of both report dialogs, as the console makes them, runs
// the standard colour dialog (full open, on the colour handed in); only OK changes the colour.
TEST_F(ParamDialogTest, MoreColoursRunsTheStandardColourDialogInBothReportDialogs) {
    // Both dialogs must bring a hook of their own by default. The rest of the test calls the
    // shared function directly and would not notice a missing one.
    ASSERT_TRUE(CStatisParamAddDlg::DocumentSource().moreColours);
    ASSERT_TRUE(CSelHandtailor::DocumentSource().chooseColour);
    const struct {
        UINT button;
        bool chosen;
        COLORREF after;
    } cases[] = {{IDOK, true, RGB(10, 20, 30)}, {IDCANCEL, false, RGB(200, 0, 0)}};
    for (const auto& c : cases) {
        // Both cases start from one colour and move the dialog to RGB(10, 20, 30) before the
        // button is pressed. OK must bring that colour back, and a cancel must leave RGB(200, 0,
        // 0) in the caller's variable.
        COLORREF colour = RGB(200, 0, 0);
        COLORREF openedWith = 0;
        bool fullOpen = false;
        bool chosen = false;
        RunDialogScriptWith<CColorDialog>({[&](CColorDialog& d) {
                                              openedWith = d.CurrentColour();
                                              fullOpen = d.IsFullOpen();
                                              d.SetCurrentColor(RGB(10, 20, 30));
                                              d.SendMessage(WM_COMMAND, c.button, 0);
                                          }},
                                          [&](CWnd& owner) {
                                              // Called from the script's owner function, so the
                                              // colour dialog runs its modal loop here while the
                                              // step above acts on it. The Boolean answer is
                                              // turned into a dialog result for the script.
                                              chosen = ChooseStandardColour(colour, &owner);
                                              return chosen ? IDOK : IDCANCEL;
                                          });
        EXPECT_EQ(openedWith, RGB(200, 0, 0)) << c.button;
        EXPECT_TRUE(fullOpen) << c.button;
        EXPECT_EQ(chosen, c.chosen) << c.button;
        EXPECT_EQ(colour, c.after) << c.button;
    }
}

TEST_F(ParamDialogTest, TheNetworkInterfaceModeChoosesOnlyTheMonitorAndTheColour) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        StatisParamRequest request;
        request.mode = StatisParamRequest::kNetworkInterface;
        request.monitorId = kWeb;
        request.monitorName = "Web service";
        request.color = RGB(0, 0, 255);
        CStatisParamAddDlg dialog(request, Source());
        CRect scale;
        CRect window;
        CRect ok;
        CRect parameter;
        CRect colourButton;
        bool listsShown = true;
        const INT_PTR result = Run<CStatisParamAddDlg>(
            dialog, {[&](CStatisParamAddDlg& d) {
                // A hidden control still has its rectangle, so the unused lists can serve as marks
                // for the new layout. The scale list and the OK button are turned into client
                // coordinates; the parameter list and the colour button stay in screen coordinates
                // and are compared only with each other.
                d.m_cbScale.GetWindowRect(&scale);
                d.ScreenToClient(&scale);
                d.GetWindowRect(&window);
                ::GetWindowRect(::GetDlgItem(d.m_hWnd, IDOK), &ok);
                d.ScreenToClient(&ok);
                d.m_cbParameter.GetWindowRect(&parameter);
                d.m_btColour.GetWindowRect(&colourButton);
                listsShown = d.m_cbScale.IsWindowVisible() || d.m_cbParameter.IsWindowVisible();
                PictureNow(d, "statis_param_interface" + Suffix(language));
                PressOk(d);
            }});
        ASSERT_EQ(result, IDOK);
        EXPECT_FALSE(listsShown);
        // The window is cut to end 50 pixels below the hidden scale list, and OK moves up to that
        // list's row.
        EXPECT_EQ(window.Height(), scale.bottom + 50);
        EXPECT_EQ(ok.top, scale.top);
        // The colour button takes over the exact place and size of the hidden parameter list.
        EXPECT_EQ(colourButton.left, parameter.left);
        EXPECT_EQ(colourButton.top, parameter.top);
        EXPECT_EQ(colourButton.Width(), parameter.Width());
        EXPECT_EQ(colourButton.Height(), parameter.Height());
        EXPECT_EQ(request.monitorId, kWeb) << "no pick gives back the monitor it was given";
        EXPECT_EQ(request.color, static_cast<int>(RGB(0, 0, 255)));
        // The list of asked ids is not cleared between rounds, so it must still be empty after
        // both languages.
        EXPECT_TRUE(asked_.empty()) << "no parameter list in this mode";
    }
}

// ---- The type filter -------------------------------------------------------------------------

class TypeFilterTest : public DefinitionDialogsTest {
protected:
    INT_PTR RunFilter(TypeFilterRequest& request,
                      std::vector<std::function<void(CDlgTypeFilter&)>> steps) {
        CDlgTypeFilter dialog(request);
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        return Run<CDlgTypeFilter>(dialog, std::move(steps));
    }
    // Lists the root's children as "name=label" in tree order. An item's data here is the type
    // name as a string, not a TreeData. With a second list, each item's tick goes to the same
    // position there; without a root the result is empty.
    static std::vector<std::string> TypeItems(CDlgTypeFilter& d, std::vector<bool>* ticks) {
        std::vector<std::string> items;
        CDSTreeCtrl::Node* root = d.m_tree.GetRootItem();
        for (CDSTreeCtrl::Node* item = root != nullptr ? root->pChild : nullptr; item != nullptr;
             item = item->pNext) {
            items.push_back(*static_cast<const std::string*>(item->pData) + "=" + item->szText);
            if (ticks != nullptr) ticks->push_back((item->dwState & DSTIS_CHECKED) != 0);
        }
        return items;
    }
};

TEST_F(TypeFilterTest, TheTypesBelowTheNodeAreListedOnceEachWithTheChosenOnesTicked) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        told_.clear();
        TypeFilterRequest request;
        request.node = controls_test::ObjectDocument::Node("1");
        // The first name is among the node's types and must open ticked. The second belongs to no
        // monitor below the node, so it gets no item and is gone from the names after OK.
        request.names = {"NamedProbe", "Elsewhere"};
        std::vector<std::string> items;
        std::vector<bool> ticks;
        std::string rootText;
        CDlgTypeFilter dialog(request);
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        const INT_PTR answer = Run<CDlgTypeFilter>(
            dialog, {[&](CDlgTypeFilter& d) {
                items = TypeItems(d, &ticks);
                rootText = d.m_tree.GetRootItem()->szText;
                PictureNow(d, "type_filter" + Suffix(language));
                CDSTreeCtrl::Node* root = d.m_tree.GetRootItem();
                // Adds a second type to the one already ticked, so the answer has to join the
                // preset choice with the new one.
                for (CDSTreeCtrl::Node* item = root->pChild; item != nullptr; item = item->pNext)
                    if (*static_cast<const std::string*>(item->pData) == "PageProbe")
                        d.m_tree.SetCheck(item, TRUE);
                PressOk(d);
            }});
        ASSERT_EQ(answer, IDOK);
        EXPECT_EQ(rootText, host_.LoadText(CDlgTypeFilter::kAllTypesText));
        // The seven monitors use five plug-ins. The passive type and the one without local data
        // count here, although the statistic type dialog leaves both out.
        ASSERT_EQ(items.size(), 5u) << "PageProbe of two devices is one item";
        EXPECT_NE(std::find(items.begin(), items.end(), "PageProbe=Service probe"), items.end());
        EXPECT_NE(std::find(items.begin(), items.end(), "GhostProbe=GhostProbe"), items.end())
            << "a type without plug-in data is listed by its name";
        // This plug-in has a "zqname" but no "zqlabel". The filter does not fall back on "Named
        // probe" as the statistic type dialog does, but shows the key itself.
        EXPECT_NE(std::find(items.begin(), items.end(), "NamedProbe=NamedProbe"), items.end());
        // The search from position 0 tests whether the item starts with "NamedProbe=", so that
        // item must be ticked and each of the others must not.
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(ticks[i], items[i].rfind("NamedProbe=", 0) == 0) << items[i];
        EXPECT_EQ(request.allTypes, 0);
        std::vector<std::string> names = request.names;
        // Sorted first, so the test does not depend on the order in which the dialog gives the
        // names.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"NamedProbe", "PageProbe"}));
        EXPECT_TRUE(told_.empty());
    }
}

TEST_F(TypeFilterTest, ANodeWithoutMonitorsNeedsTheRootAndATickedRootChoosesEveryType) {
    TypeFilterRequest request;
    // This device has no monitors, so the root stands alone with nothing below it. OK without a
    // tick is refused.
    request.node = controls_test::ObjectDocument::Node(kEmpty);
    request.names = {"Before"};
    int items = -1;
    CDlgTypeFilter empty(request);
    empty.m_tell = [this](const std::string& text) { told_.push_back(text); };
    const INT_PTR refused =
        Run<CDlgTypeFilter>(empty, {[&](CDlgTypeFilter& d) {
                                items = static_cast<int>(TypeItems(d, nullptr).size());
                                PressOk(d);
                            }});
    EXPECT_EQ(refused, IDABORT);
    EXPECT_EQ(items, 0);
    EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(CDlgTypeFilter::kNothingTickedText)});
    EXPECT_EQ(request.names, std::vector<std::string>{"Before"}) << "nothing changes before IDOK";

    // The same request goes into a second dialog. Ticking the lone root is a valid choice: it sets
    // allTypes and leaves no names, so the earlier "Before" goes too.
    CDlgTypeFilter all(request);
    const INT_PTR chosen = Run<CDlgTypeFilter>(all, {[&](CDlgTypeFilter& d) {
                                                   d.m_tree.SetCheck(d.m_tree.GetRootItem(), TRUE);
                                                   PressOk(d);
                                               }});
    ASSERT_EQ(chosen, IDOK);
    EXPECT_EQ(request.allTypes, 1);
    EXPECT_TRUE(request.names.empty());

    // A device's types: its ticked root brings every one of them.
    TypeFilterRequest device;
    device.node = controls_test::ObjectDocument::Node(kDevice);
    CDlgTypeFilter every(device);
    // A ticked root with children sets allTypes and also returns each name below it: the device's
    // six monitors give five names, as PageProbe counts once.
    ASSERT_EQ(Run<CDlgTypeFilter>(every, {[&](CDlgTypeFilter& d) {
                                      d.m_tree.SetCheck(d.m_tree.GetRootItem(), TRUE);
                                      PressOk(d);
                                  }}),
              IDOK);
    EXPECT_EQ(device.allTypes, 1);
    EXPECT_EQ(device.names.size(), 5u);
}

TEST_F(TypeFilterTest, WithoutTheLocalTemplatesTheDialogSaysSoAndListsNothing) {
    // Undoes what the fixture's SetUp set, so the dialog opens without a local tree file.
    host_.treeFile = reinterpret_cast<void*>(-1);
    TypeFilterRequest request;
    request.node = controls_test::ObjectDocument::Node("1");
    CDlgTypeFilter dialog(request);
    dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
    bool rooted = true;
    // The step only looks and cancels, so the one message must come from opening the dialog, not
    // from an OK.
    Run<CDlgTypeFilter>(dialog, {[&](CDlgTypeFilter& d) {
                            rooted = d.m_tree.GetRootItem() != nullptr;
                            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
                        }});
    EXPECT_FALSE(rooted);
    EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(CDlgTypeFilter::kNoCacheText)});
}

TEST(TypeFilterItemTest, CopiesAndAssignmentsCarryTheKeyLabelIndexAndFourthTextOnly) {
    // The defaults are checked first, because the copy below is expected to fall back on them for
    // what it does not carry.
    TypeFilterItem fresh;
    EXPECT_EQ(fresh.m_nIndex, -1);
    EXPECT_EQ(fresh.m_nNumber2, -1);
    EXPECT_TRUE(fresh.m_strKeyPath.empty() && fresh.m_strLabel.empty() &&
                fresh.m_strText3.empty() && fresh.m_strText4.empty());
    TypeFilterItem source;
    source.m_strKeyPath = "Server\\Windows";
    source.m_strLabel = "Windows server";
    source.m_strText3 = "theirs";
    source.m_strText4 = "fourth";
    source.m_nIndex = 3;
    source.m_nNumber2 = 9;
    // A copy is a new object, so the third text and the second number keep their defaults, "" and
    // -1, and not the source's "theirs" and 9.
    const TypeFilterItem copy(source);
    EXPECT_EQ(copy.m_strKeyPath, "Server\\Windows");
    EXPECT_EQ(copy.m_strLabel, "Windows server");
    EXPECT_EQ(copy.m_strText4, "fourth");
    EXPECT_EQ(copy.m_nIndex, 3);
    EXPECT_EQ(copy.m_strText3, "") << "not carried";
    EXPECT_EQ(copy.m_nNumber2, -1) << "not carried";
    // An assignment works on an object that already has values, so the two members not carried
    // keep the target's own "mine" and 5.
    TypeFilterItem target;
    target.m_strText3 = "mine";
    target.m_nNumber2 = 5;
    target = source;
    EXPECT_EQ(target.m_strKeyPath, "Server\\Windows");
    EXPECT_EQ(target.m_nIndex, 3);
    EXPECT_EQ(target.m_strText4, "fourth");
    EXPECT_EQ(target.m_strText3, "mine") << "an assignment leaves it";
    EXPECT_EQ(target.m_nNumber2, 5);
}

// ---- The TopN alert report settings ----------------------------------------------------------

class TopNAlertSetTest : public DefinitionDialogsTest {
protected:
    // Suits tests that need the dialog only within their steps: it is gone when this returns, and
    // the results are read from the request.
    INT_PTR RunSet(TopNAlertRSetRequest& request,
                   std::vector<std::function<void(CTopNAlertRSetDlg&)>> steps) {
        CTopNAlertRSetDlg dialog(request);
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        return Run<CTopNAlertRSetDlg>(dialog, std::move(steps));
    }
};

TEST_F(TopNAlertSetTest, AnAddNeedsATitleAndACountAndGivesTheCheckedObjects) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        told_.clear();
        TopNAlertRSetRequest request;
        std::string ok;
        std::vector<std::string> calcs;
        CTopNAlertRSetDlg dialog(request);
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        const INT_PTR answer = Run<CTopNAlertRSetDlg>(
            dialog, {[&](CTopNAlertRSetDlg& d) {
                ok = ItemText(d, IDOK);
                calcs = Items(d.m_cbCalc);
                // One script presses OK three times. The first finds no title, the second has a
                // title but an empty count, and the third is accepted. The two messages in told_
                // therefore also prove the order, and that a refusal leaves the dialog open.
                PressOk(d);
                d.SetDlgItemText(CTopNAlertRSetDlg::kTitleEdit, "Noisiest");
                d.SetDlgItemText(CTopNAlertRSetDlg::kCountEdit, "");
                PressOk(d);
                d.SetDlgItemText(CTopNAlertRSetDlg::kCountEdit, "15");
                // Index 2 comes back as calc 2. The sort buttons are set by message, which does
                // not clear the others of the group as a click would, so the first is cleared by
                // hand before the second is set; sort is then 1.
                d.m_cbCalc.SetCurSel(2);
                ::SendMessage(::GetDlgItem(d.m_hWnd, CTopNAlertRSetDlg::kFirstSort), BM_SETCHECK, 0,
                              0);
                ::SendMessage(::GetDlgItem(d.m_hWnd, CTopNAlertRSetDlg::kFirstSort + 1),
                              BM_SETCHECK, 1, 0);
                CDSTreeCtrl::Node* device = FindItem(d.m_tree.GetRootItem(), kDevice);
                // A failure here leaves only the step. The dialog is then never confirmed, and the
                // check on the answer fails the test.
                ASSERT_NE(device, nullptr);
                d.m_tree.SetCheck(device, TRUE);
                PictureNow(d, "topn_alert_set" + Suffix(language));
                PressOk(d);
            }});
        ASSERT_EQ(answer, IDOK);
        EXPECT_EQ(ok, host_.LoadText(CTopNAlertRSetDlg::kAddOkText));
        EXPECT_EQ(calcs.size(), 3u);
        EXPECT_EQ(told_,
                  (std::vector<std::string>{host_.LoadText(CTopNAlertRSetDlg::kNoTitleText),
                                            host_.LoadText(CTopNAlertRSetDlg::kNoCountText)}));
        EXPECT_EQ(request.title, "Noisiest");
        EXPECT_EQ(request.count, 15);
        EXPECT_EQ(request.calc, 2);
        EXPECT_EQ(request.sort, 1);
        // A checked device stands for all that is below it, so its id comes back alone, without
        // its monitors.
        EXPECT_EQ(request.objectIds, std::vector<std::string>{kDevice});
    }
}

TEST_F(TopNAlertSetTest, AnEditOfAnUnknownKindChoosesNoneAndTakesAnEmptyScope) {
    TopNAlertRSetRequest request;
    request.edit = 1;
    request.title = "Noisiest";
    request.count = 10;
    // The list has three kinds, indices 0 to 2, so 3 matches none. The box opens without a choice,
    // and OK writes that back as -1 instead of keeping the 3.
    request.calc = 3;
    request.sort = 1;
    // The first monitor is one of six on its device, while the second is the only one on its own.
    // Only the second can therefore come back as its device.
    request.objectIds = {kWeb, kOtherWeb};
    int chosen = 0;
    std::string ok;
    const INT_PTR answer = RunSet(request, {[&](CTopNAlertRSetDlg& d) {
                                      chosen = d.m_cbCalc.GetCurSel();
                                      ok = ItemText(d, IDOK);
                                      PressOk(d);
                                  }});
    ASSERT_EQ(answer, IDOK);
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(ok, host_.LoadText(CTopNAlertRSetDlg::kEditOkText));
    EXPECT_EQ(request.calc, -1);
    EXPECT_EQ(request.sort, 1);
    // A preset monitor below a device never expanded comes back as it was; a device whose every
    // monitor was preset shows checked and comes back as itself.
    EXPECT_EQ(request.objectIds, (std::vector<std::string>{kWeb, kOther}));

    // The second run starts from what the first wrote back. Clearing the root takes the tick off
    // everything below it, including the presets, so no id is left.
    const INT_PTR cleared = RunSet(request, {[&](CTopNAlertRSetDlg& d) {
                                       d.m_tree.SetCheck(d.m_tree.GetRootItem(), FALSE);
                                       PressOk(d);
                                   }});
    ASSERT_EQ(cleared, IDOK);
    EXPECT_TRUE(request.objectIds.empty()) << "no object at all is accepted";
}

}  // namespace definition_dialogs_test
