#include "console/frame/hq_frame_commands.h"

#include <limits>
#include <utility>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_dialogs.h"
#include "console/frame/configured_menus.h"
#include "console/frame/frame_command_target.h"
#include "console/frame/home_page_start.h"
#include "console/frame/hq_about_dlg.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/main_menu_pages.h"
#include "console/frame/open_help_file.h"
#include "console/frame/server_table_setup.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/window.h"

namespace {

constexpr UINT kPingCommand = 527;
constexpr UINT kTraceRouteCommand = 528;
constexpr UINT kTelnetCommand = 529;
constexpr UINT kRemoteDesktopCommand = 530;
constexpr UINT kServerTablesCommand = 531;
constexpr UINT kDeviceListCommand = 533;
constexpr UINT kHelpCommand = 541;
constexpr UINT kOnlineHelpCommand = 542;
constexpr UINT kAboutCommand = 57664;
constexpr UINT kExitCommand = 57665;
// Commands no menu of the frame carries, kept as commands that do nothing.
constexpr UINT kQuietCommands[] = {505, 543};
// The frame's dialogs by command (the ping and trace-route dialogs come before the base
// handling, in OnCommand).
constexpr UINT kDialogCommands[] = {503, 508, 532, 545, 588, 589, 61217, 61218};

constexpr char kTelnetFirst[] = "c:\\windows\\sysnative\\telnet.exe";
constexpr char kTelnetSecond[] = "C:\\Windows\\System32\\telnet.exe";
constexpr char kRemoteDesktop[] = "mstsc.exe ";
constexpr char kHelpFile[] = "\\help\\WebHelp\\scr/Mainhelp.html";
constexpr char kOnlineHelpFile[] = "\\help\\OnLine.htm";
constexpr char kDeviceListNotice[] = "This Function is in Device List!";

constexpr UINT kStarted = 32;
// "%s could not be started: ...": a program of a command that was not found.
constexpr int kTextProgramMissing = 39719;

// The page commands: a run of ids and the main-menu item whose tabs they open, in order.
struct PageRun {
    UINT first, last;
    int item;
};
constexpr PageRun kPageRuns[] = {{506, 507, 0}, {509, 512, 2}, {514, 519, 3}, {521, 526, 4}};
// The ids between the runs (513, 520) are page commands too, without an item.
constexpr UINT kFirstPageCommand = 506;
constexpr UINT kLastPageCommand = 526;

template <std::size_t N>
bool CommandContains(const UINT (&ids)[N], UINT id) {
    for (UINT entry : ids)
        if (entry == id) return true;
    return false;
}

}  // namespace

bool CHqFrameCommands::IsPageCommand(WPARAM id) {
    return id >= kFirstPageCommand && id <= kLastPageCommand && id != 508;
}

CHqFrameCommands::PagePlace CHqFrameCommands::PageOfCommand(WPARAM id) {
    for (const PageRun& run : kPageRuns)
        if (id >= run.first && id <= run.last) return {run.item, static_cast<int>(id - run.first)};
    return {-1, 0};
}

CHqFrameCommands::CHqFrameCommands(CFrameCommandTarget& target) : m_target(target) {
    m_notice = [](const std::string& text, int type) { return ShowNoticeBox(text, "", type); };
    m_startProgram = [](const std::string& commandLine, UINT show) {
        return ::WinExec(commandLine.c_str(), show);
    };
    m_openHelpFile = [](const std::string& relativePath) { return OpenHelpFile(relativePath); };
}

