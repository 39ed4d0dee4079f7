// The main frame's command routing over a window that plays the frame, on a 1280 x 800 headless
// desktop with the skin and the text table, against the stand-in data server (sample data): the
// frame records its closes and page-info updates; boxes are answered by the test; programs and
// help files go where the console sends them while the test sees what was asked and answered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bus_recorder.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/frame/frame_command_target.h"
#include "console/frame/hq_frame_commands.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_navigation_history.h"
#include "data_server_fixture.h"
#include "platform/dialog_codes.h"
#include "testing/skin/skin_dialog_fixture.h"

class CHqBaseApp;

namespace frame_commands_test {

// The window the commands run for: what the routing asks of its frame, the closes asked of it
// (a close only counts; the window stays), and the modal dialogs it owned (each ended with
// IDCANCEL once idle).
class CommandFrame : public CWnd, public CFrameCommandTarget {
public:
    explicit CommandFrame(CHqDataDocoment& document) : history(document) {}

    HWND GetCommandWindow() override { return m_hWnd; }
    std::string GetPageInfo() override {
        ++pageInfoCalls;
        return "M:0;L:0";
    }
    CHqNavigationHistory& GetNavigationHistory() override { return history; }
    const ConfiguredMenuMap& GetConfiguredEntries() const override { return entries; }
    std::string GetCommandServer() const override { return server; }
    std::string GetAboutLibraryPath() const override { return {}; }

    CHqNavigationHistory history;
    ConfiguredMenuMap entries;
    std::string server;
    int pageInfoCalls = 0;
    int closes = 0;
    std::vector<HWND> dialogs;
    // Run on each dialog before it is ended.
    std::function<void(HWND)> onDialog;

protected:
    void OnClose() { ++closes; }
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog);
    DECLARE_MESSAGE_MAP()
};

// A box the commands showed: its text and type.
struct Box {
    std::string text;
    int type;
};

// A program start the commands asked for, with the process layer's answer.
struct ProgramStart {
    std::string commandLine;
    UINT show;
    UINT result;
};

class FrameCommandsTest : public SkinDialogFixture<DataServerFixture> {
protected:
    FrameCommandsTest() : SkinDialogFixture(1280, 800, "artefacts/console-frame") {}
    void SetUp() override;
    void TearDown() override;

    // Maps a Windows program name for this test (the mapping before is put back after it).
    void MapProgram(const std::string& name, const std::string& command);
    // The strip (code 3) and a left pane at each of its items' pane codes, as the frame has them.
    void MakeStripAndPanes();
    CHqLeftChildView* Pane(int code) const;
    // The texts of the boxes shown, in order.
    std::vector<std::string> BoxTexts() const;
    // Nothing reached the outside or the other windows.
    void ExpectNoEffect() const;
    void ClearJournal();

    CResourceIni texts_;
    LCID savedLocale_ = 0;
    NoticeBoxMode savedMode_ = NoticeBoxMode::kShow;
    CHqBaseApp* app_ = nullptr;
    CHqDataDocoment document_;
    std::unique_ptr<frame_bus_test::BusRecorder> bus_;
    std::unique_ptr<CommandFrame> frame_;
    std::unique_ptr<CHqFrameCommands> commands_;
    std::unique_ptr<CHqMainMenuView> strip_;
    std::vector<std::unique_ptr<CHqLeftChildView>> panes_;
    std::vector<std::pair<std::string, std::string>> savedPrograms_;

    // The button every box answers with.
    unsigned answer_ = IDOK;
    std::vector<Box> boxes_;
    std::vector<ProgramStart> starts_;
    std::vector<std::pair<std::string, int>> helpFiles_;
};

}  // namespace frame_commands_test
