// The batch command dialog on the headless desktop over the stand-in web service: a run sends
// the script's lines (last first) to each listed device and fills the result window (a device
// the server does not know gets nothing), a stop or a close during a run ends it after the
// device in progress and joins the worker, the files it keeps beside the program ("NetConfig.ini",
// "Cmd.txt") and the result files it writes at its close (device output escaped in the page, the
// pictures copied once), its messages, and its pictures in both languages.
#include "console/netconfig/net_shell_excute_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net_config_files_fixture.h"
#include "platform/dialog_manager.h"
#include "platform/threads.h"

namespace left_test {
namespace {

// Runs the next step whenever the dialog's modal loop is idle; a script that runs out cancels.
class ShellScriptOwner : public CWnd {
public:
    CNetShellExcuteDlg* dialog = nullptr;
    std::vector<std::function<void(CNetShellExcuteDlg&)>> steps;
    std::size_t next = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (next < steps.size()) {
                steps[next++](*dialog);
                if (::IsWindow(dialog->m_hWnd)) ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
            } else if (::IsWindow(dialog->m_hWnd)) {
                ::PostMessage(dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class NetShellExcuteDlgTest : public NetConfigFilesTest {
protected:
    void SetUp() override {
        NetConfigFilesTest::SetUp();
        program_ = dir_ / "program";
        std::filesystem::create_directories(program_ / "img");
        std::ofstream(program_ / "img" / "Header.jpg", std::ios::binary) << "header";
        std::ofstream(program_ / "img" / "Spacer.jpg", std::ios::binary) << "spacer";
    }
    // Prepares the dialog: its folder, server, clock and boxes.
    void Prepare(CNetShellExcuteDlg& dialog) {
        dialog.SetProgramFolder(program_.string());
        dialog.SetServer("127.0.0.1", web_->port(), "{console}");
        dialog.m_notice = [this](const std::string& text) { notices.push_back(text); };
        dialog.m_now = [] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 11;
            t.tm_mday = 31;
            t.tm_hour = 12;
            t.tm_min = 5;
            t.tm_sec = 9;
            return t;
        };
        dialog.m_openFolder = [this](const std::string& folder) {
            opened.push_back(folder);
            return true;
        };
    }
    INT_PTR Run(CNetShellExcuteDlg& dialog,
                std::vector<std::function<void(CNetShellExcuteDlg&)>> steps) {
        ShellScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 800, 700, nullptr, nullptr))
            return -2;
        owner.dialog = &dialog;
        owner.steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        const INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    static void Click(CNetShellExcuteDlg& d, UINT id) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, static_cast<int>(id))));
    }
    static void SetText(CNetShellExcuteDlg& d, UINT id, const std::string& text) {
        d.SetDlgItemText(static_cast<int>(id), text.c_str());
    }
    static std::string Text(CNetShellExcuteDlg& d, UINT id) {
        CString text;
        d.GetDlgItemText(static_cast<int>(id), text);
        return text.GetString();
    }
    // Answers the worker until the run has ended.
    static void WaitRun(CNetShellExcuteDlg& d) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (d.IsRunActive() && std::chrono::steady_clock::now() < deadline) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        EXPECT_FALSE(d.IsRunActive());
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
    }
    std::filesystem::path program_;
    std::vector<std::string> opened;
};

