// The information panel: child counts, object and network-device contents, line geometry,
// hover, select-all, the pop-up menu's items and what copy puts on the clipboard; screenshots
// in English and Chinese.
#include "console/pages/node/hq_info_view.h"

#include "console/common/app_nodes.h"
#include "console/frame/custom_menu.h"
#include "console/frame/frame_skin_drawing.h"
#include "panel_fixture.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

using pages_test::PanelObject;
using pages_test::PanelTest;

// A group with a device of three monitors (one each normal, warning, error), a second device
// with a disabled monitor and one without data, and a sub-group with a device of its own.
const std::vector<PanelObject> kSample = {
    {"1.SG.1", 3, "Beijing", 1},
    {"1.SG.1.SD.1", 2, "Web server", 3},
    {"1.SG.1.SD.1.SubMonitor.m_1", 1, "Ping", 1},
    {"1.SG.1.SD.1.SubMonitor.m_2", 1, "CPU", 2},
    {"1.SG.1.SD.1.SubMonitor.m_3", 1, "Disk", 3},
    {"1.SG.1.SD.2", 2, "Database", 5},
    {"1.SG.1.SD.2.SubMonitor.m_1", 1, "Ping", 5},
    {"1.SG.1.SD.2.SubMonitor.m_2", 1, "Port", 0},
    {"1.SG.1.SG.1", 3, "Branch", 1},
    {"1.SG.1.SG.1.SD.1", 2, "Router", 1},
    {"1.SG.1.SG.1.SD.1.SubMonitor.m_1", 1, "Ping", 1},
};

class HqInfoViewTest : public PanelTest {
protected:
    // The panel in the given mode, made with an empty rectangle as its owners make it (so its
    // edit stays empty), then placed over the parent's left part.
    void MakePanel(int mode = 0, CRect rect = CRect(20, 20, 620, 260)) {
        panel.SetMode(mode);
        ASSERT_TRUE(panel.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent.m_hWnd,
                                   nullptr));
        panel.MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
        display->PumpUntilIdle();
    }
    void Show(TreeData* node) {
        SetSelectedObject(Document(), node);
        EXPECT_EQ(panel.SendMessage(CHqInfoView::kShowInfoMessage, 0, 0), 1);
        display->PumpUntilIdle();
    }
    // A client point inside line `index`'s hit rectangle.
    CPoint InLine(int index) const {
        const CRect r = panel.GetLineRect(index);
        return CPoint(r.left + 5, r.top + r.Height() / 2);
    }
    CHqInfoView panel;
};

TEST_F(HqInfoViewTest, CountChildStatesCountsTheSubtreeOrFailsOnAnUnloadedLevel) {
    Fill(kSample);
    struct CountCase {
        const char* id;
        bool ok;
        CHqInfoView::ChildCounts want;
    };
    const CountCase cases[] = {
        {"1.SG.1.SD.1", true, {0, 0, 3, 1, 1, 1, 0}},
        {"1.SG.1.SD.2", true, {0, 0, 2, 0, 0, 0, 1}},  // state 0 counts only as a monitor
        {"1.SG.1", true, {1, 3, 6, 1, 1, 2, 1}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.id);
        CHqInfoView::ChildCounts got;
        ASSERT_EQ(CHqInfoView::CountChildStates(Node(c.id), got), c.ok);
        EXPECT_EQ(got.groups, c.want.groups);
        EXPECT_EQ(got.devices, c.want.devices);
        EXPECT_EQ(got.monitors, c.want.monitors);
        EXPECT_EQ(got.error, c.want.error);
        EXPECT_EQ(got.warning, c.want.warning);
        EXPECT_EQ(got.normal, c.want.normal);
        EXPECT_EQ(got.disabled, c.want.disabled);
    }
    // A sub-group whose children are not loaded makes the whole count fail; the second load
    // marker alone also counts as loaded.
    Node("1.SG.1.SG.1")->m_nFillState = 0;
    CHqInfoView::ChildCounts counts;
    EXPECT_FALSE(CHqInfoView::CountChildStates(Node("1.SG.1"), counts));
    Node("1.SG.1.SG.1")->m_bLoaded = 1;
    counts = {};
    EXPECT_TRUE(CHqInfoView::CountChildStates(Node("1.SG.1"), counts));
    EXPECT_FALSE(CHqInfoView::CountChildStates(nullptr, counts));
}

