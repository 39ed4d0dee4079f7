// The stand-in web service and data server for the updater's tests: a package folder, offers
// published with their packages, the console's five words for an offer, and a sink that records
// what the operator would see.
#pragma once

#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "update/update_job.h"
#include "update/update_offer.h"

namespace update_test {

namespace fs = std::filesystem;

// Records what the operator would see; message boxes answer from a script (OK when it runs out).
class RecordingSink : public CUpdateSink {
public:
    void OnStatus(const std::string& text) override { statuses.push_back(text); }
    void OnProgress(int percent) override { progress.push_back(percent); }
    // Text and type are stored together, so the same index in both lists describes one box.
    // Answers are used from the front: with {IDCANCEL}, the first box gets Cancel and later ones
    // get OK.
    int OnMessage(const std::string& text, unsigned type) override {
        messages.push_back(text);
        types.push_back(type);
        if (answers.empty()) return IDOK;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::string> statuses, messages;
    std::vector<unsigned> types;
    std::vector<int> progress, answers;
};

// Builds the archive as a file in a scratch folder and returns its bytes, which Publish can then
// store, measure and digest.
inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& files) {
    tarvex_test::TempFolder scratch("update-zip");
    const std::string path = scratch.File("p.zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The buffers are not copied (the last argument of zip_source_buffer is 0), so the strings
    // must live until zip_close. Binding by reference keeps the caller's strings in use rather
    // than copies local to the loop.
    for (const auto& [name, bytes] : files)
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    // libzip writes the archive at the close, so the file can be read back only after it.
    zip_close(archive);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives "".
inline std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline std::string IniValue(const std::string& ini, const char* section, const char* key) {
    char value[64] = {};
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, ini.c_str());
    return value;
}

// Each test gets its own folder, servers and offers, so nothing stored by one test is seen by the
// next.
class UpdateServersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.Path().empty());
        standins::DataServerOptions options;
        options.data_dir = temp_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        // The data server runs on the copy, which leaves the source fixtures unchanged. It starts
        // before the web service, which needs its port.
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web.package_folder = temp_.File("packages");
        fs::create_directories(web.package_folder);
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        program_ = temp_.File("program");
        fs::create_directories(program_);
        limits_.httpTimeoutSeconds = 5;
        limits_.closeWaitMs = 20000;
    }
    // The web service stops before the data server it was pointed at. Both resets also work when
    // SetUp stopped early and a pointer is still null.
    void TearDown() override {
        web_.reset();
        data_.reset();
    }
    // Publishes an offer with its package; `md5` "" stores none, null the package's own digest.
    void Publish(const std::string& version, const std::string& name, const std::string& bytes,
                 const char* md5 = nullptr, bool withFile = true) {
        if (withFile) std::ofstream(temp_.File("packages/" + name), std::ios::binary) << bytes;
        // The count numbers both the folder and the stored key, so a second Publish in a test adds
        // offer2 beside offer1 instead of replacing it.
        const std::string extra = temp_.File("offer-" + std::to_string(++offers_));
        fs::create_directories(extra);
        std::ofstream lines(extra + "/90_offer.txt");
        lines << "key ZQ_INI ClientUpdate\\offer" << offers_ << "\nprop version text " << version
              << "\nprop name text " << name << "\nprop size text " << bytes.size() << "\n";
        const std::string digest = md5 ? md5 : PackageDigest(bytes);
        if (!digest.empty()) lines << "prop md5 text " << digest << "\n";
        // The text must be flushed to disk before LoadFixtures reads the folder.
        lines.close();
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra, &error)) << error;
    }
    // Passes the words through the updater's own reader, so tests start from arguments it accepts.
    // The size is the caller's and may differ from the published one. Name and version enter the
    // address unescaped, so use plain characters.
    UpdateArguments Arguments(const std::string& version, const std::string& name, std::size_t size,
                              bool force = true) {
        std::vector<std::string> words = {
            "TarvexEx", version,
            "http://127.0.0.1:" + std::to_string(web_->port()) +
                "/download_client_update_file.cud?version=" + version + "&name=" + name,
            std::to_string(size)};
        if (force) words.push_back("Force");
        UpdateArguments arguments;
        // EXPECT is needed here because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(ReadUpdateArguments(words, arguments), ArgumentCheck::kAccepted);
        return arguments;
    }
    std::string Ini() const { return program_ + "/config.ini"; }

    // Declared first and so destroyed last, after the servers that work inside this folder.
    tarvex_test::TempFolder temp_{"update-servers"};
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    std::string program_;
    UpdateLimits limits_;
    int offers_ = 0;
};

}  // namespace update_test
