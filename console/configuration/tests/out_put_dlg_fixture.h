// The output dialog's test set-up, shared by its headless tests and its run on an X server: the
// stand-in data and task servers with the two checks' replies, a local tree file holding the
// Windows server's checks, the device in the data document, the program folder's marks, and a
// scripted owner whose steps run at each idle turn of the dialog's modal loop.
#pragma once

#include "console/configuration/out_put_dlg.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "arborstore/arborstore.h"
#include "browser/browser.h"
#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace out_put_dlg_test {

using namespace std::string_literals;

// Caps the idle turns of one scripted run. A step that keeps returning false is retried at each
// turn, so without the cap a wait that never comes true would leave the modal loop running.
inline constexpr int kMaxIdleTurns = 2000000;

class OutputHost : public CDataHost {
public:
    CResourceIni texts;
    // Starts as the all-ones handle until SetUp opens the tree file into it. GetLocalTreeFile
    // hands out a reference to this same variable.
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        // The negative test comes before the cast, because -1 as unsigned would ask the table for
        // id 4294967295.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

using Step = std::function<bool(COutPutDlg&)>;

// Owner window of the dialog under test. A modal loop with an empty queue sends its owner
// WM_ENTERIDLE, and each such message tries the current step once on the dialog's own thread.
class OutputScript : public CWnd {
public:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_turns = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE) return OnEnterIdle(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX) return 0;
        // The permanent map and the cast let through just a COutPutDlg that already has its window
        // object. For another dialog the turn is neither counted nor used for a step.
        auto* wnd =
            dynamic_cast<COutPutDlg*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(dialog)));
        if (wnd == nullptr) return 0;
        // Reached when the script has run out with the dialog still open, or when the cap is
        // passed. IDABORT differs from the IDOK and IDCANCEL that the tests expect, so either case
        // shows up in the result.
        if (m_next >= m_steps.size() || ++m_turns > kMaxIdleTurns) {
            ::EndDialog(wnd->m_hWnd, IDABORT);
            return 0;
        }
        // A step that returns false stays current and is tried again at the next idle turn, which
        // is how a script waits.
        if (m_steps[m_next](*wnd)) ++m_next;
        // The loop reports idle once and then blocks for a message. This empty message wakes it,
        // so that the next idle turn comes even when no input does.
        wnd->PostMessage(WM_NULL, 0, 0);
        return 0;
    }
};