TEST_F(HqInfoViewTest, ObjectModeShowsTheSelectedObject) {
    Fill(kSample);
    SetProperty("1.SG.1.SD.1", "zqdescription", "Front web server");
    MakePanel();
    EXPECT_EQ(panel.GetLineCount(), CHqInfoView::kObjectModeLines);

    struct ShowCase {
        const char* id;
        int showIds;  // 0: the console shows ids (showhide 2009)
        std::string title, name, counts, description;
    };
    const std::string deviceCounts = "3 monitors: 1 error, 1 warning, 1 normal, 0 disabled";
    const ShowCase cases[] = {
        {"1.SG.1.SD.1", 1, "", "Web server", deviceCounts, "Front web server"},
        {"1.SG.1.SD.1", 0, "1.SG.1.SD.1", "Web server", deviceCounts, "Front web server"},
        {"1.SG.1", 1, "", "Beijing",
         "1 groups, 3 devices, 6 monitors: 1 error, 1 warning, 2 normal, 1 disabled", ""},
        {"1.SG.1.SD.1.SubMonitor.m_1", 1, "", "Ping", "", ""},  // a monitor has no counts
        {"1.SG.9", 1, "", "", "", ""},                          // unknown: every text empty
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.showIds == 0 ? " with ids" : ""));
        CHqBaseApp::GetInstance()->m_bShowHidden = c.showIds;
        TreeData unknown;
        unknown.SetId("1.SG.9");
        Show(Node(c.id) != nullptr ? Node(c.id) : &unknown);
        EXPECT_EQ(panel.IsTitleShown(), c.showIds == 0 && !c.name.empty());
        EXPECT_EQ(panel.GetTitleText(), c.title);
        EXPECT_EQ(panel.GetNameText(), c.name);
        EXPECT_EQ(panel.GetCountsText(), c.counts);
        EXPECT_EQ(panel.GetDescriptionText(), c.description);
    }
    // No selected object at all: empty texts, result 1.
    Show(nullptr);
    EXPECT_EQ(panel.GetNameText(), "");
}

TEST_F(HqInfoViewTest, NetworkDeviceModeListsTheAccessSettingsWithoutPasswords) {
    Fill(kSample);
    struct NetCase {
        const char* method;
        const char* shown;
    };
    const NetCase cases[] = {{"0", "Telnet"}, {"1", "SSH"}, {"2", "2"}};
    for (const NetCase& c : cases) {
        SCOPED_TRACE(c.method);
        SetProperty("1.SG.1.SD.1", "net_dev_type", "Cisco");
        SetProperty("1.SG.1.SD.1", "net_username", "netops");
        SetProperty("1.SG.1.SD.1", "net_password", "secret");
        SetProperty("1.SG.1.SD.1", "net_enable_level", "15");
        SetProperty("1.SG.1.SD.1", "net_enable_password", "secret2");
        SetProperty("1.SG.1.SD.1", "net_communi_method", c.method);
        SetProperty("1.SG.1.SD.1", "net_SSH_Port", "22");
        const auto lines = CHqInfoView::BuildNetDeviceLines(*Object("1.SG.1.SD.1"));
        // The Telnet port is missing and skipped; the passwords are never read.
        ASSERT_EQ(lines.size(), 5u);
        const std::pair<int, std::string> want[] = {
            {34801, "Cisco"}, {265, "netops"}, {264, "enabel 15"}, {266, c.shown}, {268, "22"}};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].m_strName, Text(want[i].first));
            EXPECT_EQ(lines[i].m_strValue, want[i].second);
            EXPECT_EQ(lines[i].m_strValue.find("secret"), std::string::npos);
        }
    }

    SetProperty("1.SG.1.SD.1", "net_communi_method", "1");
    MakePanel(1);
    EXPECT_EQ(panel.GetLineCount(), CHqInfoView::kNetDeviceModeLines);
    const std::string id = "1.SG.1.SD.1";
    EXPECT_EQ(
        panel.SendMessage(CHqInfoView::kShowInfoMessage, 0, reinterpret_cast<LPARAM>(id.c_str())),
        1);
    ASSERT_EQ(panel.GetNetDeviceLines().size(), 5u);
    // A device the document does not know answers 0 and keeps the lines.
    const std::string unknown = "1.SG.7.SD.7";
    EXPECT_EQ(panel.SendMessage(CHqInfoView::kShowInfoMessage, 0,
                                reinterpret_cast<LPARAM>(unknown.c_str())),
              0);
    EXPECT_EQ(panel.SendMessage(CHqInfoView::kShowInfoMessage, 0, 0), 0);
    EXPECT_EQ(panel.GetNetDeviceLines().size(), 5u);

    // Select all copies every value, each followed by CR LF; one line copies its value.
    display->PumpUntilIdle();
    panel.SendMessage(WM_COMMAND, CHqInfoView::kSelectAllCommand, 0);
    panel.SendMessage(WM_COMMAND, CHqInfoView::kCopyCommand, 0);
    EXPECT_EQ(ClipboardText(), "Cisco\r\nnetops\r\nenabel 15\r\nSSH\r\n22\r\n");
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 200));
    display->PumpUntilIdle();
    MoveTo(panel.m_hWnd, InLine(4).x, InLine(4).y);
    ASSERT_EQ(panel.GetHoverLine(), 4);
    panel.SendMessage(WM_COMMAND, CHqInfoView::kCopyCommand, 0);
    EXPECT_EQ(ClipboardText(), "SSH");
}

