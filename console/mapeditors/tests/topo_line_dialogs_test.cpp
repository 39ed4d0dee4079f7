// The topology editor's line dialogs over the sample main map, driven by scripts: the ends listed
// by name, interfaces from the devices' entity data, interfaces in use refused unless reuse is
// allowed, a hub's single entry, the bandwidth text, the map line dialog of an existing line, and
// the add and edit commands storing what the dialogs give, and the stored monitors both dialogs
// list. Pictures topo_line_dialog_{en,zh}.png and topo_map_line_dialog_en.png.

#include <algorithm>
#include <set>

#include "console/data/entity_tree_node.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/maps/logic_line.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace topo_line_dialogs_test {

using topo_editor_test::TopoEditorFixture;

// Drives the line dialogs modally over the sample main map, giving each a list of steps that read
// and change its controls while DoModal is running. SetUp puts names and interface rows into the
// document before the map is shown, and the expected texts and numbers in the tests rest on those
// values. A test sets a dialog's fields, runs it through Run, then checks what the steps gathered,
// the fields the dialog wrote back and, for the commands, the view's lines and the server's. The
// steps write into the test's locals by reference, which works because Run returns only when the
// dialog is closed.
template <class Dialog>
using Step = std::function<void(Dialog&)>;

class TopoLineDialogsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        // Names that sort against the ids, and interfaces for the switch and the servers.
        Rename("1.SD.4", "Alpha");
        Rename("1.SD.1", "Beta");
        Rename("1.SD.2", "Gamma");
        // The rows are given out of order and the fourth has no label, so a list that is not
        // sorted by number, or that keeps unlabelled rows, shows up in the tests.
        Interfaces("1.SD.4", {{"3", "Gi0/3"}, {"1", "Gi0/1"}, {"2", "Gi0/2"}, {"4", ""}});
        Interfaces("1.SD.1", {{"1", "eth0"}, {"2", "eth1"}});
        Interfaces("1.SD.2", {{"1", "eth0"}});
        view_->ShowTopology(&MainMap());
    }
    void Rename(const std::string& id, const std::string& name) {
        CCommObj* object = nullptr;
        ASSERT_EQ(app_->GetDataDocument().FindCommObj(id, object), 0);
        object->m_strName = CountedText(name);
    }
    // Builds the branch Auto, Auto\Interfaces and one node per interface below the device's root,
    // each node linked both ways through m_pParent and m_children. It appends without looking for
    // an existing branch, so call it once per device.
    void Interfaces(const std::string& id, std::vector<std::pair<std::string, std::string>> rows) {
        CCommObj* object = nullptr;
        ASSERT_EQ(app_->GetDataDocument().FindCommObj(id, object), 0);
        EntityTreeNode& root = *object->Parts().m_deviceData;
        root.m_props["zqname"] = id;
        auto* autoNode = new EntityTreeNode();
        autoNode->m_strPath = "Auto";
        autoNode->m_pParent = &root;
        root.m_children.push_back(autoNode);
        auto* list = new EntityTreeNode();
        list->m_strPath = "Auto\\Interfaces";
        list->m_pParent = autoNode;
        autoNode->m_children.push_back(list);
        int n = 0;
        for (const auto& [name, label] : rows) {
            auto* row = new EntityTreeNode();
            // Paths count from 1 in the order given, apart from the interface number: the switch's
            // first row is Auto\Interfaces\1 but holds interface 3.
            row->m_strPath = "Auto\\Interfaces\\" + std::to_string(++n);
            row->m_pParent = list;
            row->m_props["Name"] = name;
            row->m_props["Label"] = label;
            // Interface 3, which only the switch has, is ten times slower than the others, so the
            // add test can tell which end's speed a new line takes.
            row->m_props["zq_Speed"] = name == "3" ? "100000000" : "1000000000";
            list->m_children.push_back(row);
        }
    }
    // Keeps the combo's own order, so comparing the result checks the sorting as well as the
    // entries.
    static std::vector<std::string> Items(const CDSComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            items.push_back(text.str());
        }
        return items;
    }
    // Gives an empty string when nothing is selected.
    static std::string Chosen(const CDSComboBox& combo) {
        CString text;
        if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
        return text.str();
    }
    // Selects the entry with exactly this text. If there is none, the selection stays as it was
    // and the dialog is still notified, so a mistyped text shows only in later checks.
    static void Choose(CDSComboBox& combo, const std::string& text, CWnd& dialog, int id) {
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString item;
            combo.GetLBText(i, item);
            if (item.str() == text) combo.SetCurSel(i);
        }
        // SetCurSel sends no CBN_SELCHANGE to the parent, so it is sent by hand; the dialog then
        // refills what depends on the choice, such as the interface list of the chosen end.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    // Wraps each step, then lets the script runner open the dialog and returns DoModal's result.
    // The dialog is held by reference, so its fields can be read after the run.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<Step<Dialog>> steps) {
        // The old step is moved into the wrapper before the wrapper takes its place in the list,
        // so the wrapper calls the original step and not itself.
        for (auto& step : steps)
            step = [step = std::move(step)](Dialog& d) {
                step(d);
                // WM_NULL does nothing itself but makes a waiting message loop go round once more.
                // A step may have closed the dialog, hence the window check first.
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
            // The owner window is known only inside the script runner, so the parent is set here,
            // just before DoModal uses it.
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    std::string Text(int id) { return host_.LoadText(id); }
    // Reads the line back from the server's keys instead of the view, so it shows that the line
    // was stored. False also when no key handle can be had.
    bool ServerHasLine(int number) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        CIpLine line;
        return LoadIpLine("line\\" + std::to_string(number), keys, line) == 1 &&
               line.m_nId == number;
    }
    // The message is sent, not posted, so the button's handler has finished when the step returns.
    template <class Dialog>
    static Step<Dialog> Press(int id) {
        return [id](Dialog& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    }
    template <class Dialog>
    Step<Dialog> Picture(const std::string& name) {
        return [this, name](Dialog&) { Shot(name); };
    }
};