// The program's own marks, as the build draws them beside the program, in the test's program
// folder.
inline void CopyMark(const std::string& folder, const std::string& name) {
    // This overload throws when the mark is missing from the build tree, which fails the test
    // during set-up.
    std::filesystem::copy_file(tarvex_test::BuildPath("bin/Report/" + name), folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

class OutPutDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    OutPutDlgTest() : SkinDialogFixture(720, 520, "artefacts/console/configuration") {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        std::filesystem::create_directories(folder_.File("program/Report"));
        CopyMark(folder_.File("program/Report"), "Success.png");
        CopyMark(folder_.File("program/Report"), "Failed.png");
        // The marks' addresses on the page begin with this folder, and the tests build their
        // expected img tags from the same path.
        tarvex::set_program_folder(folder_.File("program"));
        StartServers();
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), host_.treeFile, 1), 1);
        AddCheck("a_port", "Port", "CheckPort");
        // The label carries angle brackets on purpose: the page has to show them as "Login
        // &lt;admin&gt;".
        AddCheck("b_login", "Login <admin>", "CheckLogin");
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        device_ = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
        device_->m_strId = "1.SD.1";
        device_->m_nType = 2;
        // The type path has to match the keys AddCheck writes, Server\Windows below
        // EntityTemplate, or the dialog would find no checks for this device.
        device_->SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows"));
        // The document gets a raw pointer while device_ keeps ownership, so TearDown deletes the
        // application instance before it resets the device.
        document.SetCommObj("1.SD.1", device_.get());
        ClearRequestRegistrations();
        RegisterConfiguration();
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        CHqBaseApp::DeleteInstance();
        device_.reset();
        ARB_CloseARBFHandle(host_.treeFile);
        // The task server was started with the data server's port, so it goes first.
        tasks_.reset();
        data_.reset();
        tarvex::set_program_folder("");
        SetDataHost(nullptr);
    }
    void StartServers() {
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(10);
        std::filesystem::create_directories(folder_.File("extra"));
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFixtures reads it. Each key ends in the dll and function names that AddCheck stores:
        // Dovrek.dll with CheckPort is answered by "port=161".
        std::ofstream(folder_.File("extra/90_checks.txt"))
            << "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckPort\nprop reply text port=161\n"
               "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckLogin\n"
               "prop reply text error=login <b>refused</b>\n";
        ASSERT_TRUE(data_->LoadFixtures(folder_.File("extra"), &error)) << error;
        standins::TaskServerOptions taskOptions;
        taskOptions.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(taskOptions);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
    }
    void AddCheck(const std::string& name, const std::string& label, const std::string& function) {
        void* key = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 1) != 1) {
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 8), 1);
        }
        std::string path;
        // Each turn opens the level reached so far and appends the next one: path is empty for
        // "Server", then "Server" for "Windows", and so on. The append's result is not asserted,
        // since a second check meets levels that exist already; the next reopen proves the level
        // is there.
        for (const std::string& part : {"Server"s, "Windows"s, "Property"s, "Check"s, name}) {
            ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
            std::string made = part;
            ARB_AppendSubKey(key, made);
            path += (path.empty() ? "" : "\\") + part;
        }
        // The loop leaves the key on the parent level, so it is moved to the new check before the
        // properties are written.
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1);
        for (auto [n, v] : std::vector<std::pair<std::string, std::string>>{
                 {"zqlabel", label}, {"zqdll", "Dovrek.dll"}, {"zqdllfunc", function}}) {
            vorn::VariableData value(v.c_str());
            ASSERT_EQ(ARB_AppendProperty(key, n, value), 1);
        }
        ARB_CloseARBHandle(key);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        // 1033 selects table language 1 and every other locale selects 0, which the Chinese case
        // with 2052 relies on.
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Blocks until the dialog closes, with the steps running inside RunDialog, so they may capture
    // the caller's locals by reference. A result of -2 means the owner window could not be made
    // and no dialog was shown.
    INT_PTR Run(CheckOutputRequest& request, std::vector<Step> steps) {
        OutputScript owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_steps = std::move(steps);
        const INT_PTR result = RunDialog(owner.m_hWnd, request);
        owner.DestroyWindow();
        return result;
    }
    // Moves the mouse onto the link and clicks it; the modal loop takes the input.
    Step Click(const std::string& href) {
        return [this, href](COutPutDlg& d) {
            RECT at{};
            // Returning false until the page has laid the link out makes the script try again at
            // the next idle turn.
            if (!BrowserFindLink(d.Browser(), href, at)) return false;
            POINT p{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
            ::ClientToScreen(d.Browser(), &p);
            display_->MoveMouse(p.x, p.y);
            display_->Press();
            display_->Release();
            // The click is merely queued here. What it causes happens in later turns, so the
            // following step has to wait for it.
            return true;
        };
    }
    static Step WaitForRun(const std::string& closing) {
        return [closing](COutPutDlg& d) {
            // Both conditions are needed: right after the click no run has started yet, so "not
            // running" alone would hold too early.
            return !d.CheckRunning() && d.Page().Body().find(closing) != std::string::npos;
        };
    }

    // Declared first and so destroyed last, after the servers that work on files inside it.
    tarvex_test::TempFolder folder_{"tarvex-output-dialog"};
    OutputHost host_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::TaskServer> tasks_;
    std::unique_ptr<CCommObj> device_;
};

}  // namespace out_put_dlg_test
