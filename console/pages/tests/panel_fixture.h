// The fixture of the node pages' panel tests: a headless screen of 1280 x 800, the skin and
// Textpack loaded once per suite, texts in English or Chinese through a data host, a top-level
// parent, and a small monitored-object tree in the application's document (objects by id, kind,
// name and state, filed into nodes as a load files them; every node marked as having loaded its
// children unless the test says otherwise). Screenshots go to <build>/artefacts/console/pages/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "platform/clipboard.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/wnd.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

// The application's text table for the code that reads it rather than the data host's texts.
class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace pages_test {

struct PanelObject {
    const char* id;
    int kind;  // 1 monitor, 2 device, 3 group
    const char* name;
    int state;
};

class PanelTextHost : public CDataHost {
public:
    CResourceIni texts;
    // The local clock in seconds (0: the real one).
    std::int64_t now = 0;
    std::int64_t Now() override { return now != 0 ? now : CDataHost::Now(); }
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

class PanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        textModule_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textModule_, nullptr);
        AfxSetResourceHandle(textModule_);
    }
    static void TearDownTestSuite() {
        AfxSetResourceHandle(nullptr);
        tarvex_test::StopSkin();
    }
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800, RGB(0, 96, 128));
        host_.texts.UseTextModule(textModule_);
        SetDataHost(&host_);
        UseLanguage(1033);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    0, 0, 1280, 800, nullptr, nullptr));
        display->PumpUntilIdle();
    }
    void TearDown() override {
        if (parent.m_hWnd != nullptr) parent.DestroyWindow();
        display->PumpUntilIdle();
        AfxDeleteTempMap();
        display.reset();
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            CHqBaseAppTestAccess::SetTextTable(*app, nullptr);
        CHqBaseApp::DeleteInstance();
        objects_.clear();
        SetDataHost(nullptr);
        SetThreadLocale(1033);
    }

    // 1033 English, 2052 Chinese.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    static std::string Text(int id) { return GetDataHost().LoadText(id); }

    // Root "1" (a top group) and the objects, then the nodes; every node counts as loaded.
    void Fill(const std::vector<PanelObject>& objects) {
        CHqDataDocoment& document = Document();
        document.GetLoadContext().administrator = true;
        document.m_bObjectsLoaded = 1;
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), &host_.texts);
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(CString("Headquarters"));
        root->m_nFillState = 2;
        document.SetTreeData("1", root);
        for (const PanelObject& o : objects) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            CCommObj& object = *objects_.back();
            object.m_strId = o.id;
            object.m_strName = o.name;
            object.m_nType = o.kind;
            object.m_nState = o.state;
            document.SetCommObj(o.id, &object);
        }
        document.BuildObjectTree();
        for (const PanelObject& o : objects)
            if (TreeData* node = Node(o.id)) {
                node->m_nState = o.state;
                node->m_nFillState = 2;
            }
    }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        return Document().FindTreeData(id, node) == 0 ? node : nullptr;
    }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        return Document().FindCommObj(id, object) == 0 ? object : nullptr;
    }
    static void SetProperty(const std::string& id, const char* name, const std::string& value) {
        Object(id)->SetProp(CString(""), CString(name), false, PropertyValue(value));
    }

    // Pointer moves and clicks in client coordinates of `hwnd`.
    void MoveTo(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
    }
    void RightClickAt(HWND hwnd, int x, int y) {
        MoveTo(hwnd, x, y);
        display->Press(1);
        display->PumpUntilIdle();
        display->Release(1);
        display->PumpUntilIdle();
    }
    static std::string ClipboardText() {
        std::string s;
        if (!::OpenClipboard(nullptr)) return s;
        if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
            s = static_cast<const char*>(::GlobalLock(h));
            ::GlobalUnlock(h);
        }
        ::CloseClipboard();
        return s;
    }
    // Keeps a capture of the screen as <build>/artefacts/console/pages/<name>.png.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/pages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    PanelTextHost& Host() { return host_; }

    static inline HMODULE textModule_ = nullptr;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd parent;

private:
    PanelTextHost host_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

}  // namespace pages_test
