// The server panel's window: children, layout, scrolling, painting, the node message and the
// node events, the double click and the picture export. Its readers are in
// hq_total_report_readers.cpp.
#include "console/reportpages/total/hq_total_report_view.h"

#include <strings.h>

#include <cstdio>

#include "console/common/chart_calls.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/pages/node/node_page_context.h"
#include "platform/gdi_surface.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_buffer_dc.h"

using namespace chart_calls;
namespace sp = server_panel;

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTitleColour = RGB(0, 77, 127);

// The look every chart of the panel shares: a white panel, no gradient, bevel or border.
void PlainPanel(CTChart& chart) {
    PanelLook look;
    SetPanel(chart, look);
}

// A usage or health dial: 300 degrees on white, a blue hand and centre without outlines.
void DialLook(CTChart& chart, int series) {
    GaugeLook look;
    look.totalAngle = 300;
    look.tickLength = 12;
    look.minorTickLength = 2;
    look.hand = look.centre = kBlue;
    look.outlines = false;
    look.face = kWhite;
    look.labelSize = 8;
    SetGaugeLook(chart, series, look);
}

// Compares in screen coordinates, which is what GetWindowRect returns. A hidden chart or one that
// was never created is not hit, and the right and bottom edges lie outside.
bool Under(CWnd& window, POINT screen) {
    if (window.m_hWnd == nullptr || !window.IsWindowVisible()) return false;
    CRect r;
    window.GetWindowRect(&r);
    return r.PtInRect(screen);
}

// Leaves the z-order alone, so moving a chart or the list cannot lift it over the scroll bars. A
// child without a window is skipped.
void Place(CWnd& window, const RECT& r) {
    if (window.m_hWnd != nullptr)
        window.SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Double clicks have no entry here: they land on the chart windows, so PreTranslateMessage catches
// them before they are dispatched.
BEGIN_MESSAGE_MAP(CHqTotalReportView, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_MESSAGE(total_report::kNodeMessage, OnNodeMessage)
ON_MESSAGE(total_report::kStateChanged, OnStateEvent)
ON_MESSAGE(total_report::kObjectChanged, OnObjectChanged)
ON_MESSAGE(total_report::kMonitorAdded, OnMonitorAdded)
ON_MESSAGE(total_report::kMonitorDeleted, OnMonitorDeleted)
ON_MESSAGE(2040, OnNothing)
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

CHqTotalReportView::CHqTotalReportView()
    : m_hooks(total_report::ConsoleHooks()), m_source(MakeConsoleRecordSource()) {}

// The window is destroyed while the members are still alive, because OnDestroy uses the charts,
// the timer mark and the paint buffer.
CHqTotalReportView::~CHqTotalReportView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

// Any id without a case, kDisksId among them, gives the disk chart, so the reference is always
// valid.
CTChart& CHqTotalReportView::Chart(UINT id) {
    switch (id) {
        case kHealthId:
            return m_health;
        case kNumericId:
            return m_numeric;
        case kCpuId:
            return m_cpu;
        case kPhysicalMemoryId:
            return m_physical;
        case kMemoryId:
            return m_memory;
        default:
            return m_disks;
    }
}

int CHqTotalReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    m_vBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, client, this, kVScrollId);
    // SetBar ignores a bar without a window, so each initial range has to follow the Create of its
    // bar.
    InitVerticalRange();
    m_hBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN, client, this, kHScrollId);
    InitHorizontalRange();
    m_hBar.ShowWindow(SW_HIDE);
    // If the first chart cannot be made, the window still opens with just its bars. The other
    // charts and the list then have no handle, which is one reason for the m_hWnd tests in the
    // layout and the readers.
    if (!CreateChartControl(kHealthId, this, &m_health, client)) return 0;
    CreateChartControl(kNumericId, this, &m_numeric, client);
    CreateChartControl(kCpuId, this, &m_cpu, client);
    CreateChartControl(kPhysicalMemoryId, this, &m_physical, client);
    CreateChartControl(kMemoryId, this, &m_memory, client);
    CreateChartControl(kDisksId, this, &m_disks, client);
    // The charts scroll under the two bars: each keeps off its siblings, so a chart repainted
    // never draws over a bar.
    for (CTChart* chart : {&m_health, &m_numeric, &m_cpu, &m_physical, &m_memory, &m_disks})
        if (chart->m_hWnd != nullptr) chart->ModifyStyle(0, WS_CLIPSIBLINGS);
    SetUpCharts();
    CDSListCtrl::RegisterDSListCtrlClass();
    // Starts with no size; LayoutChildren gives the list its place once it holds rows.
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS |
                      LVS_OWNERDRAWFIXED,
                  CRect(0, 0, 0, 0), this, kListId);
    // The width of 100 is provisional, as LayoutChildren sets the real one. ReadInterfaceTraffic
    // writes cells 0 to 3, so the number of columns here and there must agree.
    for (int column = 0; column < 4; ++column)
        m_list.InsertColumn(column, "", LVCFMT_LEFT, 100, column);
    return 0;
}

