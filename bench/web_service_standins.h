// An empty stand-in data server and the stand-in web service over it, in process, for the
// benchmarks that measure the console's fetches from the web service without a login: their
// folder a private temporary one named after the bench, the console's Datalane calls and its web
// handle pool pointed at them, the console's data host installed, every request the web service
// answers counted. Notices go to standard error and HTTP heads are not traced (a pass makes
// thousands of requests). Torn down in the reverse order: the key pools, the web handle pool, the
// data host, the web service, the data server, the folder. One per process.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/data/key_handle_pool.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "foundation/http/http_head.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace tarvex_bench {

class WebServiceStandins {
public:
    // `name` names the temporary folder (`<name>-<pid>` under the system's temporary folder).
    // Started() tells whether both stand-ins came up.
    explicit WebServiceStandins(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        vorn::SetHttpTraceEnabled(false);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server_->Start(&error)) return;
        SetServerPort(server_->port());
        SetTimeout(60);
        standins::WebServiceOptions webOptions;
        webOptions.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(webOptions);
        if (!web_->Start(&error)) return;
        // Every request the web service answered, counted as it logs it.
        web_->log().SetSink([this](const std::string&) { served_.fetch_add(1); });
        InitWebHandlePool();
        CreateWebHandles();
        // The console's data host: the fetches go to the web service of the single data server.
        SetDataHost(&CoreDataHost());
        started_ = true;
    }
    ~WebServiceStandins() {
        DestroyKeyPoolRegistry();
        FreeWebHandlePool();
        SetDataHost(nullptr);
        web_.reset();
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    WebServiceStandins(const WebServiceStandins&) = delete;
    WebServiceStandins& operator=(const WebServiceStandins&) = delete;

    bool Started() const { return started_; }
    // The web service's port (0 before it started).
    uint16_t WebPort() const { return web_ ? web_->port() : 0; }
    // Points the console's application at the web service of a single data server on loopback.
    void PointApp(CHqBaseApp& app) const {
        app.m_strServerAddr = "127.0.0.1";
        app.m_nWebPort = WebPort();
        app.m_bSingleDataServer = 1;
    }
    // The requests served so far, once the web service has logged all it answered: it logs a
    // request after its reply, so the count is read when it has stood still for 50 ms.
    long SettledServed() const {
        long last = served_.load();
        for (int quiet = 0; quiet < 5;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const long now = served_.load();
            quiet = now == last ? quiet + 1 : 0;
            last = now;
        }
        return last;
    }
    // Runs `pass` once for each of the benchmark's iterations, timed, `prepare` before it
    // untimed, and returns the requests the web service served during the last pass (the
    // settling around each pass is not timed either).
    template <class Prepare, class Pass>
    long TimedPasses(benchmark::State& state, Prepare&& prepare, Pass&& pass) const {
        long requests = 0;
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            const long before = SettledServed();
            state.ResumeTiming();
            pass();
            state.PauseTiming();
            requests = SettledServed() - before;
            state.ResumeTiming();
        }
        return requests;
    }
    template <class Pass>
    long TimedPasses(benchmark::State& state, Pass&& pass) const {
        return TimedPasses(
            state, [] {}, pass);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    std::unique_ptr<standins::WebService> web_;
    std::atomic<long> served_{0};
    bool started_ = false;
};

// The requests one pass of each side made, by `<case>/<side>`, for the bench to print after its
// comparisons (PrintPassRequests).
inline std::map<std::string, long>& PassRequests() {
    static std::map<std::string, long> requests;
    return requests;
}

inline void PrintPassRequests() {
    for (const auto& [side, requests] : PassRequests())
        std::printf("%s: %ld HTTP requests a pass\n", side.c_str(), requests);
}

}  // namespace tarvex_bench
