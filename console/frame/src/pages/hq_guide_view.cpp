/*
 * Draws the console's start page and runs its six buttons. OnCreate makes the buttons with empty
 * rectangles, OnSize places them through LayoutButtons, and DrawBackBuffer paints the texts and
 * lines between them from the same offsets, so the two must be changed together. ReapplyTab greys
 * the two big buttons by the current user's rights on the current tree node, and their handlers
 * test the same rights again before acting. Closing the page hides it and opens another main menu
 * page, while the start-up box writes its choice to both the ini file and the application's flag.
 */
#include "console/frame/hq_guide_view.h"

#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/main_menu_pages.h"
#include "console/frame/open_help_file.h"
#include "platform/common_controls.h"
#include "platform/profile.h"
#include "skin/render/ds_buffer_dc.h"

IMPLEMENT_DYNAMIC(HqGuideView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqGuideView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_COMMAND(HqGuideView::kStartupCheckId, OnStartupCheck)
ON_COMMAND(HqGuideView::kCloseId, OnClosePage)
ON_COMMAND(HqGuideView::kAddDeviceId, OnAddDevice)
ON_COMMAND(HqGuideView::kAlertId, OnSetUpAlerts)
ON_COMMAND(HqGuideView::kAgentHelpId, OnAgentHelp)
ON_COMMAND(HqGuideView::kAlertHelpId, OnAlertHelp)
END_MESSAGE_MAP()

namespace {

// Texts of the page.
constexpr int kStartupText = 33386;
constexpr int kAddDeviceText = 34667;
constexpr int kAlertText = 34675;
constexpr int kTitleText = 32884;
constexpr int kFirstLineText = 34666;
constexpr int kSecondLineText = 34665;
constexpr int kHelpLinkText = 34541;

// Also the fallback for the help buttons' background when the skin has no HOMEPAGE_BACK colour.
constexpr std::uint32_t kCheckBack = 0xFFD9EEF9;
constexpr std::uint32_t kCheckText = 0xFF5E5E5E;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kDashedLine = 0xFFA9C9DC;
constexpr std::uint32_t kSolidLine = 0xFF96BCD3;

// Windows text drawing honours DT_VCENTER only together with DT_SINGLELINE, so the two flags stay
// paired.
constexpr UINT kSingleLineCentredV = DT_SINGLELINE | DT_VCENTER;
constexpr UINT kSingleLineCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// SetImageKeys is told to expect four keys, so each of these lists must keep four entries; the
// last repeats the normal image.
const char* const kCloseImages[] = {"CLOSENOR", "CLOSEEOVER", "CLOSEDOWN", "CLOSENOR"};
const char* const kBigImages[] = {"HOMEPAGE_BBTN_NOR", "HOMEPAGE_BBTN_OVER", "HOMEPAGE_BBTN_DOWN",
                                  "HOMEPAGE_BBTN_NOR"};
const char* const kPlayImages[] = {"PLAYNOR", "PLAYOVER", "PLAYDWON", "PLAYNOR"};

// Null until SetGuideAlertGroupSource is called; OnSetUpAlerts then skips the group message and
// still sends the add command.
GuideAlertGroupSource g_alertGroupSource = nullptr;

// The application's current tree node, null without an application or a node.
TreeData* CurrentNode() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return nullptr;
    // The cast is unchecked, so the document's current node has to be a TreeData.
    return static_cast<TreeData*>(app->GetDataDocument().m_pCurrentNode);
}

std::string NodeId(const TreeData* node) {
    return node != nullptr ? std::string(node->GetId().GetString()) : std::string();
}

// The null tests come first and short-circuit, so the user is asked only about a real node. No
// node or no application counts as no right.
bool MayOperateNode(const TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return node != nullptr && app != nullptr &&
           app->GetCurrentUser()->CanOperateObject(NodeId(node));
}

bool MayOperateAlerts(const TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return node != nullptr && app != nullptr &&
           app->GetCurrentUser()->CanOperateAlertGroup(NodeId(node));
}

void Line(CDSBufferDC& buffer, int x0, int y, int x1) {
    buffer.MoveTo(POINT{x0, y});
    buffer.LineTo(x1, y);
}

void PlaceButton(CDSButton& button, int x, int y, int width, int height) {
    // A size message may arrive before OnCreate has made the buttons; those without a window are
    // passed over.
    if (button.m_hWnd == nullptr) return;
    button.SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
}

}  // namespace