TEST_F(NetShellExcuteDlgTest, ARunSendsTheLinesLastFirstAndTheResultsCollectEveryRun) {
    CNetShellExcuteDlg dialog;
    Prepare(dialog);
    std::vector<std::string> log;
    bool resultsShown = false, executeEnabled = false;
    const INT_PTR result = Run(
        dialog, {[&](CNetShellExcuteDlg& d) {
            d.m_pickDevices = [](std::map<std::string, std::string>& picked) {
                picked = {{"1.SD.99", "Ghost"}, {"1.SD.4", "Core switch"}};
                return true;
            };
            Click(d, CNetShellExcuteDlg::kAddDevices);
            SetText(d, CNetShellExcuteDlg::kScriptEdit, "show clock\r\nshow version");
            Click(d, CNetShellExcuteDlg::kExecute);
            WaitRun(d);
            // A second run: one line.
            SetText(d, CNetShellExcuteDlg::kScriptEdit, "show clock");
            Click(d, CNetShellExcuteDlg::kExecute);
            WaitRun(d);
            log = d.Results().GetLogLines();
            resultsShown = d.Results().IsWindowVisible() != FALSE;
            executeEnabled =
                ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, CNetShellExcuteDlg::kExecute)) != FALSE;
        }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(resultsShown);
    EXPECT_TRUE(executeEnabled);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "执行结果",
                       "   第[1]次共(2)台设备",
                       "      Core switch",
                       "         show version",
                       "         Switch OS Software, Version 12.2(55)SE\r\ncore-sw01 uptime is 41 "
                       "weeks, 2 days\r\n",
                       "         show clock",
                       "         *08:00:00.000 UTC Thu Dec 17 2026\r\n",
                       "   第[2]次共(2)台设备",
                       "      Core switch",
                       "         show clock",
                       "         *08:00:00.000 UTC Thu Dec 17 2026\r\n",
                   }));
    EXPECT_FALSE(dialog.Worker().Running());
}