TEST_F(HqInfoViewTest, LinesStackBelowTheTopMarginAndLongValuesWrap) {
    Fill(kSample);
    // A description twice as wide as the value column.
    MakePanel(0, CRect(20, 20, 520, 300));
    CRect client;
    panel.GetClientRect(&client);
    const int valueWidth =
        client.Width() - CHqTextPanel::kValueRightMargin - CHqTextPanel::kValueLeft;
    CDSBufferDC measure;
    std::vector<std::uint32_t> pixels(16 * 16);
    measure.AttachBuffer(16, 16, pixels.data());
    measure.SelectFont(frame_skin::Font("FONT_SMALL"));
    std::string description;
    while (measure.GetTextExtent(description.c_str(), static_cast<int>(description.size())).cx <=
           valueWidth + valueWidth / 2)
        description += "wide ";
    const int width =
        measure.GetTextExtent(description.c_str(), static_cast<int>(description.size())).cx;
    measure.Release();
    ASSERT_GT(width, valueWidth);
    ASSERT_LE(width, 2 * valueWidth);
    SetProperty("1.SG.1.SD.1", "zqdescription", description);

    struct GeometryCase {
        int showIds;
        int nameTop;
    };
    // Without the title the name starts 1 pixel below the top margin; with it, one line lower.
    const GeometryCase cases[] = {{1, 11}, {0, 32}};
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.showIds);
        CHqBaseApp::GetInstance()->m_bShowHidden = c.showIds;
        Show(Node("1.SG.1.SD.1"));
        panel.UpdateWindow();
        const CRect name = panel.GetLineRect(1);
        EXPECT_EQ(name.top, c.nameTop);
        EXPECT_EQ(name.Height(), 22);
        EXPECT_EQ(name.left, CHqTextPanel::kValueLeft);
        EXPECT_EQ(name.right, client.right - CHqTextPanel::kValueRightMargin);
        EXPECT_EQ(panel.GetLineRect(2).top, name.bottom);
        EXPECT_EQ(panel.GetLineRect(3).top, panel.GetLineRect(2).bottom);
        EXPECT_EQ(panel.GetLineRect(3).Height(), 34) << "two lines: 22 + 12";
        EXPECT_EQ(panel.GetSelectAllRect(), CRect(name.left, CHqTextPanel::kTopMargin, name.right,
                                                  panel.GetLineRect(3).bottom));
        EXPECT_EQ(panel.GetLineRect(0).IsRectEmpty(), c.showIds != 0);
    }
}

