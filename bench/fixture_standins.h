// A stand-in data server filled from fixture files the bench writes, and the stand-in web
// service over it, in process, for benchmarks of the console's requests to the web service: the
// folder a private temporary one named after the bench (`<name>-<pid>`), the fixtures written
// into Fixtures() before Start(), the console's Datalane calls pointed at the data server. Torn
// down in the reverse order: the web service, the data server, the folder. One per process.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace tarvex_bench {

class FixtureStandins {
public:
    explicit FixtureStandins(const std::string& name) : name_(name) {
        dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(Fixtures());
    }
    ~FixtureStandins() {
        web_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    FixtureStandins(const FixtureStandins&) = delete;
    FixtureStandins& operator=(const FixtureStandins&) = delete;

    // The bench's private folder, and the folder of the fixture files Start() loads.
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path Fixtures() const { return dir_ / "fixtures"; }

    // Starts the data server on the fixtures written so far, then the web service over it; on a
    // failure says why on standard error and answers false.
    bool Start() {
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        data_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        bool ok = data_->Start(&error) && data_->LoadFixtures(Fixtures().string(), &error);
        if (ok) {
            SetServerPort(data_->port());
            standins::WebServiceOptions web;
            web.data_port = data_->port();
            web_ = std::make_unique<standins::WebService>(web);
            ok = web_->Start(&error);
        }
        if (!ok) std::fprintf(stderr, "%s: %s\n", name_.c_str(), error.c_str());
        return ok;
    }
    // The web service's port (0 before it started).
    uint16_t WebPort() const { return web_ ? web_->port() : 0; }

private:
    std::string name_;
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
};

}  // namespace tarvex_bench