// OK is pressed twice: first with interface 1 at the source, which is refused and leaves the
// dialog open, then with a hub and no interface, which is taken. The final IDOK can therefore come
// only from the second press.
TEST_F(TopoLineDialogsTest, ANewLineListsEndsByNameAndRefusesAnInterfaceInUse) {
    CTopoLinConfDialog dialog;
    dialog.m_pEditor = view_.get();
    dialog.m_bEditMode = 0;
    dialog.m_strSrcKey = "1.SD.4";
    dialog.m_strDestKey = "1.SD.1";
    std::vector<std::string> ends, sourceInterfaces, hubInterfaces;
    std::string okText, firstRefusal;
    // Starts as the opposite of what is expected, so the check fails if the first step never runs.
    bool bandwidthShown = true;
    // Only one stderr capture can be open at a time. The step after the first press closes this
    // one and opens another, which separates the refusal from later output.
    testing::internal::CaptureStderr();
    const INT_PTR result = Run<CTopoLinConfDialog>(
        dialog,
        {[&](CTopoLinConfDialog& d) {
             ends = Items(d.m_cbSource);
             sourceInterfaces = Items(d.m_cbSourceIf);
             okText = [&] {
                 CString text;
                 d.GetDlgItem(IDOK)->GetWindowText(text);
                 return text.str();
             }();
             bandwidthShown = d.GetDlgItem(CTopoLinConfDialog::kBandwidthEdit)->IsWindowVisible();
             EXPECT_EQ(Chosen(d.m_cbSource), "Alpha(10.0.0.4)");
             EXPECT_EQ(Chosen(d.m_cbDestination), "Beta(10.0.0.1)");
             // Line 1 joins the switch's interface 1 with the server's: both in use.
             d.m_cbSourceIf.SetCurSel(0);
         },
         Picture<CTopoLinConfDialog>("topo_line_dialog_en"), Press<CTopoLinConfDialog>(IDOK),
         [&](CTopoLinConfDialog& d) {
             firstRefusal = testing::internal::GetCapturedStderr();
             testing::internal::CaptureStderr();
             // A hub at the far end offers only its one entry.
             Choose(d.m_cbDestination, "Hub 1", d, CTopoLinConfDialog::kDestinationCombo);
             hubInterfaces = Items(d.m_cbDestinationIf);
             // The no-interface entry (number 0) never counts as in use.
             d.m_cbSourceIf.SetCurSel(3);
         },
         Press<CTopoLinConfDialog>(IDOK)});
    const std::string later = testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, IDOK) << later;
    // Devices carry their address and hubs do not. The child map and the patch panel also have
    // boxes on this map but are not offered as ends.
    const std::vector<std::string> expectedEnds{"Alpha(10.0.0.4)", "Beta(10.0.0.1)",
                                                "Gamma(10.0.0.2)", "Hub 1", "Hub 2"};
    EXPECT_EQ(ends, expectedEnds);
    // Interfaces by number; an entry without a label is left out; the no-interface entry last.
    const std::vector<std::string> expectedInterfaces{"Gi0/1", "Gi0/2", "Gi0/3", "No interface"};
    EXPECT_EQ(sourceInterfaces, expectedInterfaces);
    EXPECT_EQ(okText, Text(CTopoLinConfDialog::kTextAdd));
    EXPECT_FALSE(bandwidthShown);
    EXPECT_NE(firstRefusal.find("Alpha(10.0.0.4), Gi0/1"), std::string::npos) << firstRefusal;
    EXPECT_EQ(hubInterfaces, std::vector<std::string>{"No interface"});
    EXPECT_EQ(dialog.m_strSrcKey, "1.SD.4");
    // The dialog writes back the node's key, Hub1, not the text shown in the combo, Hub 1.
    EXPECT_EQ(dialog.m_strDestKey, "Hub1");
    EXPECT_EQ(dialog.m_nSrcIf, 0);
}

