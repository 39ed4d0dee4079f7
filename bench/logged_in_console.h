// The console logged in to stand-ins in process, for the benchmarks that measure it whole: the
// stand-in data server (the sample fixtures and any folders a bench adds) and web service, a
// headless desktop, the frame and navigation areas registered, TarvexEx's command line as the
// sample administrator, the main frame up and the document loaded. Torn down in the order the
// program ends; the temporary program and data folders go with it. One per process.
#pragma once

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/program_arguments.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_host.h"
#include "console/frame/register.h"
#include "console/navigation/register.h"
#include "datalane/datalane.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace tarvex_bench {

class LoggedInConsole {
public:
    // Fixture folders of the bench's own, written into the data folder before the stand-in
    // loads them; false stops the start.
    using Prepare = std::function<bool(const std::filesystem::path& dataFolder,
                                       std::vector<std::string>& fixtureFolders)>;

    // `name` names the temporary folders and the messages. False when a stand-in, the login or
    // the main frame did not come up.
    bool Start(const std::string& name, int width, int height, const Prepare& prepare = {}) {
        namespace fs = std::filesystem;
        program_ = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        data_ = program_.parent_path() / (program_.filename().string() + "-data");
        fs::remove_all(program_);
        fs::create_directories(program_ / "log");
        for (const auto& entry : fs::directory_iterator(TARVEX_BENCH_PROGRAM_FOLDER))
            if (entry.path().extension() == ".so" || entry.path().filename() == "res")
                fs::create_symlink(entry.path(), program_ / entry.path().filename());
        std::ofstream(program_ / "config.ini") << "[Client]\nlanguage=1\n";
        tarvex::set_program_folder(program_.string());

        std::vector<std::string> fixtures = {TARVEX_BENCH_FIXTURES};
        if (prepare && !prepare(data_, fixtures)) return false;
        standins::DataServerOptions data;
        data.data_dir = (data_ / "store").string();
        data.port = 0;
        dataServer_ = std::make_unique<standins::DataServer>(data);
        std::string error;
        for (const std::string& folder : fixtures)
            if (!dataServer_->LoadFixtures(folder, &error)) break;
        if (!error.empty() || !dataServer_->Start(&error)) {
            std::fprintf(stderr, "%s: stand-ins: %s\n", name.c_str(), error.c_str());
            return false;
        }
        SetServerPort(dataServer_->port());
        standins::WebServiceOptions web;
        web.data_port = dataServer_->port();
        webService_ = std::make_unique<standins::WebService>(web);
        if (!webService_->Start(&error)) return false;

        display = std::make_unique<tarvex::display::HeadlessDisplay>(width, height);
        InstallCoreHosts();
        InstallDocumentLoad();
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        InitViewEventBus();
        CMainFrameHost& host = InstallMainFrameHost();
        RegisterFrame();
        RegisterNavigation();
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        std::vector<std::string> words = {"TarvexEx",
                                          "-a",
                                          "127.0.0.1",
                                          "-u",
                                          "admin",
                                          "-sc",
                                          "admin",
                                          "-pw",
                                          std::to_string(webService_->port()),
                                          "-pt",
                                          std::to_string(dataServer_->port())};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        app->SetArguments(SplitProgramArguments(static_cast<int>(words.size()), argv.data()));
        RegisterConsoleFolders(program_.string().c_str());
        if (!app->InitApp()) return false;
        frame = host.GetFrame();
        if (frame == nullptr) return false;
        host.RestoreMainWindow(*app);
        WaitForLoad(app->GetDataDocument(), true, std::chrono::seconds(60));
        display->PumpUntilIdle();
        return true;
    }
    ~LoggedInConsole() {
        if (frame != nullptr && ::IsWindow(frame->m_hWnd)) {
            frame->SetQuietClose(TRUE);
            ::DestroyWindow(frame->m_hWnd);
        }
        if (display) display->PumpUntilIdle();
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
            app->Shutdown();
            app->ExitApp();
            CHqBaseApp::DeleteInstance();
        }
        SetFrameHost(nullptr);
        display.reset();
        webService_.reset();
        dataServer_.reset();
        std::error_code ec;
        std::filesystem::remove_all(program_, ec);
        std::filesystem::remove_all(data_, ec);
    }
    void Pump() { display->PumpUntilIdle(); }
    // The stand-in data server's port (for other stand-ins a bench starts beside it).
    uint16_t DataPort() const { return dataServer_ ? dataServer_->port() : 0; }
    // Sets the stand-in data server's clock (seconds since 1970; it stays there), or gives it
    // back the system's (nullopt).
    void SetServerClock(std::optional<int64_t> seconds) {
        if (dataServer_) dataServer_->SetClock(seconds);
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CHqMainFrame* frame = nullptr;

private:
    std::filesystem::path program_, data_;
    std::unique_ptr<standins::DataServer> dataServer_;
    std::unique_ptr<standins::WebService> webService_;
};

}  // namespace tarvex_bench