void SetGuideAlertGroupSource(GuideAlertGroupSource source) { g_alertGroupSource = source; }
GuideAlertGroupSource GetGuideAlertGroupSource() { return g_alertGroupSource; }

HqGuideView::HqGuideView() = default;

HqGuideView::~HqGuideView() {
    // The buttons are the page window's children: it goes before they do.
    if (m_hWnd != nullptr) DestroyWindow();
}

int HqGuideView::ColumnLeft() {
    RECT body{};
    GetBodyRect(&body, TRUE);
    // Centres the column in the body: a body 1000 wide with a column of 600 would give 200. A body
    // narrower than the column gives 0 instead of a negative start.
    const int left = (body.right - body.left - kColumnWidth) / 2;
    return left > 0 ? left : 0;
}

void HqGuideView::ReapplyTab() {
    TreeData* node = CurrentNode();
    // Rights depend on the node, so this has to run again when the current node changes; with no
    // node both buttons are disabled.
    if (m_btnAddDevice.m_hWnd != nullptr) m_btnAddDevice.EnableWindow(MayOperateNode(node));
    if (m_btnAlert.m_hWnd != nullptr) m_btnAlert.EnableWindow(MayOperateAlerts(node));
}

int HqGuideView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // A result of -1 makes Windows abandon the creation of the window, so no button is made after
    // the base has failed.
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    // The buttons start without any area; LayoutButtons gives them their place on the next size
    // message.
    const CRect none(0, 0, 0, 0);
    const DWORD push = WS_CHILD | WS_VISIBLE;

    m_btnStartup.Create(GetDataHost().LoadText(kStartupText).c_str(), push | BS_CHECKBOX, none,
                        this, kStartupCheckId);
    m_btnStartup.m_clrBack = kCheckBack;
    m_btnStartup.m_clrText = kCheckText;

    m_btnClose.Create("", push, none, this, kCloseId);
    m_btnClose.SetImageKeys(kCloseImages, 4, FALSE);

    m_btnAddDevice.Create(GetDataHost().LoadText(kAddDeviceText).c_str(), push, none, this,
                          kAddDeviceId);
    m_btnAddDevice.SetImageKeys(kBigImages, 4, FALSE);
    m_btnAddDevice.SetFontKey("FONT_HOMEPAGE_LABEL");
    m_btnAddDevice.m_clrText = kWhite;

    m_btnAlert.Create(GetDataHost().LoadText(kAlertText).c_str(), push, none, this, kAlertId);
    m_btnAlert.SetImageKeys(kBigImages, 4, FALSE);
    m_btnAlert.SetFontKey("FONT_HOMEPAGE_LABEL");
    m_btnAlert.m_clrText = kWhite;

    m_btnAgentHelp.Create("", push, none, this, kAgentHelpId);
    m_btnAgentHelp.SetImageKeys(kPlayImages, 4, FALSE);
    m_btnAlertHelp.Create("", push, none, this, kAlertHelpId);
    m_btnAlertHelp.SetImageKeys(kPlayImages, 4, FALSE);
    // The round help buttons stand on the page's background.
    const std::uint32_t back = frame_skin::Colour("HOMEPAGE_BACK", kCheckBack);
    m_btnAgentHelp.m_clrBack = back;
    m_btnAlertHelp.m_clrBack = back;
    return 0;
}

void HqGuideView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);  // default handling and the title layout
    LayoutButtons();
}

// Both rows are 49 high and start at 206 and 285 below the body's top, the same values
// DrawBackBuffer loops over. Across a row the button ends at x0 + 251, the line runs from 254 to
// 397, the link text to 497, and the help button starts at 500.
void HqGuideView::LayoutButtons() {
    RECT body{};
    GetBodyRect(&body, TRUE);
    const int x0 = ColumnLeft();
    PlaceButton(m_btnStartup, body.left + 20, body.bottom - 41, 200, 20);
    // Anchored to the bottom right corner: the button ends 35 short of the right edge and 14 above
    // the bottom.
    PlaceButton(m_btnClose, body.right - 117, body.bottom - 49, 82, 35);
    PlaceButton(m_btnAddDevice, x0, body.top + 206, 251, 49);
    PlaceButton(m_btnAlert, x0, body.top + 285, 251, 49);
    PlaceButton(m_btnAgentHelp, x0 + 500, body.top + 206, 57, 49);
    PlaceButton(m_btnAlertHelp, x0 + 500, body.top + 285, 57, 49);
}