TEST_F(TopoLineDialogsTest, ReuseAllowsAnInterfaceInUseAndEditingIgnoresTheLinesOwn) {
    const struct {
        bool edit;
        bool reuse;
        INT_PTR result;
    } cases[] = {{false, false, IDABORT}, {false, true, IDOK}, {true, false, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.edit) + " " + std::to_string(c.reuse));
        CIpLine current;
        current.CopyFrom(*view_->FindIpLine(1));
        CTopoLinConfDialog dialog;
        dialog.m_pEditor = view_.get();
        dialog.m_bEditMode = c.edit ? 1 : 0;
        dialog.m_pCurrentLine = c.edit ? &current : nullptr;
        dialog.m_strSrcKey = "1.SD.4";
        dialog.m_strDestKey = "1.SD.1";
        std::string bandwidth;
        testing::internal::CaptureStderr();
        const INT_PTR result = Run<CTopoLinConfDialog>(
            dialog, {[&](CTopoLinConfDialog& d) {
                         // When editing, the selection is left alone, so the interface numbers
                         // checked below are those the dialog took from the line.
                         if (!c.edit) d.m_cbSourceIf.SetCurSel(0);
                         if (c.reuse)
                             ::CheckDlgButton(d.m_hWnd, CTopoLinConfDialog::kReuseCheck,
                                              BST_CHECKED);
                         CString text;
                         d.GetDlgItem(CTopoLinConfDialog::kBandwidthEdit)->GetWindowText(text);
                         bandwidth = text.str();
                     },
                     Press<CTopoLinConfDialog>(IDOK)});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);
        if (c.edit) {
            // The text is in millions of bits per second with six decimals, so 1000000000 reads
            // 1000.000000.
            EXPECT_EQ(bandwidth, "1000.000000");
            EXPECT_EQ(dialog.m_nSrcIf, 1);
            EXPECT_EQ(dialog.m_nDestIf, 1);
        }
    }
    EXPECT_EQ(CTopoLinConfDialog::BandwidthText(2500000), "2.500000");
    // Text that is no number, negative or empty gives 0, and values too large stop at INT64_MAX.
    // The last row times 1000000 is exactly 9223372036854775807, which a double cannot hold: it
    // rounds up to 2^63, just past the range.
    const struct {
        const char* text;
        std::int64_t bits;
    } texts[] = {{"2.5", 2500000},
                 {"100", 100000000},
                 {"fast", 0},
                 {"-3", 0},
                 {"", 0},
                 {"1e30", INT64_MAX},
                 {"9223372036854.775807", INT64_MAX}};
    for (const auto& t : texts)
        EXPECT_EQ(CTopoLinConfDialog::BandwidthBits(t.text), t.bits) << t.text;
}

