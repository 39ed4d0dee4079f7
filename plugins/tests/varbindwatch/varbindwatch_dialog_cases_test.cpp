// The custom monitor dialog's own rules on the headless screen (English): a type id drawn once
// per dialog (an OK refused for its empty description keeps it for the next OK), an edited type
// whose name cannot change (a stored type without a text shows an empty cell), and the list's
// Escape, which ends it with a type still pending.
#include <string>
#include <vector>

#include "varbindwatch_windows_fixture.h"

namespace varbindwatch_windows_test {

class VarbindWatchDialogCasesTest : public VarbindWatchWindowsTest {};

TEST_P(VarbindWatchDialogCasesTest, ATypeIdIsDrawnOncePerDialog) {
    BoxAnswerer boxes(*display_, {"Discription can't be empty!"});
    DialogDriver outputs(
        [] { return tarvex::user::FindWindowBy(nullptr, nullptr, "Add OID Return Value"); },
        [](HWND dialog, int) {
            ::SetWindowText(::GetDlgItem(dialog, 1008), "1.3.6.1.2.1.1.3.0");
            ::SetWindowText(::GetDlgItem(dialog, 1005), "uptime");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, 1, 0);
            ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    auto plug = [] { return VwRoot(VwControl(500)); };
    const std::vector<ScriptStep> steps = {
        [&] {
            ::SetWindowText(::GetDlgItem(plug(), 1006), "Uptime");
            ::SendMessage(plug(), WM_COMMAND, 1001, 0);
        },
        [&] { ::SendMessage(plug(), WM_COMMAND, IDOK, 0); },  // no description: 1029
        [&] {
            ::SetWindowText(::GetDlgItem(plug(), 1007), "Time since the start");
            ::SendMessage(plug(), WM_COMMAND, IDOK, 0);
        },
    };
    Call("VarbindWatch", steps);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{"Discription can't be empty!"});
    // The first OK drew Oid_1; the second saved under it and drew no other.
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqhelp"), "Time since the start");
    EXPECT_EQ(TreeProp(server, "ZQ_INI", "PluginDataTemplate", "zqIndex"), "2");
}

TEST_P(VarbindWatchDialogCasesTest, AnEditedTypeKeepsItsNameAndShowsStoredValues) {
    // Oid_7's second output gets a data type the dialog has no text for.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "PluginData", "Oid_7\\Output\\Oid2", key, 8), 1);
    vorn::VariableData odd("counter64");
    EditProperty(key, "zqdatatype", odd);
    CloseCTHandle(key);
    bool labelEnabled = true;
    DialogDriver types(500, [&](HWND dialog, int) {
        labelEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1006)) != FALSE;
        EXPECT_TRUE(Capture("vw-plug-edit"));
        ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    auto list = [] { return VwControl(1000); };
    const std::vector<ScriptStep> steps = {
        [&] { ClickLine(list(), 0, 0, 23); },
        [&] { ::SendMessage(VwRoot(list()), WM_COMMAND, 1002, 0); },
    };
    Call("DynSnmpConf", steps);
    // The name of a stored type cannot change; its picture shows the odd type's cell empty.
    EXPECT_FALSE(labelEnabled);
}

TEST_P(VarbindWatchDialogCasesTest, EscapeEndsTheListWithATypePending) {
    BoxAnswerer boxes(*display_, {"Please set the default threshold new monitoring stations"});
    DialogDriver outputs(
        [] { return tarvex::user::FindWindowBy(nullptr, nullptr, "Add OID Return Value"); },
        [](HWND dialog, int) {
            ::SetWindowText(::GetDlgItem(dialog, 1008), "1.3.6.1.4.9");
            ::SetWindowText(::GetDlgItem(dialog, 1005), "v");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, 0, 0);
            ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    DialogDriver types(500, [](HWND dialog, int) {
        ::SetWindowText(::GetDlgItem(dialog, 1006), "Pending");
        ::SetWindowText(::GetDlgItem(dialog, 1007), "Left without thresholds");
        ::SendMessage(dialog, WM_COMMAND, 1001, 0);
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    auto list = [] { return VwControl(1000); };
    const std::vector<ScriptStep> steps = {
        [&] { ::SendMessage(VwRoot(list()), WM_COMMAND, 1001, 0); },
        [&] { ::SendMessage(VwRoot(list()), WM_COMMAND, IDCANCEL, 0); },  // Escape
    };
    Call("DynSnmpConf", steps);
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "Oid_1"));
}

TEST_P(VarbindWatchDialogCasesTest, AFailedAddLeavesNoRowAndNothingPending) {
    BoxAnswerer boxes(*display_, {"Save monitor failed", "Add failed!",
                                  "Please set the default threshold new monitoring stations"});
    DialogDriver outputs(
        [] { return tarvex::user::FindWindowBy(nullptr, nullptr, "Add OID Return Value"); },
        [](HWND dialog, int) {
            ::SetWindowText(::GetDlgItem(dialog, 1008), "1.3.6.1.4.7");
            ::SetWindowText(::GetDlgItem(dialog, 1005), "v");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, 0, 0);
            ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    // The MonitorEx half cannot be written while the dialog saves: every EntityTemplate open
    // fails with a lost connection until the dialog is gone.
    DialogDriver types(500, [this](HWND dialog, int) {
        ::SetWindowText(::GetDlgItem(dialog, 1006), "Unsaved");
        ::SetWindowText(::GetDlgItem(dialog, 1007), "Its save fails");
        ::SendMessage(dialog, WM_COMMAND, 1001, 0);
        standins::Fault down;
        down.kind = standins::FaultKind::ForceStatus;
        down.status = 107;
        down.service = 3;
        down.command = 3;
        down.operation = 'E';
        down.count = 0;
        data_->InjectFault(down);
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    auto list = [] { return VwControl(1000); };
    const std::vector<ScriptStep> steps = {
        [&] { ::SendMessage(VwRoot(list()), WM_COMMAND, 1001, 0); },
        [&] {
            data_->ClearFaults();
            // Nothing pending: OK ends the list at once.
            ::SendMessage(VwRoot(list()), WM_COMMAND, IDOK, 0);
        },
    };
    Call("DynSnmpConf", steps);
    EXPECT_EQ(types.seen, 1);
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{"Save monitor failed", "Add failed!"}));
    // What the save had made is gone again.
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_1"));
}

INSTANTIATE_TEST_SUITE_P(English, VarbindWatchDialogCasesTest, ::testing::Values(1033u));

}  // namespace varbindwatch_windows_test