TEST_F(NetShellExcuteDlgTest, StopAndCloseDuringARunEndAfterTheDeviceInProgress) {
    std::mutex lock;
    std::vector<std::string> sent;
    for (const char* how : {"stop", "close"}) {
        SCOPED_TRACE(how);
        sent.clear();
        CNetShellExcuteDlg dialog;
        Prepare(dialog);
        std::atomic<bool> inSecond{false};
        dialog.m_send = [&](const std::list<std::string>&, const std::string& id,
                            const std::string&, const std::string&, std::string& reply) {
            {
                std::lock_guard<std::mutex> hold(lock);
                sent.push_back(id);
            }
            if (id == "d2") {
                inSecond = true;
                // A slow device: the stop comes while its request is out.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            }
            reply = "show clock\r\nok\r\n~~~";
            return true;
        };
        std::size_t devicesShown = 0;
        const INT_PTR result =
            Run(dialog, {[&](CNetShellExcuteDlg& d) {
                    d.AddDevices({{"d1", "One"}, {"d2", "Two"}, {"d3", "Three"}, {"d4", "Four"}});
                    SetText(d, CNetShellExcuteDlg::kScriptEdit, "show clock");
                    Click(d, CNetShellExcuteDlg::kExecute);
                    while (!inSecond) {
                        MSG message;
                        ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
                    }
                    if (std::string(how) == "stop") {
                        d.Progress().SendMessage(WM_COMMAND, CExcuteProgressDlg::kStopButton, 0);
                        WaitRun(d);
                        devicesShown = d.Results().GetLogLines().size();
                    } else {
                        d.SendMessage(WM_CLOSE, 0, 0);
                    }
                }});
        EXPECT_EQ(sent, (std::vector<std::string>{"d1", "d2"}));
        EXPECT_FALSE(dialog.Worker().Running()) << "joined before the dialog ended";
        if (std::string(how) == "stop") {
            EXPECT_EQ(result, IDCANCEL);
            // The root, the run, and for each of the two devices its name, command and output.
            EXPECT_EQ(devicesShown, 8u);
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(dialog.Results().GetLogLines().size(), 8u) << "both answers were taken";
        }
    }
}

TEST_F(NetShellExcuteDlgTest, TheCloseWritesOptionsHistoryAndAnEscapedResultPage) {
    const std::filesystem::path results = dir_ / "results dir";
    std::filesystem::create_directories(results);
    // The first start: no "NetConfig.ini", no "Cmd.txt".
    {
        CNetShellExcuteDlg dialog;
        Prepare(dialog);
        dialog.m_send = [](const std::list<std::string>&, const std::string&, const std::string&,
                           const std::string&, std::string& reply) {
            reply = "show log\r\n<script>alert(1)</script> & more\r\n~~~core-sw01#";
            return true;
        };
        std::string timeout;
        bool usecond = false, text = false, autoSave = true;
        Run(dialog, {[&](CNetShellExcuteDlg& d) {
                timeout = Text(d, CNetShellExcuteDlg::kTimeoutEdit);
                usecond = ::IsDlgButtonChecked(d.m_hWnd, CNetShellExcuteDlg::kUsecondRadio) ==
                          BST_CHECKED;
                text =
                    ::IsDlgButtonChecked(d.m_hWnd, CNetShellExcuteDlg::kTextRadio) == BST_CHECKED;
                autoSave = ::IsDlgButtonChecked(
                               d.m_hWnd, CNetShellExcuteDlg::kAutoSaveResultsCheck) == BST_CHECKED;
                // Auto-save without a folder is refused.
                ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kAutoSaveResultsCheck, BST_CHECKED);
                Click(d, CNetShellExcuteDlg::kAutoSaveResultsCheck);
                d.m_pickFolder = [&](std::string& folder) {
                    folder = results.string();
                    return true;
                };
                Click(d, CNetShellExcuteDlg::kChooseResultsFolder);
                ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kAutoSaveResultsCheck, BST_CHECKED);
                Click(d, CNetShellExcuteDlg::kAutoSaveResultsCheck);
                ::CheckRadioButton(d.m_hWnd, CNetShellExcuteDlg::kTextRadio,
                                   CNetShellExcuteDlg::kTextRadio, 0);
                ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kTextRadio, BST_UNCHECKED);
                ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kHtmlRadio, BST_CHECKED);
                Click(d, CNetShellExcuteDlg::kHtmlRadio);
                Click(d, CNetShellExcuteDlg::kOpenResultsFolder);
                d.m_askText = [](std::string& t) {
                    t = "show log";
                    return true;
                };
                Click(d, CNetShellExcuteDlg::kNewCommand);
                d.m_askText = [](std::string& t) {
                    t = "show clock";
                    return true;
                };
                Click(d, CNetShellExcuteDlg::kNewCommand);
                d.AddDevices({{"1.SD.4", "Core switch"}});
                SetText(d, CNetShellExcuteDlg::kScriptEdit, "show log");
                Click(d, CNetShellExcuteDlg::kExecute);
                WaitRun(d);
                d.SendMessage(WM_CLOSE, 0, 0);
            }});
        EXPECT_EQ(timeout, "");
        EXPECT_TRUE(usecond);
        EXPECT_TRUE(text);
        EXPECT_FALSE(autoSave);
        EXPECT_EQ(opened, (std::vector<std::string>{results.string()}));
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"请先选择要保存的路径!"}));
    EXPECT_EQ(FileBytes(program_ / "Cmd.txt"), std::string("show log\nshow clock\n\0", 21));
    const std::string ini = FileBytes(program_ / "NetConfig.ini");
    for (const char* key : {"strAutoSaveRst", "strAutoSaveCmd", "nAutoSaveRst", "nAutoClrCmd",
                            "nAutoSaveCmd", "strTimeout", "nTimeUnit", "SaveType"})
        EXPECT_NE(ini.find(key), std::string::npos) << key;
    const std::string page = FileBytes(results / "2026年12月31日 12时05分09秒.htm");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; more"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("core-sw01#"), std::string::npos) << "the prompt is never shown";
    EXPECT_EQ(page.back(), '\0');
    EXPECT_EQ(FileBytes(results / "img" / "Header.jpg"), "header");
    EXPECT_EQ(FileBytes(results / "img" / "Spacer.jpg"), "spacer");

    // The second start reads them back; Esc writes nothing.
    CNetShellExcuteDlg again;
    Prepare(again);
    std::vector<std::string> history;
    std::string folder;
    bool html = false;
    Run(again, {[&](CNetShellExcuteDlg& d) {
            for (int i = 0; i < d.History().GetCount(); ++i) {
                CString command;
                d.History().GetText(i, command);
                history.push_back(command.GetString());
            }
            folder = Text(d, CNetShellExcuteDlg::kResultsFolderEdit);
            html = ::IsDlgButtonChecked(d.m_hWnd, CNetShellExcuteDlg::kHtmlRadio) == BST_CHECKED;
            d.History().SetCurSel(1);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(CNetShellExcuteDlg::kHistoryList, LBN_DBLCLK),
                          reinterpret_cast<LPARAM>(d.History().m_hWnd));
            Click(d, CNetShellExcuteDlg::kDeleteCommand);
        }});
    EXPECT_EQ(history, (std::vector<std::string>{"show log", "show clock"}));
    EXPECT_EQ(folder, results.string());
    EXPECT_TRUE(html);
    EXPECT_EQ(FileBytes(program_ / "Cmd.txt"), std::string("show log\nshow clock\n\0", 21))
        << "Esc wrote nothing";
}