TEST_F(TopoLineDialogsTest, AddAndEditCommandsStoreWhatTheDialogGives) {
    // Add: from the switch's interface 4 to the database server's, no line uses them.
    view_->m_nClickedId = view_->FindNodeByKey("1.SD.4")->m_nBoxId;
    // The command calls this in place of its own modal run, with the dialog already prepared for
    // the clicked box, so the steps set only the far end and the interfaces.
    view_->m_runLineDialog = [&](CTopoLinConfDialog& dialog) {
        return Run<CTopoLinConfDialog>(
            dialog, {[&](CTopoLinConfDialog& d) {
                         // The destination comes first, because changing it refills its interface
                         // list and would undo an earlier choice there.
                         Choose(d.m_cbDestination, "Gamma(10.0.0.2)", d,
                                CTopoLinConfDialog::kDestinationCombo);
                         // The list is sorted by number, so index 2 is interface 3, as checked
                         // below.
                         d.m_cbSourceIf.SetCurSel(2);  // Gi0/3
                         d.m_cbDestinationIf.SetCurSel(0);
                         ::CheckDlgButton(d.m_hWnd, CTopoLinConfDialog::kReuseCheck, BST_CHECKED);
                     },
                     Press<CTopoLinConfDialog>(IDOK)});
    };
    // Showing the rescanned map left it modified; clearing the flag lets the later check prove
    // that adding a line sets it.
    view_->m_bModified = 0;
    const long arrows = Arrows();
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdAddLine, 0);
    ASSERT_EQ(view_->IpLines().m_lines.size(), 4u);
    const CIpLine& added = *view_->IpLines().m_lines.back();
    EXPECT_EQ(added.m_nId, 4);  // the sample's "max"
    EXPECT_EQ(added.m_strDestId, "1.SD.2");
    EXPECT_EQ(added.m_nSrcIf, 3);
    // The slower end's speed: 100 Mbit/s at the switch's interface 3.
    EXPECT_EQ(added.m_nBandwidth, 100000000);
    EXPECT_TRUE(ServerHasLine(4));
    EXPECT_EQ(Arrows(), arrows + 1);
    EXPECT_TRUE(view_->HasUnsavedChanges());

    // Edit line 1 keeping its ends: the arrow and its bends stay; the bandwidth is the text's.
    CTopoLine* first = nullptr;
    // Chart lines need not have an IP line, so the pointer is checked before the id.
    for (CTopoLine* line : view_->ChartLines())
        if (line->m_pIpLine != nullptr && line->m_pIpLine->m_nId == 1) first = line;
    ASSERT_NE(first, nullptr);
    const COleDispatchDriver arrow = first->FindArrow(Chart());
    const long bend = ChartLongAt(arrow, 33, 1);
    // The same member now holds an arrow's id, where the add command took a box's.
    view_->m_nClickedId = first->m_nArrowId;
    view_->m_runLineDialog = [&](CTopoLinConfDialog& dialog) {
        return Run<CTopoLinConfDialog>(
            dialog, {[&](CTopoLinConfDialog& d) {
                         d.GetDlgItem(CTopoLinConfDialog::kBandwidthEdit)->SetWindowText("2.5");
                     },
                     Press<CTopoLinConfDialog>(IDOK)});
    };
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdEditLine, 0);
    EXPECT_EQ(view_->FindIpLine(1)->m_nBandwidth, 2500000);
    // The arrow is looked up again through the same line object, so this relies on an edit with
    // unchanged ends leaving that object in place.
    const COleDispatchDriver kept = first->FindArrow(Chart());
    ASSERT_TRUE(kept.IsAttached());
    EXPECT_EQ(ChartLongAt(kept, 33, 1), bend);
}

