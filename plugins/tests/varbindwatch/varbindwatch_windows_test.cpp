// libVarbindWatch.so as the console calls it, on the headless screen, in English and Chinese:
// VarbindWatch opens the custom monitor dialog for a new type (four OIDs added through the OID
// dialog, one tested on the task server, OK saves it), DynSnmpConf the list of the device type's
// custom types (a deletion confirmed and told to the console; one that fails keeps its row and
// tells nothing). The nested dialogs run loops of their own: they are driven from the thread's
// timer. Pictures under <build>/artefacts/plugins/varbindwatch/.
#include <dirent.h>

#include <string>
#include <vector>

#include "varbindwatch_windows_fixture.h"

namespace varbindwatch_windows_test {

TEST_P(VarbindWatchWindowsTest, ANewTypeWithFourOidsOneTestedIsSaved) {
    const char* oids[4][3] = {{"1.3.6.1.2.1.1.3.0", "uptime", "1"},
                              {"1.3.6.1.2.1.1.5.0", "name", "0"},
                              {"1.3.6.1.2.1.2.1.0", "ports", "2"},
                              {"1.3.6.1.4.1.9.2.1.58.0", "cpu", "2"}};
    bool addPictured = false, editPictured = false, testPictured = false;
    std::string answer;
    // The OID dialog: the first four fill in an OID each, the fifth (Edit) is pictured and left.
    DialogDriver outputs(1008, [&](HWND dialog, int nth) {
        if (nth == 0) addPictured = Capture("vw-oid-add");
        if (nth < 4) {
            ::SetWindowText(::GetDlgItem(dialog, 1008), oids[nth][0]);
            ::SetWindowText(::GetDlgItem(dialog, 1005), oids[nth][1]);
            ::SetWindowText(::GetDlgItem(dialog, 1006), "");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, std::stoi(oids[nth][2]), 0);
            ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
            return;
        }
        editPictured = Capture("vw-oid-edit");
        ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The test dialog, once its answer is there.
    ThreadTicker tests([&] {
        // By its caption: the custom monitor dialog has a (hidden) 1004 of its own.
        HWND dialog = tarvex::user::FindWindowBy(
            nullptr, nullptr,
            GetParam() == 1033 ? "Test Results"
                               : "\xe6\xb5\x8b\xe8\xaf\x95\xe7\xbb\x93\xe6\x9e\x9c");
        HWND result = dialog ? ::GetDlgItem(dialog, 1004) : nullptr;
        if (result == nullptr || !::IsWindowVisible(dialog)) return false;
        char text[64] = {};
        ::GetWindowText(result, text, sizeof text);
        if (text[0] == '\0') return false;
        answer = text;
        testPictured = Capture("vw-test");
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    auto plug = [] { return VwRoot(VwControl(500)); };
    std::vector<ScriptStep> steps = {
        [&] {
            ::SetWindowText(::GetDlgItem(plug(), 1006), "Switch health");
            ::SetWindowText(::GetDlgItem(plug(), 1007), "Uptime, name, ports and CPU");
        },
    };
    for (int i = 0; i < 4; ++i)
        steps.push_back([&] { ::SendMessage(plug(), WM_COMMAND, 1001, 0); });
    steps.push_back([&] { EXPECT_TRUE(Capture("vw-plug-four")); });
    steps.push_back([&] { ClickLine(VwControl(500), 0, 22); });
    steps.push_back([&] { ::SendMessage(plug(), WM_COMMAND, 1003, 0); });  // Edit OID
    steps.push_back([&] { ::SendMessage(plug(), WM_COMMAND, 1005, 0); });  // Test
    steps.push_back([&] { ::SendMessage(plug(), WM_COMMAND, IDOK, 0); });
    Call("VarbindWatch", steps);
    EXPECT_TRUE(addPictured);
    EXPECT_TRUE(editPictured);
    EXPECT_TRUE(testPictured);
    EXPECT_EQ(answer, "12345");
    // The dialog with its four OIDs, and the test's answer, as kept.
    EXPECT_EQ(DiffersFromKept("vw-plug-four"), "");
    EXPECT_EQ(DiffersFromKept("vw-test"), "");
    // The test carried the device's entries as stored and its own two.
    const auto calls = taskServer_->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].parameters.at("_password"), "9C41D2");
    EXPECT_EQ(calls[0].parameters.at("_oid"), "1.3.6.1.2.1.1.3.0;");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqlabel"), "Switch health");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Input\\page1\\_oid", "zqdefault"),
              "1.3.6.1.2.1.1.3.0;1.3.6.1.2.1.1.5.0;1.3.6.1.2.1.2.1.0;1.3.6.1.4.1.9.2.1.58.0;");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid2", "zqlabel"), "name");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid2", "zqdatatype"), "text");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid1", "zqdatatype"), "double");
    EXPECT_EQ(TreeProp(server, "EntityTemplate", "Net\\Switch\\MonitorEx", "Oid_1"), "0");
}

