// The monitor view page's grouped list on the headless desktop: its line counts as the monitor
// column's width wraps a device's icons, the column minimums, scrolling by the wheel, what the
// mouse hits (no icon past the last one), what it tells its parent, sorting by the group header
// and the cut of a long tip.
#include "console/pages/view/hq_monitor_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "node_pages_fixture.h"

namespace monitor_list_test {
namespace {

struct ParentMessage {
    UINT message;
    LPARAM lParam;
};

// The list's parent: keeps every private message.
class RecordingParent : public CWnd {
public:
    std::vector<ParentMessage> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER) got.push_back({message, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MonitorListCtrlTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        FillTree();
        ASSERT_TRUE(
            host.Create(nullptr, "host", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &parent, 5));
        ASSERT_TRUE(
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 900, 600), &host, 900));
        list.SetRowHeight(33);
        list.InsertColumn(0, "Group", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Device", LVCFMT_LEFT, 150);
        // Inserted, not set: the width the wrapping cases need, below the setter's minimum.
        list.InsertColumn(2, "Monitors", LVCFMT_LEFT, 300);
        Pump();
    }
    void TearDown() override {
        if (list.m_hWnd != nullptr) list.DestroyWindow();
        if (host.m_hWnd != nullptr) host.DestroyWindow();
        NodePagesTest::TearDown();
    }

    // A row with one device entry of `icons` monitor cells (all the same sample monitor).
    int AddRow(const std::string& name, int icons, TreeData* group = nullptr,
               TreeData* device = nullptr, TreeData* monitor = nullptr) {
        const int row = list.AddGroupRow(list.GetRowCount(), name, group);
        EXPECT_GE(row, 0);
        EXPECT_EQ(list.AddDeviceEntry(row, 0, name + "-device", "", device), 0);
        MonitorIconCells cells;
        for (int i = 0; i < icons; ++i) cells.cells.push_back({0, "", monitor});
        EXPECT_TRUE(list.InsertIconCells(row, 0, cells));
        return row;
    }
    POINT Inside(const RECT& r, int dx = 5, int dy = 5) { return POINT{r.left + dx, r.top + dy}; }
    static LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

    RecordingParent host;
    HqMonitorListCtrl list;
};

TEST_F(MonitorListCtrlTest, IconsWrapByTheMonitorColumnsWidth) {
    struct Case {
        int icons;
        int lines;
    };
    // 300 / 33: nine icons a line.
    const std::vector<Case> cases{{0, 1}, {1, 1}, {9, 1}, {10, 2}, {18, 2}, {25, 3}};
    for (const Case& c : cases) AddRow("g" + std::to_string(c.icons), c.icons);
    list.RecalcLineCounts();
    EXPECT_EQ(list.IconsPerLine(), 9);
    int total = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list.GetGroupRow(static_cast<int>(i))->lines, cases[i].lines)
            << cases[i].icons << " icons";
        total += cases[i].lines;
    }
    EXPECT_EQ(list.GetTotalLines(), total);
    // The row of 25 icons is three row heights tall, its entry too.
    const RECT group = list.GetCellRect(5, 0, -1);
    EXPECT_EQ(group.bottom - group.top, 3 * 33);
    const RECT entry = list.GetCellRect(5, 2, 0);
    EXPECT_EQ(entry.top, group.top);
    EXPECT_EQ(entry.bottom - entry.top, 3 * 33);
    // A row with no entries at all takes one line.
    list.AddGroupRow(list.GetRowCount(), "empty", nullptr);
    list.RecalcLineCounts();
    EXPECT_EQ(list.GetGroupRow(6)->lines, 1);
    // Two entries add up.
    EXPECT_EQ(list.AddDeviceEntry(6, 0, "a", "", nullptr), 0);
    EXPECT_EQ(list.AddDeviceEntry(6, 1, "b", "", nullptr), 1);
    MonitorIconCells ten;
    ten.cells.resize(10);
    EXPECT_TRUE(list.InsertIconCells(6, 0, MonitorIconCells{}));
    EXPECT_TRUE(list.InsertIconCells(6, 1, ten));
    list.RecalcLineCounts();
    EXPECT_EQ(list.GetGroupRow(6)->lines, 3);
}