// Runs once, from OnCreate. The gauges get their single series here and the readers later just set
// its value at index 0, so a second series added before it would send the values to the wrong one.
void CHqTotalReportView::SetUpCharts() {
    // Health: a dial of two bands, green from 25 up, red below.
    PlainPanel(m_health);
    SetView3D(m_health, false);
    SetTitleShown(m_health, ChartTitleBand::Header, false);
    SetBackWall(m_health, true, 50);
    const int health = AddSeries(m_health, ChartKind::Gauge);
    DialLook(m_health, health);
    SetGaugeBand(m_health, health, 0, GaugeBand{25, 100, RGB(83, 196, 27), true});
    SetGaugeBand(m_health, health, 1, GaugeBand{0, 25, RGB(217, 75, 75), true});
    // The health number beside it.
    PlainPanel(m_numeric);
    const int number = AddSeries(m_numeric, ChartKind::NumericGauge);
    SetNumericMarker(m_numeric, number, 0, "");
    SetNumericMarker(m_numeric, number, 1, "");
    SetNumericFont(m_numeric, number, "", 0, RGB(0, 250, 154));
    SetTitleText(m_numeric, ChartTitleBand::Header, NodeText(33268));
    SetTitleFont(m_numeric, ChartTitleBand::Header, NodeText(33267), 18, kTitleColour);
    // The three usage dials.
    for (CTChart* usage : {&m_cpu, &m_physical, &m_memory}) {
        PlainPanel(*usage);
        SetView3D(*usage, false);
        SetTitleShown(*usage, ChartTitleBand::Header, false);
        if (usage != &m_memory) SetTitleShown(*usage, ChartTitleBand::Footer, false);
        const int series = AddSeries(*usage, ChartKind::Gauge);
        // The same 100 that a usage reader shows when it finds no record, so the dial does not
        // jump if the first read brings nothing.
        SetGaugeValue(*usage, series, 100);
        DialLook(*usage, series);
    }
    // The disk chart: its series come with the disk reader.
    PanelLook disks;
    disks.gradient = true;
    disks.gradientStart = kWhite;
    disks.gradientEnd = RGB(115, 187, 222);
    SetPanel(m_disks, disks);
    SetView3D(m_disks, true);
    SetTitleShown(m_disks, ChartTitleBand::Header, false);
    SetTitleShown(m_disks, ChartTitleBand::Footer, true);
    SetTitleText(m_disks, ChartTitleBand::Footer, NodeText(34340));
    SetTitleFont(m_disks, ChartTitleBand::Footer, "", 0, kTitleColour);
    SetLegendShown(m_disks, false);
}

void CHqTotalReportView::OnDestroy() {
    // The timer stops first, so no retry starts reading into charts that are being taken down.
    if (m_bRetryArmed) KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    for (CTChart* chart : {&m_health, &m_numeric, &m_cpu, &m_physical, &m_memory, &m_disks}) {
        if (chart->m_hWnd == nullptr) continue;
        // Series are removed and charts reset while their windows still exist, before the base
        // class handles the message.
        RemoveAllSeries(*chart);
        ResetChart(*chart);
    }
    CWnd::OnDestroy();
    m_buffer.Free();
}

void CHqTotalReportView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimised window reports a size of 0 by 0; leaving here keeps the ranges and offsets it
    // had before.
    if (cx < 1 || cy < 1) return;
    UpdateHorizontalRange();
    UpdateVerticalRange();
    // Comes after both range updates, since they set the bar marks and offsets that the layout
    // reads.
    LayoutChildren();
}

// Reports the background as erased. PaintPanel fills the whole client area white in the buffer, so
// erasing here would only cause flicker.
BOOL CHqTotalReportView::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CHqTotalReportView::OnNothing(WPARAM, LPARAM) { return 0; }