TEST_F(TopoLineDialogsTest, TheMapLineDialogKeepsTheEndsOfAnExistingLine) {
    CLogicLine mapLine;
    mapLine.m_strSrcId = "1.SD.4";
    mapLine.m_strDesId = "1.SD.1";
    // Neither the line nor its map line is added to the map; both live on the stack and must
    // outlast the dialog that points to them.
    CTopoLine line;
    line.m_pLogicLine = &mapLine;
    CTopoLogicLineDialog dialog;
    dialog.m_pEditor = view_.get();
    dialog.m_pLine = &line;
    bool sourceEnabled = true, destinationEnabled = true;
    std::string source, destination;
    const INT_PTR result = Run<CTopoLogicLineDialog>(
        dialog, {[&](CTopoLogicLineDialog& d) {
                     sourceEnabled = d.m_cbSource.IsWindowEnabled();
                     destinationEnabled = d.m_cbDestination.IsWindowEnabled();
                     source = Chosen(d.m_cbSource);
                     destination = Chosen(d.m_cbDestination);
                 },
                 Picture<CTopoLogicLineDialog>("topo_map_line_dialog_en"),
                 Press<CTopoLogicLineDialog>(IDOK)});
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(sourceEnabled);
    EXPECT_FALSE(destinationEnabled);
    // The expected label is made with the map's own device type setting, so the check follows that
    // setting instead of a fixed text.
    EXPECT_EQ(source, view_->FindNodeByKey("1.SD.4")->MakeLabel(MainMap().m_nShowDeviceType));
    EXPECT_EQ(destination, view_->FindNodeByKey("1.SD.1")->MakeLabel(MainMap().m_nShowDeviceType));
    EXPECT_EQ(dialog.m_pSource, view_->FindNodeByKey("1.SD.4"));

    // A new map line with the same node at both ends: told, and taken all the same.
    CTopoLogicLineDialog same;
    // With m_pLine left unset the dialog makes a new line, so its ends can be chosen.
    same.m_pEditor = view_.get();
    testing::internal::CaptureStderr();
    const INT_PTR sameResult = Run<CTopoLogicLineDialog>(
        same,
        {[&](CTopoLogicLineDialog& d) { d.m_cbDestination.SetCurSel(d.m_cbSource.GetCurSel()); },
         Press<CTopoLogicLineDialog>(IDOK)});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sameResult, IDOK);
    EXPECT_NE(told.find(Text(CTopoLogicLineDialog::kTextSameNode)), std::string::npos) << told;
    EXPECT_EQ(same.m_pSource, same.m_pDestination);
}

