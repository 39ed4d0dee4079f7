// The fixture of the node pages' panel and detail tests: the controls' window fixture (headless
// screen, skin, Textpack, texts in English or Chinese) on a screen of 1280 x 800, with a clock
// the tests set, the application's text table for the code that reads it, and the controls'
// small monitored-object tree in the document (every node marked as having loaded its children,
// the objects as loaded). Screenshots go to <build>/artefacts/console/pages/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "platform/clipboard.h"

// The application's text table for the code that reads it rather than the data host's texts.
class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};

namespace pages_test {

using PanelObject = controls_test::SampleObject;

// The controls' text host with a clock: seconds the test sets (0: the real clock).
class ClockedTextHost : public controls_test::TextHost {
public:
    std::int64_t now = 0;
    std::int64_t Now() override { return now != 0 ? now : CDataHost::Now(); }
};

class PanelTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        host_.texts.UseTextModule(textModule_);
        SetDataHost(&host_);
        UseLanguage(1033);
    }
    void TearDown() override {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            CHqBaseAppTestAccess::SetTextTable(*app, nullptr);
        ControlsTest::TearDown();
    }
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }

    // 1033 English, 2052 Chinese.
    void UseLanguage(LCID locale) {
        ControlsTest::UseLanguage(locale);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    static std::string Text(int id) { return GetDataHost().LoadText(id); }

    void Fill(const std::vector<PanelObject>& objects) {
        document_.Fill(objects);
        CHqDataDocoment& document = Document();
        document.m_bObjectsLoaded = 1;
        CHqBaseAppTestAccess::SetTextTable(*CHqBaseApp::GetInstance(), &host_.texts);
        document.GetRootNode()->m_nFillState = 2;
        for (const PanelObject& o : objects)
            if (TreeData* node = Node(o.id)) node->m_nFillState = 2;
    }
    static CHqDataDocoment& Document() { return controls_test::ObjectDocument::Document(); }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        return Document().FindCommObj(id, object) == 0 ? object : nullptr;
    }
    static void SetProperty(const std::string& id, const char* name, const std::string& value) {
        Object(id)->SetProp(CString(""), CString(name), false, PropertyValue(value));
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
    ClockedTextHost& Host() { return host_; }

private:
    ClockedTextHost host_;
    controls_test::ObjectDocument document_;
};

}  // namespace pages_test
