// The passive-monitor dialogs on the headless screen, driven by clicks and typed keys: one
// monitor added or edited (what each property becomes and in which page, the refusals, the add
// mode's layout, the unit shown for a stored unit), several added at once (names, the count's
// cap), and the list of ids (intervals, the save of all with its one report, the export that
// appends); pictures in English and Chinese (<build>/artefacts/console/alerts/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/more_passive_dlg.h"
#include "console/alerts/passive_monitor_dlg.h"
#include "console/alerts/passive_monitor_fields.h"
#include "console/alerts/register.h"
#include "console/alerts/show_passive_id_dlg.h"
#include "console/common/request_dialogs.h"
#include "console/core/text_format.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"

namespace passive_dialogs_test {

// Builds a monitor of type 1 that the caller owns. Without an id, m_strId stays as the constructor
// left it.
std::unique_ptr<CCommObj> Monitor(const std::string& id = std::string()) {
    auto monitor = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText("guid"));
    monitor->m_nType = 1;
    if (!id.empty()) monitor->m_strId = id;
    return monitor;
}

// A property's value and the page it is kept in ("" the main set).
std::string At(CCommObj& monitor, const char* name) {
    CString source;
    PropertyValue value;
    // A marker instead of an empty string, so that a property that was never set can't be mistaken
    // for one that is set but empty.
    if (!monitor.GetProp(name, source, value)) return "(none)";
    const std::string page = source.GetString();
    // An empty page name and "main" both mean the main set and get no prefix, so "1" kept in page2
    // reads "page2:1" while a main value reads just "1".
    return (page.empty() || page == "main" ? std::string() : page + ":") + value.m_strValue;
}