// Answering TRUE tells Windows the background is done. DrawBackBuffer covers the page itself, and
// an erase before it would flicker.
BOOL HqGuideView::OnEraseBkgnd(CDC*) { return TRUE; }

// The page has no tabs: a press is not the base's to track.
void HqGuideView::OnLButtonDown(UINT, CPoint) {}

void HqGuideView::DrawBackBuffer(CDC* dc) {
    if (dc == nullptr) return;
    RECT body{};
    GetBodyRect(&body, TRUE);
    const int L = body.left, T = body.top, R = body.right, B = body.bottom;
    const int x0 = ColumnLeft();

    // The drawing code captures locals by reference, so it relies on being run before PaintClient
    // returns.
    const bool painted = m_backBuffer.PaintClient(
        m_hWnd, dc->GetSafeHdc(), [&](CDSBufferDC& buffer, int width, int height) {
            // Text colour, font and background mode are saved here and put back at the end,
            // because the buffer is a member and outlives this paint.
            const std::uint32_t oldText = buffer.m_clrText;
            HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TEST"));
            buffer.m_clrText = frame_skin::Colour("MAINMENU_TEXT", oldText);
            DrawTitle(&buffer, width, height);

            // Composed once per page size and skin: scaling the banner over the whole page is most
            // of a paint.
            m_background.Draw(buffer, RECT{L, T - 24, R, B});

            buffer.SelectFont(frame_skin::Font("FONT_HOMEPAGE_TITLE"));
            buffer.m_clrText = frame_skin::Colour("HOMEPAGE_TITEL", oldText);
            // The rectangle is 140 high, and its lower edge at T + 116 is where the dashed line is
            // drawn, so moving one means moving the other.
            const RECT title{x0, T - 24, x0 + kColumnWidth, T + 116};
            const std::string titleText = GetDataHost().LoadText(kTitleText);
            buffer.DrawText(titleText.c_str(), -1, &title, kSingleLineCentredV, FALSE);

            const int oldBkMode = buffer.m_nBkMode;
            buffer.m_nBkMode = 1;  // the dash gaps keep the background
            buffer.SetPen(0, 1, kDashedLine);
            // Eight units of dash and two of gap, so the pattern repeats every ten.
            const int dash[] = {8, 2};
            buffer.SetUserDashPattern(dash, 2);
            Line(buffer, x0, T + 116, x0 + kColumnWidth);

            buffer.SelectFont(frame_skin::Font("FONT_HOMEPAGE_LABEL"));
            buffer.m_clrText = frame_skin::Colour("HOMEPAGE_LABEL", oldText);
            // The two rectangles are 30 high but start 27 apart. They overlap by 3, which is
            // harmless to the layout since the text is centred vertically, around T + 134 and T +
            // 161.
            const RECT first{x0, T + 119, x0 + kColumnWidth, T + 149};
            const RECT second{x0, T + 146, x0 + kColumnWidth, T + 176};
            const std::string firstText = GetDataHost().LoadText(kFirstLineText);
            const std::string secondText = GetDataHost().LoadText(kSecondLineText);
            buffer.DrawText(firstText.c_str(), -1, &first, kSingleLineCentredV, FALSE);
            buffer.DrawText(secondText.c_str(), -1, &second, kSingleLineCentredV, FALSE);

            buffer.SetPen(0, 1, kSolidLine);
            const std::string helpText = GetDataHost().LoadText(kHelpLinkText);
            for (const int top : {T + 206, T + 285}) {
                // At top + 24 the line meets the middle of the 49 high button beside it.
                Line(buffer, x0 + 254, top + 24, x0 + 397);
                const RECT link{x0 + 397, top, x0 + 497, top + 49};
                buffer.DrawText(helpText.c_str(), -1, &link, kSingleLineCentred, FALSE);
            }
            buffer.m_nBkMode = oldBkMode;
            buffer.SelectFont(oldFont);
            buffer.m_clrText = oldText;
        });
    // Without a completed paint the start-up box keeps its former tick.
    if (!painted) return;

    // An OEM console never opens the page at start-up; the box shows the flag as it stands.
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        // Clearing the flag comes before the box is set, so on an OEM console the box always shows
        // ticked.
        if (app->m_bOem) app->m_bShowHomePage = 0;
        if (m_btnStartup.m_hWnd != nullptr)
            m_btnStartup.SetCheck(app->m_bShowHomePage == 0 ? 1 : 0, FALSE);
    }
}

