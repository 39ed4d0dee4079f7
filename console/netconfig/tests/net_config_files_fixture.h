// The configuration-file tests' fixture: the stand-in data server and web service over a copy of
// the sample set (the switch 1.SD.4 keeps a download, an import and a version of it), a progress
// pane that records what it is told, files put on the server with chosen times, and the tree
// written out as an outline.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/batch_import_dlg.h"
#include "console/controls/batch_job_owner.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/netconfig/net_config_request.h"
#include "console/netconfig/net_config_tree_view.h"
#include "datalane/datalane.h"
#include "left_frame_fixture.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace left_test {

// The progress pane, recording every counter (code and text) and the reloads it is asked for.
class RecordingImportPane : public CBatchImportDlg {
public:
    struct Counter {
        int code;
        std::string text;
    };
    std::vector<Counter> counters;
    int reloads = 0;
    std::function<void(const Counter&)> onCounter;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kCounterMessage && lParam != 0) {
            const auto* counter = reinterpret_cast<const BatchImportCounter*>(lParam);
            counters.push_back({counter->code, counter->text});
            if (onCounter) onCounter(counters.back());
        }
        if (message == kClearJobMessage) ++reloads;
        return CBatchImportDlg::WindowProc(message, wParam, lParam);
    }
    // The last text of a counter code, "" when it never came.
    std::string Last(int code) const {
        for (auto it = counters.rbegin(); it != counters.rend(); ++it)
            if (it->code == code) return it->text;
        return {};
    }
};

class NetConfigFilesTest : public LeftFrameTest, public CBatchJobOwner {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-netconfig-files-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        BeforeServersGo();
        tree.reset();
        pane.reset();
        web_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Adds a file (or, under a file's key, a version) as another console would; its new key.
    std::string PutFile(const std::string& under, const std::string& name, const std::string& kind,
                        const std::string& time, const std::string& content = "text\r\n") {
        CCommObj request(SharedText("127.0.0.1"), web_->port(), SharedText("{other}"));
        ClearTaskRecord(request);
        request.m_strId = under.c_str();
        request.m_strServer = "127.0.0.1";
        CommandTexts& texts = *request.Parts().m_commandTexts;
        texts.m_strFileRequest3 = name;
        texts.m_strFileData = content;
        texts.m_strFileRequest2 = kind;
        texts.m_strFileTime = time;
        EXPECT_TRUE(CCommObj::SendMonitorCommand(request, "", kAddChildNameCommand)) << name;
        return texts.m_strFileResult;
    }
    // The keys the server lists for the device.
    std::vector<std::string> StoredKeys(const std::string& device = "1.SD.4") {
        CCommObj request(SharedText("127.0.0.1"), web_->port(), SharedText("{other}"));
        ClearTaskRecord(request);
        request.m_strId = (device + ".NetProperty").c_str();
        request.m_strServer = "127.0.0.1";
        std::vector<std::string> keys;
        if (!CCommObj::SendMonitorCommand(request, "", kGetAllFileDataCommand)) return keys;
        for (const auto& [key, name] : request.Parts().m_commandTexts->m_fileSections[0])
            keys.push_back(key);
        return keys;
    }
    std::string WriteDiskFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Makes the pane and the tree in the host, for the device 1.SD.4 ("Core switch"), the clock
    // at `now`.
    void MakeTree(vorn::TimeFace now) {
        now_ = now;
        pane = std::make_unique<RecordingImportPane>();
        ASSERT_TRUE(pane->Create(CBatchImportDlg::kTemplate, &host));
        pane->m_pOwner = this;
        tree = std::make_unique<CNetConfigTreeView>();
        tree->SetServer("127.0.0.1", web_->port(), "{console}");
        tree->SetProgressPane(pane.get());
        tree->m_now = [this] { return now_; };
        tree->m_notice = [this](const std::string& text) { notices.push_back(text); };
        tree->m_currentNode = [this](std::string& id, std::string& name) {
            if (device.empty()) return false;
            id = device;
            name = deviceName;
            return true;
        };
        ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP |
                                     CNetConfigTreeView::kTreeStyle,
                                 CRect(10, 10, 330, 470), &host, CNetConfigTreeView::kTreeId));
        view_ = tree.get();
        display->PumpUntilIdle();
    }
    // Answers the worker's sent messages until it ends (20 s at most).
    static void WaitFor(const CDialogWorker& worker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (worker.Running() && !worker.Finished() &&
               std::chrono::steady_clock::now() < deadline) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        ASSERT_TRUE(!worker.Running() || worker.Finished());
    }
    void Load() {
        ASSERT_TRUE(view_->LoadNetConfigTree());
        WaitFor(view_->Loader());
        display->PumpUntilIdle();
    }
    // The tree as lines, two blanks of indent per level, a file's key after its text.
    std::vector<std::string> Outline() {
        std::vector<std::string> lines;
        auto walk = [&](auto&& self, CDSTreeCtrl::Node* item, int depth) -> void {
            for (; item != nullptr; item = item->pNext) {
                const std::string key = view_->GetConfigItemKey(item);
                lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                                item->szText + (key.empty() ? "" : " [" + key + "]"));
                self(self, item->pChild, depth + 1);
            }
        };
        walk(walk, view_->GetRootItem(), 0);
        return lines;
    }
    CDSTreeCtrl::Node* Find(const std::string& text, CDSTreeCtrl::Node* from = nullptr) {
        CDSTreeCtrl::Node* found = nullptr;
        auto walk = [&](auto&& self, CDSTreeCtrl::Node* item) -> void {
            for (; item != nullptr && found == nullptr; item = item->pNext) {
                if (text == item->szText) found = item;
                self(self, item->pChild);
            }
        };
        walk(walk, from != nullptr ? from->pChild : view_->GetRootItem());
        return found;
    }

    // Frees what a derived fixture made over the servers.
    virtual void BeforeServersGo() {}
    // The pane's owner: the stop button stops the clear, the clear's end reloads the tree.
    void SetStopFlags() override {
        if (tree) tree->m_bClearStop = true;
    }
    void ClearJobRecord() override {
        if (tree) tree->LoadNetConfigTree();
    }

    std::string device = "1.SD.4";
    std::string deviceName = "Core switch";
    std::vector<std::string> notices;
    vorn::TimeFace now_;
    std::unique_ptr<RecordingImportPane> pane;
    std::unique_ptr<CNetConfigTreeView> tree;
    // The tree the helpers read (the one made here, or a panel's).
    CNetConfigTreeView* view_ = nullptr;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    std::filesystem::path dir_;
};

}  // namespace left_test