// Takes a fresh snapshot of sizes, rows, bars and offsets for the layout functions. A copy taken
// before a range update still holds the old offsets, so the callers ask again after each change.
sp::Geometry CHqTotalReportView::CurrentGeometry() const {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    sp::Geometry g;
    g.clientWidth = client.Width();
    g.clientHeight = client.Height();
    if (m_list.m_hWnd != nullptr) {
        g.rows = const_cast<CAppListCtrl&>(m_list).GetItemCount();
        g.rowHeight = m_list.GetRowHeight();
    }
    g.verticalBar = m_bVBar;
    g.horizontalBar = m_bHBar;
    g.horizontalOffset = m_nOffsetX;
    // Offsets are zero or negative, the distance the content has moved. At -120, content row 120
    // stands at the window's top and the scroll bar is at position 120.
    g.verticalOffset = m_nOffsetY;
    return g;
}

int CHqTotalReportView::ContentHeight() const {
    const sp::Geometry g = CurrentGeometry();
    return sp::ContentHeight(g.clientHeight, g.rows, g.rowHeight);
}

// Moves the children to match the present rows, bar marks and offsets but changes none of these,
// so whoever alters them must do so first and then call this.
void CHqTotalReportView::LayoutChildren() {
    const sp::Geometry g = CurrentGeometry();
    const sp::ChildRects r = sp::LayoutChildren(g);
    Place(m_health, r.health);
    Place(m_numeric, r.numeric);
    Place(m_cpu, r.cpu);
    Place(m_physical, r.physicalMemory);
    Place(m_memory, r.memory);
    Place(m_disks, r.disks);
    if (m_list.m_hWnd != nullptr) {
        if (g.rows > 0) {
            for (int column = 0; column < 4; ++column) m_list.SetColumnWidth(column, r.columnWidth);
            Place(m_list, r.list);
        } else {
            // An empty list is shrunk to nothing instead of being hidden, so it needs no
            // ShowWindow when rows return.
            Place(m_list, RECT{0, 0, 0, 0});
        }
    }
    // The bars come last and go to the top of the z-order, because the charts scroll beneath them.
    // A bar that is not needed is still placed and then hidden.
    for (auto [bar, rect, shown] : {std::tuple{&m_vBar, r.verticalBar, m_bVBar},
                                    std::tuple{&m_hBar, r.horizontalBar, m_bHBar}}) {
        if (bar->m_hWnd == nullptr) continue;
        ::SetWindowPos(bar->m_hWnd, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_FRAMECHANGED | SWP_NOACTIVATE);
        bar->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
}

// Sets range, page and position in one call, with 0 as the lowest position. The position is the
// range's offset with its sign unchanged, so the update methods set the positive position
// afterwards.
void CHqTotalReportView::SetBar(CDSScrollBar& bar, const sp::Range& range, BOOL redraw) {
    if (bar.m_hWnd == nullptr) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range.maximum;
    info.nPage = static_cast<UINT>(range.page);
    info.nPos = range.offset;
    bar.SetScrollInfo(info, redraw);
}

void CHqTotalReportView::InitVerticalRange() {
    CRect client;
    GetClientRect(&client);
    SetBar(m_vBar, sp::InitialVerticalRange(client.Height()), FALSE);
}

void CHqTotalReportView::InitHorizontalRange() {
    CRect client;
    GetClientRect(&client);
    SetBar(m_hBar, sp::InitialHorizontalRange(client.Width()), FALSE);
}

void CHqTotalReportView::UpdateVerticalRange() {
    const sp::Geometry g = CurrentGeometry();
    const sp::Range range =
        sp::VerticalRange(g.clientHeight, g.rows, g.rowHeight, m_vBar.m_nMax, m_nOffsetY);
    m_bVBar = range.shown;
    // The offset may come back changed, for example when the content has become shorter; the
    // children then stand wrong until LayoutChildren runs.
    m_nOffsetY = range.offset;
    SetBar(m_vBar, range, TRUE);
    // The bar counts downwards from 0 while the offset is negative, so the sign is turned: an
    // offset of -50 becomes position 50.
    if (m_vBar.m_hWnd != nullptr) m_vBar.SetScrollPos(-m_nOffsetY, TRUE);
}

void CHqTotalReportView::UpdateHorizontalRange() {
    const sp::Geometry g = CurrentGeometry();
    const sp::Range range = sp::HorizontalRange(g.clientWidth, m_hBar.m_nMax, m_nOffsetX);
    m_bHBar = range.shown;
    m_nOffsetX = range.offset;
    // An unneeded horizontal bar keeps its old range, but the offset above has already been taken
    // over. The vertical range, by contrast, is written either way.
    if (!range.shown) return;
    SetBar(m_hBar, range, FALSE);
    if (m_hBar.m_hWnd != nullptr) m_hBar.SetScrollPos(-m_nOffsetX, TRUE);
}

// Paints before it returns. WritePicture relies on this: the window must show the new offset
// before it is captured.
void CHqTotalReportView::RedrawNow() {
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

// Takes the offset as given; the limits are the business of the functions that compute it. The
// children move before the repaint, since the panel's boxes are drawn from the same offset and
// would otherwise part from their charts.
void CHqTotalReportView::ScrollVertically(int offset) {
    m_nOffsetY = offset;
    m_vBar.SetScrollPos(-offset, TRUE);
    LayoutChildren();
    RedrawNow();
}

void CHqTotalReportView::ScrollHorizontally(int offset) {
    m_nOffsetX = offset;
    m_hBar.SetScrollPos(-offset, TRUE);
    LayoutChildren();
    RedrawNow();
}

void CHqTotalReportView::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    // The bar's own m_nTrackPos is used in place of the position argument, which carries just 16
    // bits in the scroll message.
    ScrollVertically(sp::VerticalScrollOffset(
        m_nOffsetY, static_cast<int>(code), m_vBar.m_nTrackPos, client.Height(), ContentHeight()));
}

void CHqTotalReportView::OnHScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    ScrollHorizontally(sp::HorizontalScrollOffset(m_nOffsetX, static_cast<int>(code),
                                                  m_hBar.m_nTrackPos, client.Width()));
}