// A tick means the page stays away at start-up. It is stored as "0" under DisHomePage and as 0 in
// m_bShowHomePage, so the key holds "1" when the page is wanted, whatever its name suggests.
void HqGuideView::OnStartupCheck() {
    // The box has toggled its tick before telling the page.
    const bool ticked = m_btnStartup.GetCheck() != 0;
    // The file name is appended without a separator, so the folder has to end in one.
    const std::string ini = GetModuleFolder() + "config.ini";
    // A file that cannot be written leaves the flag changed for this run all the same.
    ::WritePrivateProfileString("Page", "DisHomePage", ticked ? "0" : "1", ini.c_str());
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) app->m_bShowHomePage = ticked ? 0 : 1;
}

// Hides this page first and then opens the page and sub-page the application remembers, or 0 and 0
// without an application.
void HqGuideView::LeaveForRememberedPage() {
    ShowWindow(SW_HIDE);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    ShowMainMenuPage(app != nullptr ? app->m_nFirstPage : 0,
                     app != nullptr ? app->m_nFirstSubPage : 0);
}

void HqGuideView::OnClosePage() { LeaveForRememberedPage(); }

void HqGuideView::OnAddDevice() {
    TreeData* node = CurrentNode();
    // The right is tested again since the node may have changed after ReapplyTab last set the
    // button.
    if (!MayOperateNode(node)) return;
    LRESULT added = 0;
    {
        // The inner block ends the wait cursor before the page is switched.
        CWaitCursor wait;
        HWND pane = GetViewWindow(kViewCodeMonitorTree);
        if (pane != nullptr)
            added = ::SendMessage(pane, kAddDeviceMessage, 0, reinterpret_cast<LPARAM>(node));
    }
    // Zero means that nothing was added or that there is no tree pane to ask; the guide page then
    // stays open.
    if (added == 0) return;
    LeaveForRememberedPage();
    // The dialogs may have moved the selection: open what is current now.
    if (TreeData* current = CurrentNode()) OpenTreeObject(current);
}

void HqGuideView::OnSetUpAlerts() {
    TreeData* node = CurrentNode();
    // Every early return in this handler leaves the guide page visible, because it is hidden only
    // after an alert has been added.
    if (!MayOperateAlerts(node)) return;
    HWND alerts = GetViewWindow(kViewCodeAlertSettings);
    if (alerts == nullptr) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (g_alertGroupSource != nullptr && app != nullptr) {
        // The group goes to the settings page before the add command, so that the command finds it
        // already set. A source that returns null leaves the page's group alone.
        if (void* group = g_alertGroupSource(app->GetDataDocument()))
            ::SendMessage(alerts, kSetAlertGroupMessage, 0, reinterpret_cast<LPARAM>(group));
    }
    // Sent and not posted, because the answer decides whether the guide page gives way to the
    // alerts page.
    const LRESULT added = ::SendMessage(alerts, kPageCommandMessage, kAlertAddCommand,
                                        reinterpret_cast<LPARAM>(node));
    if (added == 0) return;
    ShowWindow(SW_HIDE);
    CWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    // The menu item is selected first and its page shown after; the main frame's window comes from
    // the application or, failing that, from the view table.
    SelectMainMenuPage(kAlertMenuItem,
                       frame != nullptr ? frame->m_hWnd : GetViewWindow(kViewCodeMainFrame));
    ShowMainMenuPage(kAlertMenuItem, 0);
}

void HqGuideView::OnAgentHelp() { OpenHelpFile("\\help\\agent\\windows-agent.html"); }

void HqGuideView::OnAlertHelp() { OpenHelpFile("\\help\\alarm\\alarm.html"); }