TEST_F(MonitorListCtrlTest, PositionsOutOfRangeAreRefused) {
    AddRow("a", 1);
    EXPECT_EQ(list.AddGroupRow(0, "inside", nullptr), -1);
    EXPECT_EQ(list.AddDeviceEntry(0, 5, "x", "", nullptr), -1);
    EXPECT_EQ(list.AddDeviceEntry(3, 0, "x", "", nullptr), -1);
    EXPECT_FALSE(list.InsertIconCells(0, 4, MonitorIconCells{}));
    EXPECT_EQ(list.GetEntry(0, 1), nullptr);
    EXPECT_FALSE(list.RemoveRow(1));
    EXPECT_EQ(list.FindRow(nullptr), -1);
    EXPECT_EQ(list.GetRowCount(), 1);
}

TEST_F(MonitorListCtrlTest, ColumnsKeepTheirMinimumWidths) {
    struct Case {
        int column;
        int asked;
        int kept;
    };
    for (const Case& c : std::vector<Case>{
             {2, 200, 350}, {2, 500, 500}, {0, 50, 100}, {1, 99, 100}, {1, 180, 180}}) {
        list.SetColumnWidth(c.column, c.asked);
        EXPECT_EQ(list.GetColumnWidth(c.column), c.kept) << c.column << " " << c.asked;
    }
}

TEST_F(MonitorListCtrlTest, TheWheelStopsAtBothEnds) {
    for (int i = 0; i < 40; ++i) AddRow("g" + std::to_string(i), 3);
    list.Relayout();
    ASSERT_TRUE(list.IsVertBarShown());
    RECT body;
    list.GetListRect(body);
    const int content = 40 * 33;
    for (int i = 0; i < 100; ++i) list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(list.GetVertOffset(), (body.bottom - body.top) - content)
        << "the last line at the bottom";
    for (int i = 0; i < 100; ++i) list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(list.GetVertOffset(), 0);
    // One notch is one row.
    list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    EXPECT_EQ(list.GetVertOffset(), -33);
}

TEST_F(MonitorListCtrlTest, HitsFindCellsAndNoIconPastTheLast) {
    AddRow("a", 3);
    AddRow("b", 12);
    list.RecalcLineCounts();
    const RECT icons = list.GetCellRect(0, 2, 0);
    struct Case {
        POINT at;
        int row, column, entry, icon;
    };
    const RECT second = list.GetCellRect(1, 2, 0);
    const std::vector<Case> cases{
        {Inside(list.GetCellRect(0, 0, -1)), 0, 0, -1, -1},
        {Inside(list.GetCellRect(0, 1, 0)), 0, 1, 0, -1},
        {Inside(icons), 0, 2, 0, 0},
        {Inside(icons, 33 * 2 + 5), 0, 2, 0, 2},
        // The fourth square of a three-icon entry holds nothing.
        {Inside(icons, 33 * 3 + 5), 0, 2, 0, -1},
        // The strip right of a line's ninth square belongs to no icon.
        {Inside(second, 33 * 9 + 2), 1, 2, 0, -1},
        {Inside(second, 5, 33 + 5), 1, 2, 0, 9},
        {POINT{5, 595}, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const MonitorListHit hit = list.HitTest(c.at);
        EXPECT_EQ((std::vector<int>{hit.row, hit.column, hit.entry, hit.icon}),
                  (std::vector<int>{c.row, c.column, c.entry, c.icon}))
            << c.at.x << "," << c.at.y;
    }
}

TEST_F(MonitorListCtrlTest, DoubleAndRightClicksReachTheParent) {
    TreeData* device = Node("1.SG.1.SD.2");
    TreeData* monitor = Node("1.SG.1.SD.2.SubMonitor.1");
    AddRow("a", 2, Node("1.SG.1"), device, monitor);
    list.RecalcLineCounts();
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Inside(list.GetCellRect(0, 0, -1))));
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Inside(list.GetCellRect(0, 2, 0), 33 * 4)));
    Pump();
    EXPECT_TRUE(host.got.empty()) << "a group cell and an empty square open nothing";
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Inside(list.GetCellRect(0, 2, 0), 33 + 4)));
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(Inside(list.GetCellRect(0, 1, 0))));
    list.SendMessage(WM_RBUTTONUP, 0, At(Inside(list.GetCellRect(0, 1, 0))));
    list.SendMessage(WM_RBUTTONUP, 0, At(Inside(list.GetCellRect(0, 2, 0))));
    Pump();
    ASSERT_EQ(host.got.size(), 4u);
    // The menus are sent at once; the opens come by post.
    EXPECT_EQ(host.got[0].message, HqMonitorListCtrl::kDeviceMenuMessage);
    EXPECT_EQ(host.got[0].lParam, reinterpret_cast<LPARAM>(device));
    EXPECT_EQ(host.got[1].message, HqMonitorListCtrl::kMonitorMenuMessage);
    EXPECT_EQ(host.got[1].lParam, reinterpret_cast<LPARAM>(monitor));
    EXPECT_EQ(host.got[2].message, HqMonitorListCtrl::kOpenNodeMessage);
    EXPECT_EQ(host.got[2].lParam, reinterpret_cast<LPARAM>(monitor));
    EXPECT_EQ(host.got[3].message, HqMonitorListCtrl::kOpenNodeMessage);
    EXPECT_EQ(host.got[3].lParam, reinterpret_cast<LPARAM>(device));
}