BOOL CHqTotalReportView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    CRect client;
    GetClientRect(&client);
    ScrollVertically(sp::WheelOffset(m_nOffsetY, delta, client.Height(), ContentHeight()));
    return CWnd::OnMouseWheel(flags, delta, point);
}

void CHqTotalReportView::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

// Sees messages before they are dispatched, including those for the charts and the list, whose own
// windows would otherwise take the clicks.
BOOL CHqTotalReportView::PreTranslateMessage(MSG* msg) {
    const bool ours = msg->hwnd == m_hWnd || (msg->hwnd != nullptr && ::IsChild(m_hWnd, msg->hwnd));
    if (ours && msg->message == WM_LBUTTONDOWN) {
        SetFocus();  // so that the wheel reaches the panel
        // FALSE lets the click go on to the window that was hit; a double click, by contrast, ends
        // here with TRUE.
        return FALSE;
    }
    if (ours && msg->message == WM_LBUTTONDBLCLK) {
        // The two coordinates are signed 16-bit values relative to the clicked window. Without the
        // cast to short, -1 would be read as 65535. They become screen coordinates because the hit
        // tests compare several windows.
        POINT screen{static_cast<short>(LOWORD(msg->lParam)),
                     static_cast<short>(HIWORD(msg->lParam))};
        ::ClientToScreen(msg->hwnd, &screen);
        OnDoubleClick(screen);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CHqTotalReportView::OnDoubleClick(POINT screen) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    // The node is looked up again at the moment of the click, since a monitor may have gone after
    // its bar was drawn; an unknown id selects nothing. The selection itself is posted to the tree
    // pane.
    auto select = [app](const std::string& id) {
        TreeData* node = nullptr;
        if (!id.empty() && app->GetDataDocument().FindTreeData(id, node) == 0 && node != nullptr)
            PostToViewCode(total_report::kTreePaneCode, kSelectNode, 0,
                           reinterpret_cast<LPARAM>(node));
    };
    std::string id;
    if (Under(m_cpu, screen)) {
        if (FindCpuMonitorId(id)) select(id);
    } else if (Under(m_physical, screen)) {
        if (FindPhysicalMemoryMonitorId(id)) select(id);
    } else if (Under(m_memory, screen)) {
        if (FindMemoryMonitorId(id)) select(id);
    } else if (Under(m_disks, screen)) {
        POINT client = screen;
        m_disks.ScreenToClient(&client);
        // The bar's index is also the index into m_diskIds, because ReadDiskUsages fills both from
        // the same entries: bar 2 leads to m_diskIds[2]. The range test turns away a click that
        // hit no bar.
        const int index = PointAt(m_disks, 0, client.x, client.y);
        if (index >= 0 && index < static_cast<int>(m_diskIds.size()))
            select(m_diskIds[static_cast<size_t>(index)]);
    }
}

// Gives null for any node that is not a device, such as a monitor. The readers use this as their
// guard, so they need no type test of their own.
TreeData* CHqTotalReportView::CurrentDevice() const {
    TreeData* node = CurrentNode();
    return node != nullptr && node->m_nType == TreeData::kKindDevice ? node : nullptr;
}

// Runs the blocks one after another in the given order. The readers do not set ranges or move
// children, so a caller whose blocks can change the list's rows has to update both afterwards.
void CHqTotalReportView::RunReaders(const std::vector<sp::Block>& blocks) {
    for (sp::Block block : blocks) {
        switch (block) {
            case sp::Block::Cpu:
                ReadCpuUsage();
                break;
            case sp::Block::PhysicalMemory:
                ReadPhysicalMemoryUsage();
                break;
            case sp::Block::Memory:
                ReadMemoryUsage();
                break;
            case sp::Block::Disks:
                ReadDiskUsages();
                break;
            case sp::Block::Interfaces:
                ReadInterfaceTraffic();
                break;
            case sp::Block::PingAndHealth:
                ReadPingAndHealth();
                break;
        }
    }
}

// Starts the panel afresh for the selected node. The arguments are not used, so OnCommand can call
// this with zeros to refresh the page.
LRESULT CHqTotalReportView::OnNodeMessage(WPARAM, LPARAM) {
    if (m_bRetryArmed) KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    m_nRetriesLeft = kRetries;
    // Everything is reset before the first return, so a node without an object shows no old
    // values. The numbers themselves stay; the marks decide whether PaintPanel prints them.
    m_bPingLoaded = m_bCpuLoaded = m_bDisksLoaded = m_bPhysicalLoaded = m_bMemoryLoaded =
        m_bInterfacesListed = false;
    m_nOffsetX = m_nOffsetY = 0;
    m_bHBar = m_bVBar = false;
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return 1;
    total_report::ApplyToolBar(node, *device, true);
    // The source must be open for this device before a reader asks it for a record. If that fails,
    // the readers, the layout and the retry are all skipped.
    if (!m_source || !m_source->OpenForDevice(*device)) return 1;
    HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    RunReaders({sp::Block::Cpu, sp::Block::PhysicalMemory, sp::Block::Memory, sp::Block::Disks,
                sp::Block::Interfaces, sp::Block::PingAndHealth});
    // The list's row count is known only after the interface reader has run, and it decides the
    // content height, so ranges and layout come after the readers.
    UpdateHorizontalRange();
    UpdateVerticalRange();
    LayoutChildren();
    Invalidate(TRUE);
    ::SetCursor(cursor);
    ArmRetry();
    return 1;
}

// Names the blocks whose last read found nothing, in the order OnNodeMessage reads them, so a
// retry repeats just these.
std::vector<sp::Block> CHqTotalReportView::UnloadedBlocks() const {
    std::vector<sp::Block> blocks;
    const std::pair<bool, sp::Block> marks[] = {{m_bCpuLoaded, sp::Block::Cpu},
                                                {m_bPhysicalLoaded, sp::Block::PhysicalMemory},
                                                {m_bMemoryLoaded, sp::Block::Memory},
                                                {m_bDisksLoaded, sp::Block::Disks},
                                                {m_bInterfacesListed, sp::Block::Interfaces},
                                                {m_bPingLoaded, sp::Block::PingAndHealth}};
    for (const auto& [loaded, block] : marks)
        if (!loaded) blocks.push_back(block);
    return blocks;
}

// Arms nothing once the retries are used up, the node has no object or every block is loaded. The
// device's id is kept so that the tick can tell whether the same device is still shown.
void CHqTotalReportView::ArmRetry() {
    CCommObj* device = FindNodeObject(CurrentNode());
    if (m_nRetriesLeft <= 0 || device == nullptr || UnloadedBlocks().empty()) return;
    m_strRetryDevice = device->m_strId.GetString();
    m_bRetryArmed = SetTimer(kRetryTimer, kRetryDelay, nullptr) != 0;
}

void CHqTotalReportView::OnTimer(UINT_PTR id) {
    // A tick of a timer already killed (a node message came meanwhile) reads nothing.
    if (id != kRetryTimer || !m_bRetryArmed) return;
    // The timer serves for one tick and ArmRetry sets it again after the reading, so a slow read
    // cannot have ticks falling due behind it.
    KillTimer(kRetryTimer);
    m_bRetryArmed = false;
    CCommObj* device = FindNodeObject(CurrentNode());
    // A hidden panel or another device ends the chain of retries; the next node message starts a
    // new one.
    if (device == nullptr || !IsWindowVisible() || m_strRetryDevice != device->m_strId.GetString())
        return;
    // Counted down only when a read really follows. With three left, reads run at 2, 1 and 0,
    // after which ArmRetry stops.
    --m_nRetriesLeft;
    RunReaders(UnloadedBlocks());
    UpdateHorizontalRange();
    UpdateVerticalRange();
    LayoutChildren();
    Invalidate(TRUE);
    ArmRetry();
}

// Describes an event's node in two ways: whether it is the very monitor the panel reads for a
// kind, and whether its id merely has the form of that kind. The node must not be null.
sp::EventSubject CHqTotalReportView::SubjectOf(const TreeData* node) const {
    sp::EventSubject s;
    const std::string id = node->GetId().GetString();
    // The id is taken by reference on purpose: in the calls below it is filled by the search in
    // the first argument, and the lambda reads it afterwards whichever argument is evaluated
    // first. The found flag matters because a failed search can leave the id of the kind searched
    // before.
    auto matches = [&id](bool found, const std::string& kindId) {
        return found && kindId.size() == id.size() && strcasecmp(kindId.c_str(), id.c_str()) == 0;
    };
    std::string kindId;
    s.matchesPing = matches(FindPingMonitorId(kindId), kindId);
    s.matchesPhysicalMemory = matches(FindPhysicalMemoryMonitorId(kindId), kindId);
    s.matchesMemory = matches(FindMemoryMonitorId(kindId), kindId);
    s.matchesCpu = matches(FindCpuMonitorId(kindId), kindId);
    // A deleted monitor is judged from its id; the candidate keys also name the agent's memory
    // and swap monitors, whose ids fit no class.
    const TreeData* device = CurrentDevice();
    const std::string deviceId = device != nullptr ? device->GetId().GetString() : std::string();
    s.pingId = IsPingMonitorId(id);
    s.cpuId = IsCpuMonitorId(id) || sp::IsCandidateId(deviceId, id, sp::MonitorKind::Cpu);
    s.physicalMemoryId = IsPhysicalMemoryMonitorId(id) ||
                         sp::IsCandidateId(deviceId, id, sp::MonitorKind::PhysicalMemory);
    s.memoryId = IsMemoryMonitorId(id) || sp::IsCandidateId(deviceId, id, sp::MonitorKind::Memory);
    s.diskId = IsDiskMonitorId(id);
    s.interfaceMonitor = IsInterfaceMonitor(id);
    return s;
}

// The event's node is dereferenced in SubjectOf, so the handlers filter the event before they call
// this. ReadersForEvent chooses the blocks; the layout is redone only when it asks for that.
bool CHqTotalReportView::ReadForEvent(UINT message, LPARAM lParam) {
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    const sp::EventReading reading = sp::ReadersForEvent(message, SubjectOf(node));
    RunReaders(reading.blocks);
    if (reading.relayout) {
        UpdateHorizontalRange();
        UpdateVerticalRange();
        LayoutChildren();
    }
    return true;
}

LRESULT CHqTotalReportView::OnStateEvent(WPARAM, LPARAM lParam) {
    TreeData* current = CurrentNode();
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    if (current == nullptr || node == nullptr) return 0;
    // Only the shown node and its direct children concern the panel. An event of another device,
    // or of a node two levels down, reads nothing.
    if (node != current && node->m_pParent != current) return 1;
    ReadForEvent(total_report::kStateChanged, lParam);
    RedrawNow();
    // The device's marks may have changed with it: the tool bar follows them.
    if (CCommObj* device = FindNodeObject(current))
        total_report::ApplyToolBar(current, *device, false);
    return 1;
}

LRESULT CHqTotalReportView::OnObjectChanged(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    ReadForEvent(total_report::kObjectChanged, lParam);
    Invalidate(TRUE);
    return 1;
}

LRESULT CHqTotalReportView::OnMonitorAdded(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    ReadForEvent(total_report::kMonitorAdded, lParam);
    Invalidate(TRUE);
    // Invalidate alone would wait for the next paint message; this paints the new monitor at once.
    UpdateWindow();
    return 1;
}

LRESULT CHqTotalReportView::OnMonitorDeleted(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam)) return 0;
    ReadForEvent(total_report::kMonitorDeleted, lParam);
    Invalidate(TRUE);
    return 1;
}