TEST_F(HqInfoViewTest, HoverSelectAllMenuAndCopy) {
    Fill(kSample);
    SetProperty("1.SG.1.SD.1", "zqdescription", "Front web server");
    CHqBaseApp::GetInstance()->m_bShowHidden = 0;
    MakePanel();
    Show(Node("1.SG.1.SD.1"));
    panel.UpdateWindow();

    // Hovering a line highlights it; copy gives its value alone.
    struct HoverCase {
        int line;
        const char* copied;
    };
    const HoverCase hovers[] = {{0, "1.SG.1.SD.1"},
                                {1, "Web server"},
                                {2, "3 monitors: 1 error, 1 warning, 1 normal, 0 disabled"},
                                {3, "Front web server"}};
    for (const HoverCase& c : hovers) {
        SCOPED_TRACE(c.line);
        MoveTo(panel.m_hWnd, InLine(c.line).x, InLine(c.line).y);
        EXPECT_EQ(panel.GetHoverLine(), c.line);
        panel.SendMessage(WM_COMMAND, CHqInfoView::kCopyCommand, 0);
        EXPECT_EQ(ClipboardText(), c.copied);
    }
    MoveTo(panel.m_hWnd, 5, 5);
    EXPECT_EQ(panel.GetHoverLine(), -1);
    panel.SendMessage(WM_COMMAND, CHqInfoView::kCopyCommand, 0);
    EXPECT_EQ(ClipboardText(), "");

    // The menu offers copy only over a line (or the selection), select all only while it is off.
    using Items = std::vector<std::pair<UINT, int>>;
    const Items copyAndAll = {{CHqInfoView::kCopyCommand, 33272},
                              {CHqInfoView::kSelectAllCommand, 34041}};
    EXPECT_EQ(panel.PopupItemsAt(InLine(1)), copyAndAll);
    EXPECT_EQ(panel.PopupItemsAt(CPoint(5, 5)), (Items{{CHqInfoView::kSelectAllCommand, 34041}}));

    panel.SendMessage(WM_COMMAND, CHqInfoView::kSelectAllCommand, 0);
    EXPECT_TRUE(panel.IsSelectAll());
    EXPECT_EQ(panel.PopupItemsAt(InLine(2)), (Items{{CHqInfoView::kCopyCommand, 33272}}));
    EXPECT_TRUE(panel.PopupItemsAt(CPoint(5, 5)).empty());
    panel.SendMessage(WM_COMMAND, CHqInfoView::kCopyCommand, 0);
    EXPECT_EQ(ClipboardText(), "1.SG.1.SD.1\r\n" + Text(34051) + "Web server\r\n" + Text(32821) +
                                   "3 monitors: 1 error, 1 warning, 1 normal, 0 disabled\r\n" +
                                   Text(34476) + "Front web server\r\n");

    // A click inside the selection keeps it; one outside ends it; so does a reload.
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(InLine(2).x, InLine(2).y));
    EXPECT_TRUE(panel.IsSelectAll());
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(panel.IsSelectAll());
    panel.SendMessage(WM_COMMAND, CHqInfoView::kSelectAllCommand, 0);
    Show(Node("1.SG.1.SD.1"));
    EXPECT_FALSE(panel.IsSelectAll());
    // The pointer leaving the client area without changing the hovered line ends it too.
    panel.SendMessage(WM_COMMAND, CHqInfoView::kSelectAllCommand, 0);
    panel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    panel.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 900));
    EXPECT_FALSE(panel.IsSelectAll());
}

TEST_F(HqInfoViewTest, Screenshots) {
    Fill(kSample);
    CHqBaseApp::GetInstance()->m_bShowHidden = 0;
    for (LCID language : {1033, 2052}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        SetProperty("1.SG.1.SD.1", "zqdescription",
                    language == 1033
                        ? "Front web server of the Beijing office, in rack 4 of the "
                          "second floor, serving the public pages and the API"
                        : "北京办公室的前端网页服务器，位于二楼四号机柜，提供公共页面和接口");
        MakePanel(0, CRect(20, 20, 640, 240));
        Show(Node("1.SG.1.SD.1"));
        MoveTo(panel.m_hWnd, InLine(1).x, InLine(1).y);
        const std::string suffix = language == 1033 ? "en" : "zh";
        Shot("info_panel_hover_" + suffix);
        panel.SendMessage(WM_COMMAND, CHqInfoView::kSelectAllCommand, 0);
        RightClickAt(panel.m_hWnd, InLine(2).x, InLine(2).y);
        ASSERT_NE(panel.GetPopupMenu(), nullptr);
        Shot("info_panel_select_all_menu_" + suffix);
        panel.GetPopupMenu()->DestroyMenuWindow();
        panel.DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace
