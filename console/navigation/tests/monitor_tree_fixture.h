// The monitored-objects pane's tests: the left frame over a real data document with a small tree
// of groups, devices and monitors (templates from the stand-in data server), windows at the page
// codes that record what the pane sends and posts them, and helpers for clicks and pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/common/node_clipboard.h"
#include "console/core/error_task_servers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/register.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace left_test {

// One message a page window received: at which code, what. A message sent to it arrives while
// the sender waits, so it comes before whatever the sender had posted earlier.
struct Received {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Received& r) {
    return out << "{" << r.code << ", " << r.message << ", " << static_cast<long long>(r.wParam)
               << ", " << r.lParam << "}";
}

// A window at a page code that notes every private message it gets into a shared log, except the
// view events every window on the bus hears.
class PageRecorder : public CWnd {
public:
    PageRecorder(int code, std::vector<Received>& log) : code_(code), log_(log) {}
    bool Make() {
        if (!CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0)) return false;
        RegisterViewWindow(code_, m_hWnd);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const bool event = message == ViewEventMessage(kViewEventShowPage) ||
                           message == ViewEventMessage(kViewEventShowPane) ||
                           message == ViewEventMessage(kViewEventToolBar);
        if (message >= 2025 && message < 2400 && !event)
            log_.push_back({code_, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int code_;
    std::vector<Received>& log_;
};

// Notes the pages event 1 asks for.
class PageProbe : public CWnd {
public:
    struct Shown {
        int source, page;
        std::string title;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == ViewEventMessage(kViewEventShowPage)) {
            const auto* data = reinterpret_cast<const ShowPageData*>(lParam);
            shown.push_back({data->sourceCode, data->pageCode, data->title ? data->title : ""});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MonitorTreeTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // The templates that name the tree's icons, as a site defines them.
        const std::filesystem::path extra = dir_ / "icons";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "icons.txt") << "key EntityTemplate Group\n"
                                              "prop zqIcon text FOLDER\n"
                                              "key EntityTemplate GroupOpen\n"
                                              "prop zqIcon text FOLDER_O\n"
                                              "key EntityTemplate Monitor\n"
                                              "prop zqIcon text DOT\n"
                                              "key EntityTemplate CriticalMonitor\n"
                                              "prop zqIcon text SUN\n"
                                              "key EntityTemplate Switch\n"
                                              "prop zqIcon text SWITCH\n"
                                              "key EntityTemplate Router\n"
                                              "prop zqIcon text ROUTER\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
        InitViewEventBus();
        RegisterNavigation();
        UseLanguage(1);
        GetNodeClipboard().Clear();
        document = std::make_unique<CHqDataDocoment>();
        document->SetWriteLogFlag(true);
        MakeFixtureTree();
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 250, 600, nullptr, nullptr));
        ASSERT_TRUE(pages.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(kViewCodeCenterView, pages.m_hWnd);
    }
    void TearDown() override {
        view.reset();
        recorders.clear();
        GetErrorDeviceSets().clear();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (::IsWindow(pages.m_hWnd)) pages.DestroyWindow();
        if (display) display->PumpUntilIdle();
        InitViewEventBus();
        // The application's clipboard lends this document's nodes.
        GetNodeClipboard().Clear();
        document.reset();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        RegisterLeftPane(kViewCodeMonitorTree, nullptr);
        DataServerFixture::TearDown();
    }

    // An object as the loader files it: kept by the document, registered with its node.
    CCommObj* Add(const std::string& id, int kind, const std::string& name, int state,
                  std::vector<std::pair<std::string, std::string>> props = {}) {
        auto made = std::make_unique<CCommObj>(server, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = state;
        for (auto& [key, value] : props) made->m_props[key] = PropertyValue(value);
        CCommObj* object = document->KeepCommObj(std::move(made));
        if (id == "1") {
            document->SetCommObj(id, object);
            document->SetRootObject(*object);
        } else {
            document->RegisterCommObj(*object);
        }
        return object;
    }
    void MakeFixtureTree() {
        root = Add("1", TreeData::kKindTopGroup, "All objects", 1);
        Add("1.1", TreeData::kKindGroup, "Beijing", 1);
        Add("1.1.1", TreeData::kKindDevice, "core-switch", 1, {{"_snmpdevicetype", "2"}});
        Add("1.1.1.1", TreeData::kKindMonitor, "ping", 1);
        Add("1.1.1.2", TreeData::kKindMonitor, "cpu", 1, {{"_important_level", "7"}});
        Add("1.2", TreeData::kKindGroup, "Shanghai", 1);
        Add("1.2.1", TreeData::kKindDevice, "edge-router", 2, {{"_snmpdevicetype", "4"}});
        Add("1.2.1.1", TreeData::kKindMonitor, "latency", 2);
    }
    TreeData* Node(const char* id) { return document->LookupTreeData(id); }

    // The left frame in the host with the pane over the test's document, tree built.
    CHqMonitorTreeView& MakeView() {
        view = std::make_unique<CHqLeftView>();
        EXPECT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 250, 600), &host, 1));
        RegisterViewWindow(kViewCodeLeftView, view->m_hWnd);
        auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
        EXPECT_NE(pane, nullptr);
        pane->UseDocument(document.get(), server);
        EXPECT_EQ(
            ::SendMessage(GetViewWindow(kViewCodeMonitorTree),
                          CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(root)),
            0);
        display->PumpUntilIdle();
        return *pane;
    }
    // The names of the items as the tree shows them, depth first, indented by level.
    static void Walk(CDSTreeCtrl::Node* item, int level, std::vector<std::string>& out) {
        for (; item != nullptr; item = item->pNext) {
            out.push_back(std::string(2 * level, ' ') + item->szText);
            Walk(item->pChild, level + 1, out);
        }
    }
    // Clicks the item's row `x` pixels right of its left edge (right of its expand button).
    void ClickItem(CHqMonitorTreeView& pane, const char* id, int x = 40) {
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node(id)), &r));
        POINT p{r.left + tree.GetOrigin().x + x, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    // Two clicks at one place, as a hand double-clicks.
    void DoubleClickItem(CHqMonitorTreeView& pane, const char* id, int x = 40) {
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node(id)), &r));
        POINT p{r.left + tree.GetOrigin().x + x, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        ::SetDoubleClickTime(60000);
        display->Click(p.x, p.y);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
        ::SetDoubleClickTime(500);
    }
    // The texts of the items shown under `id` (its children), in order.
    std::vector<std::string> ChildTexts(CHqMonitorTreeView& pane, const char* id) {
        std::vector<std::string> out;
        CDSTreeCtrl::Node* item = pane.FindItem(Node(id));
        if (item == nullptr) return out;
        for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
            out.push_back(child->szText);
        return out;
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-navigation");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    std::unique_ptr<CHqDataDocoment> document;
    CCommObj* root = nullptr;
    CWnd host;
    PageProbe pages;
    std::unique_ptr<CHqLeftView> view;
    // The log of the windows RecordPages made, and the windows themselves.
    std::vector<Received> received;
    std::vector<std::unique_ptr<PageRecorder>> recorders;

    // Windows at `codes` noting what they get in `received`.
    void RecordPages(std::initializer_list<int> codes) {
        for (int code : codes) {
            recorders.push_back(std::make_unique<PageRecorder>(code, received));
            ASSERT_TRUE(recorders.back()->Make()) << code;
        }
    }
    // The client log's lines so far (the write-log flag is on).
    std::string ClientLog() {
        std::string all;
        for (const auto& entry : std::filesystem::directory_iterator(dir_ / "program" / "log")) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }
};

}  // namespace left_test