BOOL CHqTotalReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A hidden panel or one without a node leaves the command unhandled.
    if (!IsWindowVisible() || CurrentNode() == nullptr) return FALSE;
    total_report::RunCommand(
        *this, wParam, lParam, m_hooks, [this] { OnNodeMessage(0, 0); },
        [this] { ExportPicture(); });
    return CWnd::OnCommand(wParam, lParam);
}

void CHqTotalReportView::ExportPicture() {
    std::string path;
    // Nothing is written when no chooser is set or the user picks no file.
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

// Scrolls the real window through its content, copies each page into one tall bitmap and then puts
// the panel back. The window visibly moves during the export.
bool CHqTotalReportView::WritePicture(const std::string& path) {
    const int remembered = m_nOffsetY;
    // The capture starts at the content's top; the remembered offset is restored at the end,
    // whether or not a picture was written.
    m_nOffsetY = 0;
    LayoutChildren();
    UpdateVerticalRange();
    RedrawNow();
    const sp::Geometry g = CurrentGeometry();
    const SIZE size = sp::PictureSize(g.clientWidth, g.clientHeight, m_bHBar, g.rows, g.rowHeight);
    // The strip under the horizontal bar is left out of each page, so the bar itself does not
    // appear between the pages.
    const int page = g.clientHeight - (m_bHBar ? sp::kBarSize : 0);
    bool written = false;
    if (size.cx > 0 && size.cy > 0 && page > 0) {
        std::uint32_t* bits = nullptr;
        HBITMAP picture = tarvex::gfx::CreateDib32(size.cx, size.cy, &bits, true);
        // The second call overwrites the pointer from the first, which does no harm: the pixels
        // are reached through the device contexts and never through this pointer.
        HBITMAP screen = tarvex::gfx::CreateDib32(g.clientWidth, g.clientHeight, &bits, true);
        HDC pictureDc = ::CreateCompatibleDC(nullptr);
        HDC screenDc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ oldPicture = ::SelectObject(pictureDc, picture);
        HGDIOBJ oldScreen = ::SelectObject(screenDc, screen);
        // Page by page: each content row lands once, in order; the offsets move the content
        // directly, so the last page reaches the picture's end whatever the scroll range allows.
        int copied = 0;
        while (copied < size.cy) {
            ::PrintWindow(m_hWnd, screenDc, PW_CLIENTONLY);
            const int first = -m_nOffsetY;  // the content row at the window's top
            const int rows = std::min(page, size.cy - first);
            // Rows at the window's top that an earlier page already gave. With a page of 600 and a
            // picture of 1500, the third page starts at content row 900 while 1200 rows are
            // copied: 300 are skipped and the last 300 land at row 1200.
            const int skip = copied - first;
            ::BitBlt(pictureDc, 0, copied, size.cx, rows - skip, screenDc, 0, skip, SRCCOPY);
            copied = first + rows;
            if (copied >= size.cy) break;
            // Moves by a full page or by what is left, so the last page overlaps the one before
            // instead of running past the end. In the example the steps are 600 and then 300.
            m_nOffsetY -= std::min(page, size.cy - copied);
            LayoutChildren();
            // The children must have been painted at their new places before the next PrintWindow.
            RedrawNow();
        }
        ::SelectObject(pictureDc, oldPicture);
        ::SelectObject(screenDc, oldScreen);
        ::DeleteDC(pictureDc);
        ::DeleteDC(screenDc);
        ::DeleteObject(screen);
        // The bitmap is saved after it has left its device context, because GDI functions such as
        // GetDIBits need a bitmap that is not selected.
        written = total_report::SavePicture(picture, path);
        ::DeleteObject(picture);
    }
    m_nOffsetY = remembered;
    LayoutChildren();
    // Sets the scroll bar back as well, since the paging moved the offset without telling the bar.
    UpdateVerticalRange();
    RedrawNow();
    return written;
}

void CHqTotalReportView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd,
                         [this](CDSBufferDC& buffer, int w, int h) { PaintPanel(buffer, w, h); });
}