TEST_F(NetShellExcuteDlgTest, MissingInputsAreToldAndScriptsAreSavedAtTheRun) {
    const std::filesystem::path scripts = dir_ / "scripts";
    std::filesystem::create_directories(scripts);
    CNetShellExcuteDlg dialog;
    Prepare(dialog);
    dialog.m_send = [](const std::list<std::string>&, const std::string&, const std::string&,
                       const std::string&, std::string& reply) {
        reply = "x\r\n~~~";
        return true;
    };
    std::string after;
    Run(dialog, {[&](CNetShellExcuteDlg& d) {
            Click(d, CNetShellExcuteDlg::kExecute);
            d.AddDevices({{"1.SD.4", "Core switch"}});
            Click(d, CNetShellExcuteDlg::kExecute);
            Click(d, CNetShellExcuteDlg::kRemoveDevices);
            Click(d, CNetShellExcuteDlg::kDeleteCommand);
            SetText(d, CNetShellExcuteDlg::kCommandsFolderEdit, scripts.string());
            ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kAutoSaveCommandsCheck, BST_CHECKED);
            Click(d, CNetShellExcuteDlg::kAutoSaveCommandsCheck);
            ::CheckDlgButton(d.m_hWnd, CNetShellExcuteDlg::kAutoClearCheck, BST_CHECKED);
            Click(d, CNetShellExcuteDlg::kAutoClearCheck);
            SetText(d, CNetShellExcuteDlg::kScriptEdit, "a\r\n\r\nb");
            Click(d, CNetShellExcuteDlg::kExecute);
            WaitRun(d);
            after = Text(d, CNetShellExcuteDlg::kScriptEdit);
            d.SendMessage(WM_COMMAND, IDOK, 0);  // Enter does nothing
        }});
    EXPECT_EQ(notices,
              (std::vector<std::string>{"请添加设备!", "请输入脚本命令!",
                                        "请从列表中选择要删除的设备!", "请选择一条命令进行操作!"}));
    EXPECT_EQ(after, "");
    EXPECT_EQ(FileBytes(scripts / "2026年12月31日 12时05分09秒.txt"),
              std::string("a\r\n\r\nb\0", 7));
}

TEST_F(NetShellExcuteDlgTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CNetShellExcuteDlg dialog;
        Prepare(dialog);
        Run(dialog, {[&](CNetShellExcuteDlg& d) {
                d.AddDevices({{"1.SD.4", "Core switch"}, {"1.SD.99", "Ghost"}});
                SetText(d, CNetShellExcuteDlg::kScriptEdit, "show version\r\nshow clock");
                d.m_askText = [](std::string& t) {
                    t = "show running-config";
                    return true;
                };
                Click(d, CNetShellExcuteDlg::kNewCommand);
                Click(d, CNetShellExcuteDlg::kOptions);
                SetText(d, CNetShellExcuteDlg::kResultsFolderEdit, "/var/tmp/results");
                Screenshot(std::string("netconfig_batch_commands_") +
                           (language == 1 ? "en" : "zh"));
                Click(d, CNetShellExcuteDlg::kExecute);
                WaitRun(d);
                Screenshot(std::string("netconfig_batch_results_") + (language == 1 ? "en" : "zh"));
            }});
    }
}

}  // namespace
}  // namespace left_test
