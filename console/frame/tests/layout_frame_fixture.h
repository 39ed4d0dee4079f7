// A main frame as the console builds one, reduced to what the docking containers need: the four
// skinned dock bars and the skinned floating frame, on a 1024 x 768 headless desktop with the
// skin started. The frame is its own tool-window factory, like the console's, and knows the
// codes a test gives it; every window it makes is entered on the view bus under its code. The
// program folder is a fresh temporary folder, where the layout files go.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/tool_window_factory.h"
#include "platform/display.h"
#include "platform/frame_wnd.h"
#include "skin/bars/ds_child_wnd.h"
#include "skin/bars/ds_dock_bar.h"
#include "testing/temp_folder.h"

namespace layout_test {

// A tool window: a flat colour.
class ToolView : public CDSChildWnd {
public:
    COLORREF colour = RGB(255, 255, 255);
    static int liveCount;
    ToolView() { ++liveCount; }
    ~ToolView() override { --liveCount; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

class LayoutFrame : public CMDIFrameWnd, public CToolWindowFactory {
public:
    // Codes this frame makes tool windows for, with their tab texts.
    std::map<int, std::string> known = {
        {3, "Main menu"}, {4, "Navigation"}, {5, "Left bar"}, {14, "Details"}, {15, "Right bar"}};
    // Every CreateToolWindow call: code and rectangle.
    struct Made {
        int code;
        CRect rect;
        bool made;
    };
    std::vector<Made> made;

    CDSChildWnd* CreateToolWindow(int code, const CRect& rect) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CDSDockBar>> m_docks;
};

class LayoutFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The manager over a fresh frame.
    void MakeFrame();
    // The manager and the frame gone, as when the console closes.
    void CloseFrame();
    // Writes a file of the program folder (replacing it).
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // The codes of a container's views in tab order.
    std::vector<int> Codes(int container) const;
    void Screenshot(const std::string& name);

    std::unique_ptr<tarvex_test::TempFolder> folder;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    LayoutFrame* frame = nullptr;
    std::unique_ptr<CDSContainerWndManager> manager;
};

}  // namespace layout_test