// Draws the boxes, labels and texts from members the readers have filled; it reads no records, so
// a repaint stays cheap. The charts and the list are windows and paint themselves.
void CHqTotalReportView::PaintPanel(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TEST"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const sp::Boxes boxes = sp::LayoutBoxes(CurrentGeometry());
    // The rectangle is a copy, because DrawText takes a pointer it may write through.
    auto text = [&buffer](const std::string& s, RECT r, UINT flags) {
        buffer.DrawText(s.c_str(), static_cast<int>(s.size()), &r, flags | DT_SINGLELINE, FALSE);
    };
    for (const RECT& box : {boxes.info, boxes.health, boxes.pingTime, boxes.pingRate, boxes.cpu,
                            boxes.physicalMemory, boxes.memory})
        frame_skin::DrawImage(buffer, "TOTAL_BACK", box);
    // The order matters: label row i stands beside value row i, which the calls below fill with
    // name, address, system and state icon.
    const int labels[] = {34342, 33632, 34084, 33012};
    for (int row = 0; row < 4; ++row)
        text(NodeText(labels[row]), sp::LabelRow(boxes, row), DT_RIGHT | DT_VCENTER);
    text(NodeText(32892), sp::BarCaption(boxes.pingTime), DT_CENTER | DT_VCENTER);
    text(NodeText(34898), sp::BarCaption(boxes.pingRate), DT_CENTER | DT_VCENTER);
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    // Without an object the boxes and labels are still drawn, but no values or captions.
    if (device != nullptr) {
        const std::string type = NodeObjectProperty(*device, "zqdevicetype");
        const std::string system = sp::OperatingSystemOf(type);
        text(node->GetName().GetString(), sp::ValueRow(boxes, 0), DT_LEFT | DT_VCENTER);
        text(NodeObjectProperty(*device, "_target_ip"), sp::ValueRow(boxes, 1),
             DT_LEFT | DT_VCENTER);
        text(system.empty() ? NodeText(33144) : system, sp::ValueRow(boxes, 2),
             DT_LEFT | DT_VCENTER);
        RECT icon = sp::ValueRow(boxes, 3);
        // Shifts the icon's rectangle down by half the row height less 7 and keeps its height. A
        // row from 100 to 130 gives 15 - 7 = 8, so the icon's runs from 108 to 138.
        const int shift = (icon.bottom - icon.top) / 2 - 7;
        icon.top += shift;
        icon.bottom += shift;
        frame_skin::DrawImage(buffer, GetEntityIconKey(node, false, false, false).GetString(),
                              icon);
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", m_dResponseTime);
        text(m_bPingLoaded ? number : NodeText(33144), sp::BarValue(boxes.pingTime),
             DT_LEFT | DT_VCENTER);
        std::snprintf(number, sizeof number, "%.2f", m_dSuccessRate);
        text(m_bPingLoaded ? number : NodeText(33144), sp::BarValue(boxes.pingRate),
             DT_LEFT | DT_VCENTER);
        // Each dial has two texts: one that takes the number and one for the case that nothing was
        // loaded. The mark chooses, so the 100 of a failed read never appears as a figure.
        const struct {
            RECT box;
            bool loaded;
            int format, none;
            double value;
        } captions[] = {{boxes.cpu, m_bCpuLoaded, 34588, 33955, m_dCpuUsage},
                        {boxes.physicalMemory, m_bPhysicalLoaded, 34825, 34220, m_dPhysicalUsage},
                        {boxes.memory, m_bMemoryLoaded, 33187, 34704, m_dMemoryUsage}};
        for (const auto& c : captions) {
            std::string caption = NodeText(c.none);
            if (c.loaded) {
                char formatted[256];
                // The resource text is itself the format, so every translation must keep exactly
                // one conversion for a double. A longer result is cut to 255 characters.
                std::snprintf(formatted, sizeof formatted, NodeText(c.format).c_str(), c.value);
                caption = formatted;
            }
            text(caption, sp::UsageCaption(c.box), DT_CENTER | DT_VCENTER);
        }
    }
    // The old font goes back because the buffer must not keep the panel's font selected after the
    // painting.
    buffer.SelectFont(oldFont);
}
