// Start-up through the login against the stand-in servers in process: a command-line login runs
// every step up to the document's load (cache and local folders, preloaded functions, the login
// record) and the shutdown writes the exit record; failed and cancelled logins end start-up with
// their text and write nothing; the login dialog is driven by scripted keys on the headless
// screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/operate_log.h"
#include "console/core/preload_map.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "login_fixture.h"
#include "operate_log_rows.h"
#include "platform/display.h"
#include "platform/profile.h"
#include "platform/threads.h"

namespace {

namespace fs = std::filesystem;

// One OperateLog row as the test reads it back.
// Writable copies of an argument list, as the process keeps its own (the login wipes the
// password where it stands).
class Argv {
public:
    explicit Argv(const std::vector<std::string>& args) {
        storage_.push_back(MakeCopy("TarvexEx"));
        for (const std::string& a : args) storage_.push_back(MakeCopy(a));
        for (auto& s : storage_) pointers_.push_back(s.get());
        pointers_.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(storage_.size()); }
    char** argv() { return pointers_.data(); }
    // The bytes of argument `i` (argv index) up to its original length.
    std::string Raw(int i) const { return std::string(storage_[i].get(), lengths_.at(i)); }

private:
    std::unique_ptr<char[]> MakeCopy(const std::string& text) {
        auto copy = std::make_unique<char[]>(text.size() + 1);
        std::memcpy(copy.get(), text.c_str(), text.size() + 1);
        lengths_.push_back(text.size());
        return copy;
    }
    std::vector<std::unique_ptr<char[]>> storage_;
    std::vector<std::size_t> lengths_;
    std::vector<char*> pointers_;
};

class StartUpLoginTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        InstallCoreHosts();
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        CloseOperateLogHandle();
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(800, 600);
        program_ = dir_ / "program";
        for (const char* module :
             {"libTextpack.so", "libSkinpack.so", "libCipherpad.so", "libNoticeBox.so", "res"})
            fs::create_symlink(tarvex_test::BuildPath(std::string("bin/") + module),
                               program_ / module);
        fs::create_symlink(tarvex_test::BuildPath("test-modules/preload-probe/libPreloadProbe.so"),
                           program_ / "libPreloadProbe.so");
        WriteIni("[Client]\nlanguage=1\n");
    }
    void TearDown() override {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            app->Shutdown();
            app->ExitApp();
            CHqBaseApp::DeleteInstance();
        }
        ClearPreloadDllMapForTests();
        CloseOperateLogHandle();
        display_.reset();
        LoginFixture::TearDown();
    }

    void WriteIni(const std::string& text) {
        std::ofstream out(program_ / "config.ini");
        out << text;
    }
    std::string ReadIni() {
        std::ifstream in(program_ / "config.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The login options that reach the in-process stand-ins.
    std::vector<std::string> Servers() const {
        return {"-pw", std::to_string(webPort_), "-pt", std::to_string(port_)};
    }
    // Starts the console with these arguments; InitApp's result. Standard error is kept.
    bool Start(Argv& argv) {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        app->SetArguments(SplitProgramArguments(argv.argc(), argv.argv()));
        RegisterConsoleFolders(program_.string().c_str());
        ::testing::internal::CaptureStderr();
        const bool started = app->InitApp() != FALSE;
        stderr_ = ::testing::internal::GetCapturedStderr();
        return started;
    }
    // Every OperateLog row, oldest first.
    std::vector<console_test::OperateLogRow> Rows() { return console_test::ReadOperateLog(server); }
    int UserChecks() {
        int n = 0;
        for (const auto& entry : web_->log().Entries())
            if (entry.request.find("usercheck.dyn") != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    fs::path program_;
    std::string stderr_;
};

TEST_F(StartUpLoginTest, CommandLineLoginRunsTheStartUpStepsAndTheRecordsBracketTheRun) {
    const std::size_t before = Rows().size();
    std::vector<std::string> args = {"-a", "127.0.0.1", "-u", "admin", "-sc", "admin"};
    for (const std::string& a : Servers()) args.push_back(a);
    Argv argv(args);
    ASSERT_TRUE(Start(argv)) << stderr_;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    EXPECT_EQ(app->Outcome(), StartOutcome::kWithoutMainWindow);
    EXPECT_EQ(app->GetUserId(), "1");
    EXPECT_EQ(app->GetServerAddress(), "127.0.0.1");
    EXPECT_EQ(app->GetDataSource(), "127.0.0.1");
    EXPECT_EQ(app->m_nWebPort, webPort_);
    EXPECT_EQ(app->m_nRefreshInterval, 120);
    CUser* user = app->GetCurrentUser();
    EXPECT_EQ(user, app->GetCurrentUser());
    EXPECT_EQ(user->m_strLoginName, "admin");
    EXPECT_TRUE(user->IsAdministrator());

    // The password's argument is wiped where the process keeps it.
    EXPECT_EQ(argv.Raw(6), std::string(5, '\0'));
    ASSERT_EQ(app->Arguments().loginTokens.size(), 10u);
    EXPECT_EQ(app->Arguments().loginTokens[5], std::string(5, '\0'));
    EXPECT_EQ(app->Arguments().loginTokens[3], "admin") << "the user name stays";

    // Folders of the program: the server's cache and the local ones.
    EXPECT_TRUE(fs::is_directory(program_ / "Cache" / "127.0.0.1"));
    for (const char* folder : {"tmp", "log", "Report", "vio", "help", "topo"})
        EXPECT_TRUE(fs::is_directory(program_ / folder)) << folder;

    // The server's preload list: the probe loaded with both functions, the path refused.
    PreloadDllMap& preload = GetPreloadDllMap();
    ASSERT_EQ(preload.count("PreloadProbe.dll"), 1u);
    EXPECT_NE(preload["PreloadProbe.dll"]->module, nullptr);
    EXPECT_NE(preload["PreloadProbe.dll"]->functions["Init"], nullptr);
    EXPECT_NE(preload["PreloadProbe.dll"]->functions["Check"], nullptr);
    ASSERT_EQ(preload.count("../outside/Evil.dll"), 1u);
    EXPECT_EQ(preload["../outside/Evil.dll"]->module, nullptr);
    std::list<vorn::VariableData> values;
    EXPECT_TRUE(CoreDataHost().CallPreloadedFunction("Absent.dll", "Init", values));

    // The login record, then the exit record once the run ends.
    char host[129] = {};
    gethostname(host, 128);
    std::vector<console_test::OperateLogRow> rows = Rows();
    ASSERT_EQ(rows.size(), before + 1);
    EXPECT_EQ(rows.back().type, 131);
    EXPECT_EQ(rows.back().userName, "admin");
    EXPECT_EQ(rows.back().description, GetOperateTypeText(131) + ":admin");
    EXPECT_EQ(rows.back().pcName, host);
    EXPECT_EQ(app->GetLoginPCName(), host);
    app->Shutdown();
    app->Shutdown();
    rows = Rows();
    ASSERT_EQ(rows.size(), before + 2) << "one exit record, however often the shutdown runs";
    EXPECT_EQ(rows.back().type, 132);
    EXPECT_EQ(rows.back().description, GetOperateTypeText(132) + ":admin");
}

TEST_F(StartUpLoginTest, FailedCommandLineLoginsEndStartUpWithTheirTextAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool servers;  // add the stand-ins' ports (else only the data server's)
        unsigned text;
        int requests;  // user checks sent
    } cases[] = {
        {"wrong password", {"-a", "127.0.0.1", "-u", "admin", "-sc", "nope"}, true, 34736, 1},
        {"disabled user", {"-a", "127.0.0.1", "-u", "gone", "-sc", "gone"}, true, 34736, 1},
        {"no password", {"-a", "127.0.0.1", "-u", "admin"}, true, 34736, 0},
        {"password eats the user", {"-a", "127.0.0.1", "-sc", "-u", "admin"}, true, 34736, 0},
        {"no web service",
         {"-a", "127.0.0.1", "-u", "admin", "-sc", "admin", "-pw", "1"},
         false,
         34378,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Rows().size();
        const int checks = UserChecks();
        std::vector<std::string> args = c.args;
        if (c.servers) {
            for (const std::string& a : Servers()) args.push_back(a);
        } else {
            args.push_back("-pt");
            args.push_back(std::to_string(port_));
        }
        Argv argv(args);
        EXPECT_FALSE(Start(argv));
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        EXPECT_EQ(app->Outcome(), StartOutcome::kFailed);
        EXPECT_EQ(stderr_, ::LoadText(c.text) + "\n");
        EXPECT_FALSE(::LoadText(c.text).empty());
        EXPECT_EQ(UserChecks() - checks, c.requests);
        EXPECT_EQ(app->GetUserId(), "");
        EXPECT_FALSE(fs::exists(program_ / "Cache"));
        app->Shutdown();
        EXPECT_TRUE(app->ExitApp());
        CHqBaseApp::DeleteInstance();
        EXPECT_EQ(Rows().size(), before) << "neither a login nor an exit record";
    }
}

TEST_F(StartUpLoginTest, LoginDialogFollowsTheScriptedKeys) {
    struct Case {
        const char* name;
        std::vector<std::string> own;  // the program's own options
        bool started;
        const char* said;  // on standard error; null: nothing expected
        int requests;
    } cases[] = {
        {"nobody to answer", {}, false, "nobody can answer the login dialog", 0},
        {"escape cancels", {"--type=\\e"}, false, nullptr, 0},
        {"rejected, then the script ends",
         {"--type=admin\\tnope\\n"},
         false,
         "the typed keys did not end the login dialog",
         1},
        {"bad script", {"--type=\\q"}, false, "unknown escape", 0},
        {"logged in", {"--type=admin\\tadmin\\n"}, true, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Client]\nlanguage=1\nwebPort=" + std::to_string(webPort_) +
                 "\n[Servers]\nCount=1\n0=127.0.0.1\nSelServer=127.0.0.1:" + std::to_string(port_) +
                 "\n");
        const std::size_t before = Rows().size();
        const int checks = UserChecks();
        Argv argv(c.own);
        EXPECT_EQ(Start(argv), c.started) << stderr_;
        if (c.said != nullptr) {
            EXPECT_NE(stderr_.find(c.said), std::string::npos) << stderr_;
        }
        EXPECT_EQ(UserChecks() - checks, c.requests);
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (c.started) {
            EXPECT_EQ(app->GetUserId(), "1");
            EXPECT_EQ(app->m_nWebPort, webPort_);
            EXPECT_EQ(Rows().size(), before + 1);
            EXPECT_NE(ReadIni().find("User=admin"), std::string::npos);
        } else {
            EXPECT_EQ(app->GetUserId(), "");
            EXPECT_EQ(Rows().size(), before);
        }
        // The typed keys are wiped from the arguments: a script may hold a password.
        for (int i = 1; i < argv.argc(); ++i)
            EXPECT_EQ(argv.Raw(i).find("admin"), std::string::npos) << argv.Raw(i);
        for (const std::string& option : app->Arguments().ownOptions)
            EXPECT_EQ(option.find("admin"), std::string::npos) << option;
        app->Shutdown();
        EXPECT_TRUE(app->ExitApp());
        CHqBaseApp::DeleteInstance();
        ClearPreloadDllMapForTests();
    }
}

}  // namespace