TEST_F(TopoLineDialogsTest, BothLineDialogsListTheStoredMonitorsThatStillExist) {
    InterfaceMonitor("1.SD.4", 1, 1);
    InterfaceMonitor("1.SD.1", 2, 1);
    // The monitor that is gone stands between two that exist, so a dialog that stopped at the
    // first one missing would lose the last.
    const std::list<std::string> stored = {"1.SD.1.SubMonitor.networkinterface_2",
                                           "9.SD.9.SubMonitor.gone_1",
                                           "1.SD.4.SubMonitor.networkinterface_1"};
    // The gone one is left out (the combo lists the ticks again, by device, once its tree gives
    // up the focus as the dialog opens: rows and ids are compared in any order).
    const std::set<std::string> kept = {"1.SD.1.SubMonitor.networkinterface_2",
                                        "1.SD.4.SubMonitor.networkinterface_1"};
    const auto rowsOf = [](CDSListCtrl& list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0).str());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // The rows show the devices' names, while m_monitors holds the monitors' ids.
    const std::vector<std::string> keptRows = {"Alpha", "Beta"};  // 1.SD.4 and 1.SD.1
    // The IP line dialog editing a line, then the map line dialog of a line.
    CIpLine current;
    current.CopyFrom(*view_->FindIpLine(1));
    current.m_dependencies = stored;
    CTopoLinConfDialog ipDialog;
    ipDialog.m_pEditor = view_.get();
    ipDialog.m_bEditMode = 1;
    ipDialog.m_pCurrentLine = &current;
    ipDialog.m_strSrcKey = "1.SD.4";
    ipDialog.m_strDestKey = "1.SD.1";
    std::vector<std::string> ipRows;
    // The dialog is ended directly with IDCANCEL, so m_monitors is checked as opening the dialog
    // filled it, without OK.
    EXPECT_EQ(Run<CTopoLinConfDialog>(ipDialog, {[&](CTopoLinConfDialog& d) {
                                          ipRows = rowsOf(d.m_lcMonitors);
                                          ::EndDialog(d.m_hWnd, IDCANCEL);
                                      }}),
              IDCANCEL);
    EXPECT_EQ(ipRows, keptRows);
    EXPECT_EQ(std::set<std::string>(ipDialog.m_monitors.begin(), ipDialog.m_monitors.end()), kept);
    // A set hides repeats: an id listed twice would pass the comparison above, but the size would
    // be 3 instead of 2.
    EXPECT_EQ(ipDialog.m_monitors.size(), kept.size());

    CLogicLine mapLine;
    mapLine.m_strSrcId = "1.SD.4";
    mapLine.m_strDesId = "1.SD.1";
    mapLine.m_dependencies = stored;
    CTopoLine line;
    line.m_pLogicLine = &mapLine;
    CTopoLogicLineDialog mapDialog;
    mapDialog.m_pEditor = view_.get();
    mapDialog.m_pLine = &line;
    std::vector<std::string> mapRows;
    EXPECT_EQ(Run<CTopoLogicLineDialog>(mapDialog, {[&](CTopoLogicLineDialog& d) {
                                            mapRows = rowsOf(d.m_lcMonitors);
                                            ::EndDialog(d.m_hWnd, IDCANCEL);
                                        }}),
              IDCANCEL);
    EXPECT_EQ(mapRows, keptRows);
    EXPECT_EQ(std::set<std::string>(mapDialog.m_monitors.begin(), mapDialog.m_monitors.end()),
              kept);
    EXPECT_EQ(mapDialog.m_monitors.size(), kept.size());
}

TEST_F(TopoLineDialogsTest, TheLineDialogInChinese) {
    // The language is switched before the dialog is created, so its texts are loaded in Chinese.
    // Only the result is checked here; the picture is for viewing.
    UseLanguage(2052);
    CTopoLinConfDialog dialog;
    dialog.m_pEditor = view_.get();
    dialog.m_bEditMode = 0;
    const INT_PTR result = Run<CTopoLinConfDialog>(
        dialog, {Picture<CTopoLinConfDialog>("topo_line_dialog_zh"),
                 [](CTopoLinConfDialog& d) { ::EndDialog(d.m_hWnd, IDCANCEL); }});
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace topo_line_dialogs_test