bool CHqFrameCommands::OnCommand(WPARAM wParam) {
    bool acted = false;
    if (IsPageCommand(wParam)) {
        OpenPage(wParam);
        acted = true;
    } else if (wParam == kPingCommand || wParam == kTraceRouteCommand) {
        RunCommandDialog(static_cast<UINT>(wParam), m_target.GetCommandWindow());
        acted = true;
    } else if (wParam <= static_cast<WPARAM>(std::numeric_limits<int>::max())) {
        const ConfiguredMenuMap& entries = m_target.GetConfiguredEntries();
        const int id = static_cast<int>(wParam);
        if (entries.count(id) > 0) {
            RunConfiguredEntry(entries, id);
            acted = true;
        }
    }
    // The history menu: its entries and its clear item.
    if (wParam >= kCmdHistoryEntry && wParam <= kCmdHistoryClear)
        acted =
            m_target.GetNavigationHistory().OnHistoryCommand(static_cast<UINT>(wParam)) || acted;
    return acted;
}

void CHqFrameCommands::OpenPage(WPARAM id) {
    const PagePlace place = PageOfCommand(id);
    // An id without an item opens item 0 (both calls take -1 as 0).
    SelectMainMenuPage(place.item, m_target.GetCommandWindow());
    ShowMainMenuPage(place.item, place.tab);
}

bool CHqFrameCommands::OnFrameCommand(UINT id, bool query) {
    if (CommandContains(kQuietCommands, id)) return true;
    if (CommandContains(kDialogCommands, id)) {
        if (!query) RunCommandDialog(id, m_target.GetCommandWindow());
        return true;
    }
    switch (id) {
        case kTelnetCommand:
            if (!query) StartTelnet();
            return true;
        case kRemoteDesktopCommand:
            if (!query) StartRemoteDesktop();
            return true;
        case kServerTablesCommand:
            if (!query) CreateServerTables();
            return true;
        case kDeviceListCommand:
            if (!query) m_notice(kDeviceListNotice, static_cast<int>(MB_OK));
            return true;
        case kHelpCommand:
            if (!query) m_openHelpFile(kHelpFile);
            return true;
        case kOnlineHelpCommand:
            if (!query) m_openHelpFile(kOnlineHelpFile);
            return true;
        case kHomePageCommand:
            if (!query) OnShowMainWindow();
            return true;
        case kAboutCommand:
            if (!query)
                ShowAboutBox(CWnd::FromHandle(m_target.GetCommandWindow()),
                             m_target.GetAboutLibraryPath());
            return true;
        case kExitCommand:
            // The class library's exit: the main window is asked to close.
            if (!query) ::SendMessage(m_target.GetCommandWindow(), WM_CLOSE, 0, 0);
            return true;
        default:
            return false;
    }
}

void CHqFrameCommands::StartTelnet() {
    if (m_startProgram(kTelnetFirst, SW_SHOW) >= kStarted) return;
    if (m_startProgram(kTelnetSecond, SW_SHOW) >= kStarted) return;
    ReportMissingProgram("telnet.exe");
}

void CHqFrameCommands::StartRemoteDesktop() {
    if (m_startProgram(kRemoteDesktop, SW_SHOW) < kStarted) ReportMissingProgram("mstsc.exe");
}

void CHqFrameCommands::ReportMissingProgram(const std::string& program) {
    // The program map names what runs for the Windows program; the message names both.
    std::string name = program;
    if (const std::string mapped = tarvex::mapped_program(program); !mapped.empty())
        name += " (" + mapped + ")";
    std::string text = LoadText(kTextProgramMissing);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    else
        text = name + ": " + text;
    m_notice(text, 0);
}

void CHqFrameCommands::CreateServerTables() {
    CServerTableSetup setup(m_notice);
    setup.Run(m_target.GetCommandServer());
}

void CHqFrameCommands::OnShowMainWindow() {
    HWND frame = m_target.GetCommandWindow();
    if (::IsIconic(frame)) ::ShowWindow(frame, SW_RESTORE);
    m_target.GetPageInfo();
    ::SetForegroundWindow(frame);
    const std::string title = LoadText(kHomePageTitle);
    ShowPageData data;
    data.sourceCode = kHomePageSource;
    data.pageCode = kViewCodeHomePage;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, frame, kHomePageSender);
}
