// The two small choosers on the headless screen: the id dialog shows its text; the statistics
// chooser refuses no monitor (34490) and, in mode 1, no interval (33562), gives the chosen
// interval's value, reads the start time in mode 2 whatever the flag, and is shorter in mode 3;
// pictures in English and Chinese (<build>/artefacts/console/configuration/).
#include <gtest/gtest.h>

#include "batch_dialog_fixture.h"
#include "console/configuration/monitor_id_show_dlg.h"
#include "console/configuration/monitor_stat_dlg.h"
#include "console/configuration/register.h"

namespace chooser_dlgs_test {

using batch_dialog_fixture::BatchDialogFixture;

// Serves whatever pairs the test puts in entries: the value given back first, the text to read
// second. Left empty, it acts as a page that offers no interval. A request holds only a pointer to
// it, so the object must outlive the dialog run.
class TwoIntervals : public MonitorStatIntervals {
public:
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::pair<std::string, std::string>> IntervalEntries() const override {
        return entries;
    }
};

// Runs the statistics chooser over the tree nodes and objects inherited from the base fixture. A
// test fills a request, hands RunStat its steps and reads the results back from the same request.
class ChooserDlgsTest : public BatchDialogFixture {
protected:
    // The callbacks capture this and hand out raw pointers into the fixture, so a source is good
    // only as long as the test object lives. An id that is not found gives nullptr from both
    // lookups.
    CMonitorComboEx::Source Objects() {
        CMonitorComboEx::Source s;
        s.root = [this] { return &root_; };
        s.findNode = [this](const std::string& id) -> TreeData* {
            for (auto& node : nodes_)
                if (node->GetId().GetString() == id) return node.get();
            return nullptr;
        };
        s.findObject = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        // One icon key for every node, whatever the node is; these tests do not look at icons.
        s.iconKey = [](TreeData*) { return std::string("COMMON_S_WHITE"); };
        return s;
    }
    // Builds the dialog inside the callback, because the owner window exists only there. DoModal
    // blocks until a step ends the dialog, so steps may capture the caller's locals by reference,
    // and what OK writes to the request can be read once this returns.
    INT_PTR RunStat(MonitorStatRequest& request,
                    std::vector<std::function<void(CMonitorStatDlg&)>> steps) {
        return RunDialogScriptWith<CMonitorStatDlg>(std::move(steps), [&](CWnd& owner) {
            CMonitorStatDlg dialog(request, Objects());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Ticks first and applies second, so that the selection taken over already includes this id.
    static void Pick(CMonitorStatDlg& d, const char* id) {
        d.m_cbMonitors.CheckItemById(id, TRUE);
        d.m_cbMonitors.ApplySelection();
    }
};

TEST_F(ChooserDlgsTest, TheIdDialogShowsItsText) {
    // Only the first pair spells out its type; the list's element type is deduced from it and the
    // second pair is converted.
    for (auto [locale, shot] :
         {std::pair<LCID, const char*>{1033, "monitor-id-en"}, {2052, "monitor-id-zh"}}) {
        UseLanguage(locale);
        ShowMonitorIdRequest request;
        request.text = "1.SD.1.SubMonitor.Ping_2";
        std::string shown;
        EXPECT_EQ(
            RunDialogScriptWith<CMonitorIdShowDlg>({[&, shot = shot](CMonitorIdShowDlg& d) {
                                                        CString text;
                                                        d.m_edText.GetWindowText(text);
                                                        shown = text.GetString();
                                                        Shot(shot);
                                                        // WM_NULL has no effect of its own; posting it gives
                                                        // the modal loop another message to turn on before
                                                        // the OK step.
                                                        d.PostMessage(WM_NULL, 0, 0);
                                                    },
                                                    [&](CMonitorIdShowDlg& d) { Click(d, IDOK); }},
                                                   [&](CWnd& owner) {
                                                       CMonitorIdShowDlg dialog(request);
                                                       dialog.m_pParentWnd = &owner;
                                                       return dialog.DoModal();
                                                   }),
            IDOK);
        EXPECT_EQ(shown, request.text);
    }
}

// Each refused case lacks just one thing. "no monitor" still picks interval 1, so 34490 can only
// come from the missing monitor; the two 33562 cases have a monitor and differ in whether there
// was an interval to pick.
TEST_F(ChooserDlgsTest, IntervalModeNeedsAMonitorAndAnInterval) {
    TwoIntervals none, two;
    two.entries = {{"3600", "One hour"}, {"86400", "One day"}};
    const struct {
        const char* what;
        const TwoIntervals* intervals;
        const char* monitor;  // null: none chosen
        int pick;             // interval index, -1 none
        // For a refused OK this is the IDCANCEL the step itself ends the dialog with, which shows
        // that OK had left it open.
        INT_PTR result;
        int refusal;  // 0: none
        const char* value;
    } cases[] = {
        {"no monitor", &two, nullptr, 1, IDCANCEL, 34490, ""},
        {"the page offers no interval", &none, "1.SD.1.SubMonitor.Ping_1", -1, IDCANCEL, 33562, ""},
        {"no interval chosen", &two, "1.SD.1.SubMonitor.Ping_1", -1, IDCANCEL, 33562, ""},
        {"one day", &two, "1.SD.1.SubMonitor.Ping_1", 1, IDOK, 0, "86400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MonitorStatRequest request;
        request.mode = 1;
        request.intervals = c.intervals;
        std::string boxes;
        const INT_PTR result = RunStat(request, {[&](CMonitorStatDlg& d) {
                                           if (c.monitor != nullptr) Pick(d, c.monitor);
                                           // Index 1 is the second entry, "One day", hence the
                                           // value 86400; -1 leaves the combo without a selection.
                                           d.m_cbIntervals.SetCurSel(c.pick);
                                           // SendMessage returns only when OK has been handled, so
                                           // a refusal's text is already in boxes when the next
                                           // line runs.
                                           boxes =
                                               Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
                                           // A window still visible means OK was refused, and
                                           // without this call the modal loop would never end.
                                           // After an accepted OK the call must not happen, or
                                           // IDCANCEL would replace the IDOK result.
                                           if (::IsWindowVisible(d.m_hWnd)) d.EndDialog(IDCANCEL);
                                       }});
        EXPECT_EQ(result, c.result);
        if (c.refusal != 0) {
            EXPECT_NE(boxes.find(Text(c.refusal)), std::string::npos) << boxes;
        }
        // Checked for refusals too: there the value has to stay empty.
        EXPECT_EQ(request.intervalValue, c.value);
        if (c.result == IDOK) {
            EXPECT_EQ(request.monitorIds, std::vector<std::string>{"1.SD.1.SubMonitor.Ping_1"});
        }
    }
}

TEST_F(ChooserDlgsTest, StartModeReadsThePickerWhateverTheFlagAndMonitorsModeIsShorter) {
    MonitorStatRequest start;
    start.mode = 2;
    // These start at values the checks below reject, so a step that never ran cannot pass
    // unnoticed.
    int startHeight = 0;
    bool intervalsShown = true;
    EXPECT_EQ(RunStat(start, {[&](CMonitorStatDlg& d) {
                          CRect r;
                          d.GetWindowRect(&r);
                          startHeight = r.Height();
                          intervalsShown = d.m_cbIntervals.IsWindowVisible() != FALSE;
                          Pick(d, "1.SD.2");
                          // Zeroed first, so minutes and seconds are 0 and the expected text ends
                          // in 08:00:00.
                          SYSTEMTIME st{};
                          st.wYear = 2026;
                          st.wMonth = 12;
                          st.wDay = 1;
                          st.wHour = 8;
                          d.m_picker.SetTime(&st);
                          d.SendMessage(WM_COMMAND, IDOK, 0);
                      }}),
              IDOK);
    EXPECT_FALSE(intervalsShown);
    EXPECT_FALSE(start.useStartTime);
    EXPECT_EQ(start.startTime, "2026-12-01 08:00:00");
    // The picked id names a device, not a monitor, so it arrives in deviceIds.
    EXPECT_EQ(start.deviceIds, std::vector<std::string>{"1.SD.2"});

    MonitorStatRequest only;
    only.mode = 3;
    int onlyHeight = 0;
    bool pickerShown = true;
    RunStat(only, {[&](CMonitorStatDlg& d) {
                CRect r;
                d.GetWindowRect(&r);
                onlyHeight = r.Height();
                pickerShown = d.m_picker.IsWindowVisible() != FALSE;
                d.EndDialog(IDCANCEL);
            }});
    EXPECT_FALSE(pickerShown);
    // The mode 2 height measured above is the yardstick, so both runs must use the same language
    // and screen.
    EXPECT_EQ(onlyHeight, startHeight - CMonitorStatDlg::kShortenBy);
}

// Entry 0 of the combo stands for every type, so the types sit one place further down: index 1 is
// monitorTypes[0], "Ping", and index 2 is monitorTypes[1], "Cpu". Unlike the interval in mode 1,
// no pick at all is accepted and means the same as entry 0.
TEST_F(ChooserDlgsTest, TypeModeGivesThePluginOfTheChosenTypeOrNoneForEvery) {
    const struct {
        const char* what;
        int pick;  // combo index, -1 none
        const char* plugin;
    } cases[] = {
        {"every type", 0, ""},
        {"nothing picked", -1, ""},
        // Two plug-ins of one label stay apart by their place.
        {"the second of two alike", 2, "Cpu"},
        {"the first", 1, "Ping"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MonitorStatRequest request;
        request.mode = 4;
        request.monitorTypes = {{"Ping", "Probe"}, {"Cpu", "Probe"}};
        // A leftover name shows that OK clears the field when no single type is chosen.
        request.pluginName = "stale";
        int entries = 0;
        bool pickerShown = true;
        std::string first;
        EXPECT_EQ(RunStat(request, {[&](CMonitorStatDlg& d) {
                              entries = d.m_cbIntervals.GetCount();
                              CString text;
                              d.m_cbIntervals.GetLBText(0, text);
                              first = text.GetString();
                              pickerShown = d.m_picker.IsWindowVisible() != FALSE;
                              Pick(d, "1.SD.1");
                              d.m_cbIntervals.SetCurSel(c.pick);
                              d.SendMessage(WM_COMMAND, IDOK, 0);
                          }}),
                  IDOK);
        // Two types plus the entry for every type; equal labels are not merged.
        EXPECT_EQ(entries, 3);
        EXPECT_EQ(first, Text(33044));
        EXPECT_FALSE(pickerShown);
        EXPECT_EQ(request.pluginName, c.plugin);
        EXPECT_EQ(request.deviceIds, std::vector<std::string>{"1.SD.1"});
    }
    // From here on only pictures are taken. Both runs end in IDCANCEL and share one request, and
    // the labels differ so the entries can be told apart.
    UseLanguage(2052);
    MonitorStatRequest request;
    request.mode = 4;
    request.monitorTypes = {{"Ping", "Ping"}, {"Cpu", "CPU"}};
    RunStat(request, {[&](CMonitorStatDlg& d) {
                Pick(d, "1.SD.1");
                d.m_cbIntervals.SetCurSel(2);
                Shot("monitor-stat-types-zh");
                d.EndDialog(IDCANCEL);
            }});
    UseLanguage(1033);
    RunStat(request, {[&](CMonitorStatDlg& d) {
                Pick(d, "1.SD.1");
                d.m_cbIntervals.SetCurSel(2);
                Shot("monitor-stat-types-en");
                d.EndDialog(IDCANCEL);
            }});
}

TEST_F(ChooserDlgsTest, StatisticsChooserPicturedInEnglishAndChinese) {
    TwoIntervals two;
    two.entries = {{"3600", "One hour"}, {"86400", "One day"}};
    for (auto [locale, shot] :
         {std::pair<LCID, const char*>{1033, "monitor-stat-en"}, {2052, "monitor-stat-zh"}}) {
        UseLanguage(locale);
        MonitorStatRequest request;
        // The mode keeps its default here; the run is for the picture and its result is not
        // checked.
        request.intervals = &two;
        RunStat(request, {[&, shot = shot](CMonitorStatDlg& d) {
                    Pick(d, "1.SD.1.SubMonitor.Ping_1");
                    d.m_cbIntervals.SetCurSel(0);
                    Shot(shot);
                    d.EndDialog(IDCANCEL);
                }});
    }
}

TEST_F(ChooserDlgsTest, BothAreOpenedByRequest) {
    // Registration has to come first: HasDialog looks a dialog up by its request type.
    RegisterConfiguration();
    EXPECT_TRUE(HasDialog<ShowMonitorIdRequest>());
    EXPECT_TRUE(HasDialog<MonitorStatRequest>());
}

}  // namespace chooser_dlgs_test