TEST_F(MonitorListCtrlTest, TheGroupHeaderSortsByNameAndBack) {
    for (const char* name : {"delta", "alpha", "charlie", "alpha", "bravo"}) AddRow(name, 1);
    list.GetGroupRow(1)->index = 101;
    list.GetGroupRow(3)->index = 103;
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetRowCount(); ++i) out.push_back(list.GetGroupRow(i)->name);
        return out;
    };
    auto clickHeader = [&](int column) {
        NMHEADERA record{};
        record.hdr.hwndFrom = list.GetHeaderCtrl()->m_hWnd;
        record.hdr.code = HDN_ITEMCLICKA;
        record.iItem = column;
        list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&record));
    };
    clickHeader(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"delta", "alpha", "charlie", "alpha", "bravo"}));
    clickHeader(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"delta", "charlie", "bravo", "alpha", "alpha"}));
    clickHeader(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"alpha", "alpha", "bravo", "charlie", "delta"}));
    // Equal names kept their order through both sorts.
    EXPECT_EQ(list.GetGroupRow(0)->index, 101);
    EXPECT_EQ(list.GetGroupRow(1)->index, 103);
}

TEST_F(MonitorListCtrlTest, TipsAreCutAndGroupsShowTheirPath) {
    list.SetTipText(std::string(1500, 'x'));
    EXPECT_EQ(list.GetTipText(), std::string(1020, 'x') + "...");
    list.SetTipText(std::string(1023, 'y'));
    EXPECT_EQ(list.GetTipText().size(), 1023u);
    AddRow("Branch office", 1, Node("1.SG.1"));
    EXPECT_EQ(list.GroupTip(0), "Headquarters\\Branch office");
    // A hover over the group cell shows it; over a monitor the page's tip source.
    list.SetMonitorTipSource([](TreeData*, std::string& tip) {
        tip = "cpu\r\n\r\nload=3";
        return true;
    });
    list.RecalcLineCounts();
    list.SendMessage(WM_MOUSEHOVER, 0, At(Inside(list.GetCellRect(0, 0, -1))));
    EXPECT_EQ(list.GetTipText(), "Headquarters\\Branch office");
    list.SendMessage(WM_MOUSEHOVER, 0, At(Inside(list.GetCellRect(0, 2, 0))));
    EXPECT_EQ(list.GetTipText(), "cpu\r\n\r\nload=3");
    list.SendMessage(WM_MOUSEHOVER, 0, At(Inside(list.GetCellRect(0, 1, 0))));
    EXPECT_EQ(list.GetTipText(), "");
}

}  // namespace
}  // namespace monitor_list_test