const char kDeleteFailedEn[] = "Delete failed: the monitor type may still be there.";
const char kDeleteFailedZh[] =
    "\xe5\x88\xa0\xe9\x99\xa4\xe5\xa4\xb1\xe8\xb4\xa5\xef\xbc\x8c\xe7\x9b\x91\xe6\xb5\x8b\xe5"
    "\x99\xa8\xe5\x8f\xaf\xe8\x83\xbd\xe4\xbb\x8d\xe7\x84\xb6\xe5\xad\x98\xe5\x9c\xa8";

bool BoxShowing(const char* text) {
    HWND shown = tarvex::user::FindWindowBy(nullptr, nullptr, text);
    return shown != nullptr && ::IsWindowVisible(shown);
}

TEST_P(VarbindWatchWindowsTest, TheListDeletesAndTellsTheConsoleOnlyWhenItWorked) {
    BoxAnswerer boxes(*display_, {"Confirm delete ?",
                                  "\xe7\xa1\xae\xe5\xae\x9a\xe5\x88\xa0\xe9\x99\xa4\xef\xbc\x9f",
                                  kDeleteFailedEn, kDeleteFailedZh});
    auto list = [] { return VwControl(1000); };
    const std::vector<ScriptStep> steps = {
        [&] {
            EXPECT_TRUE(Capture("vw-list"));
            ClickLine(list(), 0, 0, 23);
        },
        [&] {
            standins::Fault down;
            down.kind = standins::FaultKind::ForceStatus;
            down.status = 107;
            down.service = 3;
            down.command = 3;
            down.operation = 'E';
            data_->InjectFault(down);
            ::SendMessage(VwRoot(list()), WM_COMMAND, 1003, 0);
        },
        // The row is still there: it can be chosen and deleted again. Steps also run at the
        // idles of the boxes in front of the list, so this one waits until both boxes of the
        // refused deletion have been answered and are gone.
        [&] {
            if (boxes.seen.size() < 2 || BoxShowing(kDeleteFailedEn) ||
                BoxShowing(kDeleteFailedZh)) {
                host_->Console().RetryStep();
                return;
            }
            data_->ClearFaults();
            ::SendMessage(VwRoot(list()), WM_COMMAND, 1003, 0);
        },
    };
    Call("DynSnmpConf", steps);
    ASSERT_EQ(host_->Console().notes.size(), 1u);  // the failed deletion told nothing
    EXPECT_EQ(host_->Console().notes[0].first, 0x81Du);
    EXPECT_EQ(host_->Console().notes[0].second, "Net\\Switch\\MonitorEx\\Oid_7");
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_7"));
    // Asked, refused (1036), asked again: the row stayed for the second deletion.
    ASSERT_EQ(boxes.seen.size(), 3u);
    EXPECT_EQ(boxes.seen[1],
              GetParam() == 1033 ? std::string(kDeleteFailedEn) : std::string(kDeleteFailedZh));
}

// Texts of the plug-in the scripts wait for, by language.
struct VwTexts {
    const char* addOidTitle;
    const char* confirmDelete;
    const char* setThresholds;
    const char* chooseNew;
};
VwTexts TextsFor(LCID locale) {
    if (locale == 1033)
        return {"Add OID Return Value", "Confirm delete ?",
                "Please set the default threshold new monitoring stations",
                "Please choose the newly added monitoring stations"};
    return {"\xe6\xb7\xbb\xe5\x8a\xa0OID\xe8\xbf\x94\xe5\x9b\x9e\xe5\x80\xbc",
            "\xe7\xa1\xae\xe5\xae\x9a\xe5\x88\xa0\xe9\x99\xa4\xef\xbc\x9f",
            "\xe8\xaf\xb7\xe8\xae\xbe\xe7\xbd\xae\xe6\x96\xb0\xe7\x9b\x91\xe6\xb5\x8b\xe7\x82"
            "\xb9\xe9\xbb\x98\xe8\xae\xa4\xe9\x98\x80\xe5\x80\xbc",
            "\xe8\xaf\xb7\xe9\x80\x89\xe6\x8b\xa9\xe6\x96\xb0\xe6\xb7\xbb\xe5\x8a\xa0\xe7\x9a\x84"
            "\xe7\x9b\x91\xe6\xb5\x8b\xe7\x82\xb9"};
}

TEST_P(VarbindWatchWindowsTest, TypesAddedInTheListMustGetTheirThresholds) {
    const VwTexts t = TextsFor(GetParam());
    BoxAnswerer boxes(*display_, {t.confirmDelete, t.setThresholds, t.chooseNew});
    // The OID dialog (found by its title): one OID, "%" as its unit.
    DialogDriver outputs(
        [&] { return tarvex::user::FindWindowBy(nullptr, nullptr, t.addOidTitle); },
        [](HWND dialog, int nth) {
            ::SetWindowText(::GetDlgItem(dialog, 1008),
                            ("1.3.6.1.4." + std::to_string(nth)).c_str());
            ::SetWindowText(::GetDlgItem(dialog, 1005), nth == 0 ? "CPU" : "Mem");
            ::SetWindowText(::GetDlgItem(dialog, 1006), "%");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, 2, 0);
            ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
    // The custom monitor dialog: a label, a description, one OID, OK.
    DialogDriver types(500, [](HWND dialog, int nth) {
        ::SetWindowText(::GetDlgItem(dialog, 1006), nth == 0 ? "First" : "Second");
        ::SetWindowText(::GetDlgItem(dialog, 1007), "Added in the list");
        ::SendMessage(dialog, WM_COMMAND, 1001, 0);
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    // The thresholds: its picture, then row 1 of both levels completed and OK.
    bool thresholdPictured = false;
    std::string firstParam;
    DialogDriver thresholds(1025, [&](HWND dialog, int) {
        char line[64] = {};
        ::SendMessage(::GetDlgItem(dialog, 1025), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(line));
        firstParam = line;
        thresholdPictured = Capture("vw-threshold");
        for (int id : {1017, 1021}) ::SendMessage(::GetDlgItem(dialog, id), CB_SETCURSEL, 0, 0);
        ::SetWindowText(::GetDlgItem(dialog, 1008), "90");
        ::SetWindowText(::GetDlgItem(dialog, 1012), "99");
        ::PostMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    auto list = [] { return VwControl(1000); };
    auto command = [list](int id) {
        return [list, id] { ::SendMessage(VwRoot(list()), WM_COMMAND, id, 0); };
    };
    const std::vector<ScriptStep> steps = {
        command(1001),                         // Add "First" (Oid_1)
        command(1001),                         // Add "Second" (Oid_2)
        [&] { ClickLine(list(), 1, 0, 23); },  // First
        command(1003),                         // deleted: only Second is pending
        command(IDOK),                         // refused: 1007
        [&] { ClickLine(list(), 0, 0, 23); },  // Ports, there before
        command(1005),                         // 1008
        [&] { ClickLine(list(), 1, 0, 23); },  // Second
        command(1005),                         // its thresholds
        [&] { EXPECT_TRUE(Capture("vw-list-added")); },
        command(IDOK),  // nothing pending: the dialog ends
    };
    Call("DynSnmpConf", steps);
    EXPECT_EQ(types.seen, 2);
    EXPECT_EQ(boxes.seen,
              (std::vector<std::string>{t.confirmDelete, t.setThresholds, t.chooseNew}));
    EXPECT_TRUE(thresholdPictured);
    EXPECT_EQ(firstParam, "Mem(%)");  // the Second type's one output
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_1"));
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_2\\Threshold\\Warning", "zq_paramname1"), "Oid1");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_2\\Threshold\\Error", "zq_paramvalue1"), "99");
    const auto& notes = host_->Console().notes;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], (std::pair<UINT, std::string>(0x81D, "Net\\Switch\\MonitorEx\\Oid_1")));
    EXPECT_EQ(notes[1], (std::pair<UINT, std::string>(0x81C, "Net\\Switch\\MonitorEx\\Oid_2")));
}

TEST_P(VarbindWatchWindowsTest, DevicesTheExportsCannotUse) {
    if (GetParam() != 1033) GTEST_SKIP() << "the boxes' texts are matched in English";
    BoxAnswerer boxes(*display_, {"Open Database failed"});
    const auto call = [&](const char* exportName, const char* device) {
        EXPECT_EQ(plugins_test::CallPluginExport(*host_, "VarbindWatch.dll", exportName, {},
                                                 [&](FARPROC entry) {
                                                     reinterpret_cast<ExportFn>(entry)(
                                                         device, server.c_str(), "8121", 0);
                                                     return 0;
                                                 }),
                  0);
    };
    call("VarbindWatch", "9.SD.99");  // no such key: through NoticeBox
    // On no task server: the plain message box (its line on standard error), no dialog.
    ::testing::internal::CaptureStderr();
    call("VarbindWatch", "1.SD.10");
    const std::string plain = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(plain.find("Find TS failed"), std::string::npos) << plain;
    ::testing::internal::CaptureStderr();
    call("DynSnmpConf", "1.SD.10");  // says nothing
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("Find TS failed"), std::string::npos);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{"Open Database failed"});
    EXPECT_FALSE(::IsWindow(VwRoot(VwControl(500))));
}

TEST_P(VarbindWatchWindowsTest, AnOidTheListCannotHoldIsRefused) {
    if (GetParam() != 1033) GTEST_SKIP() << "the boxes' texts are matched in English";
    BoxAnswerer boxes(
        *display_, {"The OID can not hold ';', '=' or control characters.", "OID can't be Empty!"});
    // Typed with a ";" (it would split the stored list), OK; then given up.
    DialogDriver outputs(
        [] { return tarvex::user::FindWindowBy(nullptr, nullptr, "Add OID Return Value"); },
        [&](HWND dialog, int) {
            ::SetWindowText(::GetDlgItem(dialog, 1008), "1.3.6.1;1.3.6.2");
            ::SetWindowText(::GetDlgItem(dialog, 1005), "two");
            ::SendMessage(::GetDlgItem(dialog, 1007), CB_SETCURSEL, 0, 0);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    auto plug = [] { return VwRoot(VwControl(500)); };
    const std::vector<ScriptStep> steps = {
        [&] { ::SendMessage(plug(), WM_COMMAND, 1001, 0); },
        // Still no row: OK says so (1012) and the dialog stays.
        [&] { ::SendMessage(plug(), WM_COMMAND, IDOK, 0); },
        [&] { ::SendMessage(plug(), WM_COMMAND, IDCANCEL, 0); },
    };
    Call("VarbindWatch", steps);
    EXPECT_EQ(boxes.seen,
              (std::vector<std::string>{"The OID can not hold ';', '=' or control characters.",
                                        "OID can't be Empty!"}));
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_1"));
}

int VwDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

TEST_P(VarbindWatchWindowsTest, LoadCallUnloadCyclesLeaveNoDescriptorBehind) {
    if (GetParam() != 1033) GTEST_SKIP() << "one language is enough";
    Call("DynSnmpConf", {[] {}});
    const int before = VwDescriptors();
    for (int i = 0; i < 50; ++i) Call("DynSnmpConf", {[] {}});
    EXPECT_EQ(VwDescriptors(), before);
    EXPECT_EQ(::GetModuleHandleA("VarbindWatch.dll"), nullptr);
}

// A program folder of the test's own and a plug-in folder with VarbindWatch alone: no NoticeBox,
// so no question can be answered and nothing is deleted.
class VarbindWatchBareTest : public VarbindWatchWindowsTest {
protected:
    bool TempProgramFolder() const override { return true; }
};

TEST_P(VarbindWatchBareTest, WithoutNoticeBoxNothingIsDeleted) {
    const std::filesystem::path folder = dir_ / "varbind-alone";
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(tarvex_test::BuildPath("bin/libVarbindWatch.so"),
                                    folder / "libVarbindWatch.so");
    tarvex::set_plugin_folder(folder.string());
    // Without Skinpack the start-up says so in a plain box of the platform: closed with OK.
    int plainBoxes = 0;
    HWND closed = nullptr;
    ThreadTicker plain([&] {
        HWND box = ::GetActiveWindow();
        if (box == nullptr || box == closed || !::IsWindowVisible(box)) return false;
        char caption[64] = {};
        ::GetWindowText(box, caption, sizeof caption);
        for (const char* ours : {"console", "Custom OID Template"})
            if (std::string(caption) == ours) return false;
        closed = box;
        ++plainBoxes;
        display_->PressKey(VK_RETURN);
        return false;
    });
    auto list = [] { return VwControl(1000); };
    const std::vector<ScriptStep> steps = {
        [&] { ClickLine(list(), 0, 0, 23); },
        [&] { ::SendMessage(VwRoot(list()), WM_COMMAND, 1003, 0); },
    };
    Call("DynSnmpConf", steps);
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "Oid_7"));
    EXPECT_TRUE(host_->Console().notes.empty());
    EXPECT_LE(plainBoxes, 1);
}

TEST(VarbindWatchDigestTest, TheFoundationsDigestsAreExported) {
    tarvex::set_plugin_folder(tarvex_test::BuildPath("bin"));
    HMODULE module = LoadLibraryA("VarbindWatch.dll");
    ASSERT_NE(module, nullptr);
    using StringDigestFn = bool (*)(std::string, std::string*);
    using FileDigestFn = bool (*)(std::string, std::string*, bool);
    auto sdigest = reinterpret_cast<StringDigestFn>(GetProcAddress(module, "sdigest"));
    auto fdigest = reinterpret_cast<FileDigestFn>(GetProcAddress(module, "fdigest"));
    ASSERT_NE(sdigest, nullptr);
    ASSERT_NE(fdigest, nullptr);
    std::string out;
    EXPECT_TRUE(sdigest("abc", &out));
    EXPECT_EQ(out, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(fdigest("/nonexistent/tarvex/none.bin", &out, true));
    EXPECT_EQ(out, "file open error");
    FreeLibrary(module);
    tarvex::set_plugin_folder("");
}

INSTANTIATE_TEST_SUITE_P(English, VarbindWatchBareTest, ::testing::Values(1033u));

INSTANTIATE_TEST_SUITE_P(Languages, VarbindWatchWindowsTest, ::testing::Values(1033u, 2052u),
                         [](const ::testing::TestParamInfo<LCID>& info) {
                             return std::string(info.param == 1033 ? "en" : "zh");
                         });

}  // namespace varbindwatch_windows_test