// Adds mouse and keyboard helpers to the alert dialog fixture. Each helper pumps the messages
// until idle, so the dialog has handled the input before the next line looks at it.
class PassiveDialogsTest : public alerts_test::AlertDialogTest {
protected:
    PassiveDialogsTest() : AlertDialogTest(800, 600) {}
    void ClickIn(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        // Six pixels in from the left edge and halfway down hits the box of a check box as well as
        // an edit or a button, whatever the control's width. GetWindowRect gives screen
        // coordinates, which is what the display expects.
        display_->Click(r.left + 6, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    void TypeIn(CWnd& dialog, int id, const std::string& text) {
        // The old text is cleared directly, and the click then gives the edit the focus that the
        // typed keys need. With an empty text the edit is just left empty.
        dialog.SetDlgItemText(id, "");
        ClickIn(dialog, id);
        if (!text.empty()) display_->TypeText(text);
        display_->PumpUntilIdle();
    }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
    // Collects the texts a dialog passes to m_refuse, in order, so a test can compare the whole
    // sequence of refusals.
    std::vector<std::string> refused_;
};

using PassiveStep = std::function<void(CPassiveMonitorDlg&)>;

// Runs the add dialog once per case through a list of steps: OK is pressed before each required
// entry is filled in, so each gap must be refused with the dialog still open, and the last OK
// creates the monitor.
TEST_F(PassiveDialogsTest, AddingOneMonitorWritesItsPropertiesAndRefusesGaps) {
    const struct {
        const char* name;
        bool check;
        const char* interval;
        int unit;  // the combo item chosen
        const char* distance;
        const char* unitValue;
        // The stored flag is the reverse of the check box: ticked gives "0", not ticked gives "1".
        // With the box off, the interval written is the default of 10 minutes.
        const char* checkValue;
    } cases[] = {
        {"check off", false, "", 0, "10", "minute", "page2:1"},
        {"check on, 3 x 5 s", true, "3", 0, "3", "5seconds", "page2:0"},
        {"check on, 2 h", true, "2", 2, "2", "hour", "page2:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPassiveMonitorDlg dialog;
        dialog.m_strPlugin = "MonitorPassive";
        dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
        refused_.clear();
        // Filled in by the first step, while the dialog exists, and compared after Run, when its
        // controls can no longer be asked.
        CRect ok, cancel, client, before;
        bool idShown = true;
        std::vector<PassiveStep> steps = {
            [&](CPassiveMonitorDlg& d) {
                d.GetDlgItem(IDOK)->GetWindowRect(&ok);
                d.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
                // GetWindowRect answers in screen coordinates; the expected positions are relative
                // to the dialog's client area, so both rectangles are converted first.
                d.ScreenToClient(&ok);
                d.ScreenToClient(&cancel);
                d.GetClientRect(&client);
                idShown = d.GetDlgItem(CPassiveMonitorDlg::kIdEdit)->IsWindowVisible() != 0;
                EXPECT_FALSE(Enabled(d, CPassiveMonitorDlg::kIntervalEdit));
                ClickIn(d, IDOK);  // no name
            },
            [&](CPassiveMonitorDlg& d) { TypeIn(d, CPassiveMonitorDlg::kNameEdit, "Door sensor"); },
            [&](CPassiveMonitorDlg& d) { ClickIn(d, IDOK); },  // no description
            [&](CPassiveMonitorDlg& d) {
                TypeIn(d, CPassiveMonitorDlg::kDescriptionEdit, "Lobby");
            },
        };
        // Only a ticked box makes the interval a required entry, so these cases get one more
        // refused OK before the interval is typed.
        if (c.check) {
            steps.push_back([&](CPassiveMonitorDlg& d) {
                ClickIn(d, CPassiveMonitorDlg::kIntervalCheck);
                EXPECT_TRUE(Enabled(d, CPassiveMonitorDlg::kIntervalEdit));
                ClickIn(d, IDOK);  // no interval
            });
            steps.push_back([&](CPassiveMonitorDlg& d) {
                TypeIn(d, CPassiveMonitorDlg::kIntervalEdit, c.interval);
                // The unit is selected in code, not by mouse, since the case is about what is
                // stored for an item: item 0 is "5seconds" and item 2 is "hour".
                d.m_cbUnit.SetCurSel(c.unit);
            });
        }
        steps.push_back([&](CPassiveMonitorDlg& d) { ClickIn(d, IDOK); });
        EXPECT_EQ(Run(dialog, steps), IDOK);
        // The refusals must come one at a time in the order the gaps were met: name, description
        // and, with the box ticked, interval. One missing or doubled message makes the lists
        // differ.
        std::vector<std::string> expected = {
            host_.LoadText(CPassiveMonitorDlg::kTextNoName),
            host_.LoadText(CPassiveMonitorDlg::kTextNoDescription)};
        if (c.check) expected.push_back(host_.LoadText(CPassiveMonitorDlg::kTextNoInterval));
        EXPECT_EQ(refused_, expected);
        // Add mode: no id, OK and Cancel at 150 and 250, 80 pixels above the first client bottom.
        EXPECT_FALSE(idShown);
        EXPECT_EQ(ok.left, 150);
        EXPECT_EQ(cancel.left, 250);
        EXPECT_EQ(ok.Width(), 80);
        // The client height is read after the dialog shrank, so the 20 pixels are added back
        // before going 80 up. A final height of 300 would put the buttons at 300 + 20 - 80 = 240.
        EXPECT_EQ(ok.top, client.Height() + 20 - 80) << "placed before the dialog lost 20 pixels";
        // The dialog hands over the new monitor here, and the test owns it from then on. It is
        // checked for null before the properties are read.
        std::unique_ptr<CCommObj> made = dialog.TakeCreated();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::string(made->m_strName.view()), "Door sensor");
        EXPECT_EQ(At(*made, "zqname"), "Door sensor");
        EXPECT_EQ(At(*made, "zqhelp"), "Lobby");
        EXPECT_EQ(At(*made, "zqpluginname"), "MonitorPassive");
        EXPECT_EQ(At(*made, "zq_plan"), "4");
        EXPECT_EQ(At(*made, "zqdisable"), "0");
        EXPECT_EQ(At(*made, "_important_level"), "");
        // The interval and its unit are expected without a page prefix, so they belong to the main
        // set, while zq_checkerr belongs to page2. A value written to the wrong page fails here
        // even if it is correct.
        EXPECT_EQ(At(*made, "_distancetime"), c.distance);
        EXPECT_EQ(At(*made, "_distancetime_unit"), c.unitValue);
        EXPECT_EQ(At(*made, "zq_checkerr"), c.checkValue);
    }
}

// Opens a stored monitor, changes its name and switches the interval check off. The changes must
// land in the very object passed in the request, and nothing new may be created.
TEST_F(PassiveDialogsTest, EditingShowsTheStoredIntervalAndChangesTheObjectInPlace) {
    const struct {
        const char* unit;
        // Units are compared exactly: "days" is unknown and "Hour" differs in case, so both show
        // item 0 just as "5seconds" does.
        int item;
    } cases[] = {{"hour", 2}, {"5seconds", 0}, {"minute", 1}, {"days", 0}, {"Hour", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        std::unique_ptr<CCommObj> monitor = Monitor("1.SD.1.7");
        monitor->m_strName = "Door sensor";
        alerts::SetPassiveProp(*monitor, "", "_distancetime", "6");
        alerts::SetPassiveProp(*monitor, "", "_distancetime_unit", c.unit);
        // "0" stands for a ticked box, which is why the interval edit is expected to be enabled
        // when the dialog opens.
        alerts::SetPassiveProp(*monitor, "page2", "zq_checkerr", "0");
        EditPassiveMonitorRequest request;
        request.plugin = "MonitorPassive";
        request.monitor = monitor.get();
        request.zqname = "Door sensor";
        request.zqhelp = "Lobby";
        CPassiveMonitorDlg dialog(request);
        // No combo item has index -1, so the comparison after Run also fails if the first step was
        // never reached.
        int shown = -1;
        std::string id, title;
        Run(dialog,
            std::vector<PassiveStep>{
                [&](CPassiveMonitorDlg& d) {
                    shown = d.m_cbUnit.GetCurSel();
                    CString text;
                    d.GetDlgItemText(CPassiveMonitorDlg::kIdEdit, text);
                    id = text.GetString();
                    title = d.GetTitleBar() ? d.GetTitleBar()->GetTitle() : "";
                    EXPECT_TRUE(Enabled(d, CPassiveMonitorDlg::kIntervalEdit));
                    TypeIn(d, CPassiveMonitorDlg::kNameEdit, "Back door");
                },
                // The check off: the interval stays as stored.
                [&](CPassiveMonitorDlg& d) { ClickIn(d, CPassiveMonitorDlg::kIntervalCheck); },
                [&](CPassiveMonitorDlg& d) { ClickIn(d, IDOK); },
            });
        EXPECT_EQ(shown, c.item);
        EXPECT_EQ(id, "1.SD.1.7");
        EXPECT_EQ(title, host_.LoadText(CPassiveMonitorDlg::kTextEditTitle) + "Door sensor");
        EXPECT_EQ(std::string(monitor->m_strName.view()), "Back door");
        EXPECT_EQ(At(*monitor, "zqname"), "Back door");
        EXPECT_EQ(At(*monitor, "_distancetime"), "6");
        // With the check off the unit is not written back. This matters for "days" and "Hour": the
        // combo shows item 0 for them, and saving that item would replace the stored unit with
        // "5seconds".
        EXPECT_EQ(At(*monitor, "_distancetime_unit"), c.unit);
        EXPECT_EQ(At(*monitor, "zq_checkerr"), "page2:1");
        EXPECT_EQ(dialog.TakeCreated(), nullptr);
    }
}

// Tries three unusable counts and then a good one in the same dialog. "0" does nothing, "1001" is
// over the limit and "3x" is refused since the whole text must be a number; the dialog stays open
// each time, and only "3" closes it.
TEST_F(PassiveDialogsTest, SeveralMonitorsAtOnceAreNamedByNumberAndTheCountIsBounded) {
    using Step = std::function<void(CMorePassiveDlg&)>;
    AddPassiveMonitorsRequest request;
    request.plugin = "MorePassive";
    CMorePassiveDlg dialog(request);
    dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
    const INT_PTR result =
        Run(dialog, std::vector<Step>{
                        [&](CMorePassiveDlg& d) { TypeIn(d, CMorePassiveDlg::kCountEdit, "0"); },
                        [&](CMorePassiveDlg& d) { ClickIn(d, IDOK); },  // nothing, no message
                        [&](CMorePassiveDlg& d) { TypeIn(d, CMorePassiveDlg::kCountEdit, "1001"); },
                        [&](CMorePassiveDlg& d) { ClickIn(d, IDOK); },
                        [&](CMorePassiveDlg& d) { TypeIn(d, CMorePassiveDlg::kCountEdit, "3x"); },
                        [&](CMorePassiveDlg& d) { ClickIn(d, IDOK); },
                        [&](CMorePassiveDlg& d) { TypeIn(d, CMorePassiveDlg::kCountEdit, "3"); },
                        [&](CMorePassiveDlg& d) { ClickIn(d, IDOK); },
                    });
    EXPECT_EQ(result, IDOK);
    // Two messages for three failed tries: the count of 0 is ignored silently, so it must not
    // appear in the list.
    EXPECT_EQ(refused_,
              (std::vector<std::string>{"At most 1000 monitors can be added at once.",
                                        host_.LoadText(CMorePassiveDlg::kTextNotANumber)}));
    // The new monitors are put into the request that was given to the dialog, so it has to outlive
    // the dialog's work. The size is asserted first because the loop indexes three entries.
    ASSERT_EQ(request.monitors.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        CCommObj& made = *request.monitors[static_cast<std::size_t>(i)];
        // Numbering starts at 1, so the monitors are "Passive monitor 1" to "Passive monitor 3",
        // and the same text serves as description.
        const std::string name = "Passive monitor " + std::to_string(i + 1);
        EXPECT_EQ(std::string(made.m_strName.view()), name);
        EXPECT_EQ(At(made, "zqhelp"), name);
        EXPECT_EQ(At(made, "zqpluginname"), "MorePassive");
        // This dialog keeps the interval and unit in page1, unlike the one for a single monitor,
        // which uses the main set.
        EXPECT_EQ(At(made, "_distancetime"), "page1:10");
        EXPECT_EQ(At(made, "_distancetime_unit"), "page1:minute");
        EXPECT_EQ(At(made, "zq_checkerr"), "page2:0");
    }
    // A text table whose name pattern asks for more than a number is never handed to printf.
    EXPECT_EQ(FormatText("%s %n %d", {std::int64_t{4}}), "%s %n 4");
}

TEST_F(PassiveDialogsTest, TheIdListShowsIntervalsSavesAllAndAppendsItsExport) {
    // Owns the monitors while the request holds plain pointers to them, so it must live as long as
    // both dialogs are in use.
    std::vector<std::unique_ptr<CCommObj>> owned;
    const struct {
        const char* id;
        const char* name;
        const char* distance;
        const char* unit;
        const char* check;
    } rows[] = {{"1.SD.1.7", "Door", "3", "5seconds", "0"},
                {"1.SD.1.8", "Window", "2", "hour", "0"},
                {"1.SD.1.9", "Gate", "10", "minute", "1"}};
    ShowPassiveIdsRequest request;
    for (const auto& r : rows) {
        owned.push_back(Monitor(r.id));
        CCommObj& m = *owned.back();
        alerts::SetNewPassiveMonitor(m, r.name, "MonitorPassive", std::string(r.name) + " sensor");
        // Set after SetNewPassiveMonitor, so the interval, unit and check flag from the table are
        // the ones that stand.
        alerts::SetPassiveProp(m, "", "_distancetime", r.distance);
        alerts::SetPassiveProp(m, "", "_distancetime_unit", r.unit);
        alerts::SetPassiveProp(m, "page2", "zq_checkerr", r.check);
        request.monitors.push_back(&m);
    }
    // The process id in the name keeps test runs going on at the same time from writing to one
    // file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tarvex-passive-ids-" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the dialog opens the file to append.
    std::ofstream(file) << "kept line\n";
    std::vector<std::string> saved, announced, notices;
    const int failing = 1;  // the second save fails
    std::vector<std::string> intervals;
    using Step = std::function<void(CShowPassiveIdDlg&)>;
    // The list is opened in both languages, but it is saved and exported only in the first round.
    // The vectors are declared outside the loop, so the intervals add up to six entries while the
    // saved ids stay at three.
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        CShowPassiveIdDlg dialog(request);
        // Stands in for whatever normally supplies the key: the body runs at once with a null key
        // and the result reports success.
        dialog.m_withKey = [](const std::function<void(void*& key)>& body) {
            void* key = nullptr;
            body(key);
            return true;
        };
        dialog.m_save = [&](CCommObj& m, void*&) {
            saved.push_back(std::string(m.m_strId.view()));
            // The id is recorded first, so size - 1 is the index of the current save. For the
            // second monitor that is 2 - 1 = 1, equal to failing, and a non-zero result tells the
            // dialog that the save failed.
            return static_cast<int>(saved.size()) - 1 == failing ? 1 : 0;
        };
        dialog.m_announce = [&](CCommObj& m) {
            announced.push_back(std::string(m.m_strId.view()));
        };
        dialog.m_notice = [&](const std::string& text) { notices.push_back(text); };
        // Returning true means that a file was chosen, so the export goes ahead without a file
        // dialog.
        dialog.m_chooseFile = [&](std::string& path) {
            path = file;
            return true;
        };
        Run(dialog, std::vector<Step>{
                        [&](CShowPassiveIdDlg& d) {
                            // Column 3 of the list holds the interval text.
                            for (int i = 0; i < d.List().GetItemCount(); ++i)
                                intervals.push_back(d.List().GetItemText(i, 3).GetString());
                            Shot(std::string("passive-id-list-") + (locale == 1033 ? "en" : "zh"));
                            if (locale == 1033) {
                                ClickIn(d, IDOK);
                                ClickIn(d, CShowPassiveIdDlg::kExportButton);
                            }
                        },
                        [&](CShowPassiveIdDlg& d) { ClickIn(d, IDCANCEL); },
                    });
    }
    // Three times "5seconds" is shown as 15 Second. The third monitor has its flag at "1", so its
    // interval stays blank although 10 minutes are stored. The texts are the same in both
    // languages.
    EXPECT_EQ(intervals,
              (std::vector<std::string>{"15 Second", "2 hour", "", "15 Second", "2 hour", ""}));
    EXPECT_EQ(saved, (std::vector<std::string>{"1.SD.1.7", "1.SD.1.8", "1.SD.1.9"}));
    // The failed save of "1.SD.1.8" does not stop the third, but only monitors that were really
    // saved are announced. The failures are counted into one notice at the end.
    EXPECT_EQ(announced, (std::vector<std::string>{"1.SD.1.7", "1.SD.1.9"}));
    EXPECT_EQ(notices, std::vector<std::string>{"1 monitors could not be saved."});
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // "kept line" and its line break are exactly ten characters, so finding them at the start
    // proves that the export did not overwrite the file.
    EXPECT_EQ(text.str().substr(0, 10), "kept line\n");
    // Each column is padded with spaces to 30 characters: "Door" is 4 + 26, "Door sensor" 11 + 19
    // and "1.SD.1.7" 8 + 22.
    EXPECT_NE(text.str().find("Door" + std::string(26, ' ') + "Door sensor" + std::string(19, ' ') +
                              "1.SD.1.7" + std::string(22, ' ') + "\n"),
              std::string::npos);
    std::filesystem::remove(file);
}

TEST_F(PassiveDialogsTest, TheRequestsOpenTheDialogsAndTheDialogsInBothLanguages) {
    // Has to run before the HasDialog checks, which ask whether a dialog is registered for each
    // request type.
    RegisterAlerts();
    EXPECT_TRUE(HasDialog<EditPassiveMonitorRequest>());
    EXPECT_TRUE(HasDialog<AddPassiveMonitorsRequest>());
    EXPECT_TRUE(HasDialog<ShowPassiveIdsRequest>());
    for (LCID locale : {1033, 2052}) {
        // Switched before the dialogs are built, so that their texts are loaded in the language of
        // the picture. Each dialog is then cancelled, so taking pictures changes no monitor.
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        CPassiveMonitorDlg add;
        Run(add, std::vector<PassiveStep>{
                     [&](CPassiveMonitorDlg&) { Shot("passive-monitor-add-" + language); },
                     [&](CPassiveMonitorDlg& d) { ClickIn(d, IDCANCEL); }});
        std::unique_ptr<CCommObj> monitor = Monitor("1.SD.1.7");
        monitor->m_strName = "Door sensor";
        alerts::SetPassiveProp(*monitor, "", "_distancetime", "6");
        alerts::SetPassiveProp(*monitor, "", "_distancetime_unit", "hour");
        alerts::SetPassiveProp(*monitor, "page2", "zq_checkerr", "0");
        CPassiveMonitorDlg edit;
        // Edit mode follows from the monitor pointer being set; here the members are filled in
        // directly instead of through a request. The dialog only borrows the monitor.
        edit.m_pMonitor = monitor.get();
        edit.m_strName = "Door sensor";
        edit.m_strDescription = "Lobby";
        Run(edit, std::vector<PassiveStep>{
                      [&](CPassiveMonitorDlg&) { Shot("passive-monitor-edit-" + language); },
                      [&](CPassiveMonitorDlg& d) { ClickIn(d, IDCANCEL); }});
        CMorePassiveDlg more;
        using Step = std::function<void(CMorePassiveDlg&)>;
        Run(more,
            std::vector<Step>{[&](CMorePassiveDlg&) { Shot("passive-monitors-more-" + language); },
                              [&](CMorePassiveDlg& d) { ClickIn(d, IDCANCEL); }});
    }
}

}  // namespace passive_dialogs_test
