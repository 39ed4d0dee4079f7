#include "console/pages/view/hq_monitor_list_ctrl.h"

#include <algorithm>
#include <string_view>

#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/pages/node/node_page_context.h"
#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

BEGIN_MESSAGE_MAP(HqMonitorListCtrl, CDSListCtrl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

constexpr std::uint32_t kCellBorder = 0xFF73BBDE;  // 115, 187, 222
constexpr std::uint32_t kHoverFill = 0xFFCBDFEF;   // 203, 223, 239
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

bool MonitorListPtIn(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The first `limit` bytes of a text at most, never ending inside a character.
std::string MonitorListCut(const std::string& text, std::size_t limit) {
    std::string_view view(text);
    std::size_t used = 0;
    while (used < view.size()) {
        const std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(view, used));
        if (used + step > limit) break;
        used += step;
    }
    return std::string(view.substr(0, used));
}

void DrawMonitorListImage(CDSBufferDC& buffer, const std::string& key, int x, int y) {
    if (key.empty()) return;
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key.c_str(), &pixels, &info);
    if (info != nullptr)
        skin::DrawSkinImage(&buffer, pixels, info, x, y, x + info->width, y + info->height);
}

}  // namespace

HqMonitorListCtrl::HqMonitorListCtrl() = default;

HqMonitorListCtrl::~HqMonitorListCtrl() = default;

// ---- Rows ----

int HqMonitorListCtrl::AddGroupRow(int position, const std::string& name, TreeData* node) {
    if (position < GetRowCount()) return -1;
    auto row = std::make_unique<MonitorGroupRow>();
    row->index = GetRowCount();
    row->name = name;
    row->node = node;
    m_groupRows.push_back(std::move(row));
    return GetRowCount() - 1;
}

int HqMonitorListCtrl::AddDeviceEntry(int row, int position, const std::string& name,
                                      const std::string& iconKey, TreeData* node) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || position < 0 || position > static_cast<int>(group->entries.size()))
        return -1;
    MonitorDeviceEntry entry;
    entry.index = position;
    entry.name = name;
    entry.iconKey = iconKey;
    entry.node = node;
    group->entries.insert(group->entries.begin() + position, std::move(entry));
    return position;
}

bool HqMonitorListCtrl::InsertIconCells(int row, int position, MonitorIconCells cells) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || position < 0 || position > static_cast<int>(group->icons.size()))
        return false;
    cells.count = static_cast<int>(cells.cells.size());
    group->icons.insert(group->icons.begin() + position, std::move(cells));
    return true;
}

int HqMonitorListCtrl::GetEntryCount(int row) const {
    return row < 0 || row >= GetRowCount()
               ? 0
               : static_cast<int>(m_groupRows[static_cast<std::size_t>(row)]->entries.size());
}

MonitorGroupRow* HqMonitorListCtrl::GetGroupRow(int row) {
    return row < 0 || row >= GetRowCount() ? nullptr
                                           : m_groupRows[static_cast<std::size_t>(row)].get();
}

int HqMonitorListCtrl::FindRow(const TreeData* node) const {
    if (node == nullptr) return -1;
    for (int i = 0; i < GetRowCount(); ++i)
        if (m_groupRows[static_cast<std::size_t>(i)]->node == node) return i;
    return -1;
}

int HqMonitorListCtrl::FindEntry(int row, const TreeData* node) const {
    if (node == nullptr || row < 0 || row >= GetRowCount()) return -1;
    const auto& entries = m_groupRows[static_cast<std::size_t>(row)]->entries;
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k].node == node) return static_cast<int>(k);
    return -1;
}

MonitorDeviceEntry* HqMonitorListCtrl::GetEntry(int row, int entry) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || entry < 0 || entry >= static_cast<int>(group->entries.size()))
        return nullptr;
    return &group->entries[static_cast<std::size_t>(entry)];
}

MonitorIconCells* HqMonitorListCtrl::GetIconCells(int row, int entry) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || entry < 0 || entry >= static_cast<int>(group->icons.size()))
        return nullptr;
    return &group->icons[static_cast<std::size_t>(entry)];
}

BOOL HqMonitorListCtrl::RemoveRow(int row) {
    if (row < 0 || row >= GetRowCount()) return FALSE;
    m_groupRows.erase(m_groupRows.begin() + row);
    m_hover = MonitorListHit{};
    return TRUE;
}

BOOL HqMonitorListCtrl::RemoveEntry(int row, int entry) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || entry < 0 || entry >= static_cast<int>(group->entries.size()))
        return FALSE;
    group->entries.erase(group->entries.begin() + entry);
    if (entry < static_cast<int>(group->icons.size()))
        group->icons.erase(group->icons.begin() + entry);
    for (std::size_t k = 0; k < group->entries.size(); ++k) {
        group->entries[k].index = static_cast<int>(k);
        if (k < group->icons.size())
            for (MonitorIconCell& cell : group->icons[k].cells) cell.entry = static_cast<int>(k);
    }
    m_hover = MonitorListHit{};
    return TRUE;
}

void HqMonitorListCtrl::RemoveAllRows() {
    m_groupRows.clear();
    m_hover = MonitorListHit{};
    m_bTrackingHover = 0;
}

void HqMonitorListCtrl::SortRows(int direction) {
    std::stable_sort(m_groupRows.begin(), m_groupRows.end(),
                     [direction](const auto& a, const auto& b) {
                         return direction == 0 ? a->name < b->name : b->name < a->name;
                     });
}

int HqMonitorListCtrl::GetTotalLines(int rows) const {
    const int n = rows < 0 ? GetRowCount() : std::min(rows, GetRowCount());
    int total = 0;
    for (int i = 0; i < n; ++i) total += m_groupRows[static_cast<std::size_t>(i)]->lines;
    return total;
}

int HqMonitorListCtrl::IconsPerLine() {
    const int height = std::max(1, m_nRowHeight);
    return std::max(1, GetColumnWidth(kMonitorColumn) / height);
}

void HqMonitorListCtrl::RecalcLineCounts() {
    if (GetColumnWidth(kMonitorColumn) <= 0) return;
    const int perLine = IconsPerLine();
    for (auto& row : m_groupRows) {
        int lines = 0;
        for (std::size_t k = 0; k < row->entries.size(); ++k) {
            const int icons = k < row->icons.size() ? row->icons[k].count : 0;
            const int entryLines = std::max(1, (icons + perLine - 1) / perLine);
            row->entries[k].lines = entryLines;
            if (k < row->icons.size()) row->icons[k].lines = entryLines;
            lines += entryLines;
        }
        row->lines = std::max(1, lines);
    }
}

long long HqMonitorListCtrl::ContentHeight() const {
    return static_cast<long long>(m_nRowHeight) * GetTotalLines();
}

// ---- Geometry ----

int HqMonitorListCtrl::RowTop(int row) {
    RECT list;
    GetListRect(list);
    return list.top + m_nVertOffset + m_nRowHeight * GetTotalLines(row);
}

RECT HqMonitorListCtrl::GetCellRect(int row, int column, int entry) {
    RECT r{0, 0, 0, 0};
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr || column < 0 || column >= GetColumnCount()) return r;
    RECT list;
    GetListRect(list);
    int left = m_nHorzOffset + list.left;
    for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
    r.left = left;
    r.right = left + GetColumnWidth(column);
    const int top = RowTop(row);
    if (column == kGroupColumn || entry < 0) {
        r.top = top;
        r.bottom = top + m_nRowHeight * group->lines;
        return r;
    }
    int before = 0;
    for (int k = 0; k < entry && k < static_cast<int>(group->entries.size()); ++k)
        before += group->entries[static_cast<std::size_t>(k)].lines;
    r.top = top + m_nRowHeight * before;
    const int lines = group->icons.empty() || entry >= static_cast<int>(group->entries.size())
                          ? 1
                          : group->entries[static_cast<std::size_t>(entry)].lines;
    r.bottom = r.top + m_nRowHeight * lines;
    return r;
}

MonitorListHit HqMonitorListCtrl::HitTest(POINT point) {
    MonitorListHit hit;
    RECT list;
    GetListRect(list);
    if (!MonitorListPtIn(list, point)) return hit;
    const int total = GetColumnsWidth();
    for (int row = 0; row < GetRowCount(); ++row) {
        RECT whole = GetCellRect(row, kGroupColumn, -1);
        whole.right = whole.left + total;
        if (!MonitorListPtIn(whole, point)) continue;
        for (int column = 0; column < GetColumnCount(); ++column) {
            if (!MonitorListPtIn(GetCellRect(row, column, -1), point)) continue;
            if (column == kGroupColumn) return MonitorListHit{row, column, -1, -1};
            const int entries = std::max(1, GetEntryCount(row));
            for (int k = 0; k < entries; ++k) {
                const RECT cell = GetCellRect(row, column, k);
                if (!MonitorListPtIn(cell, point)) continue;
                hit = MonitorListHit{row, column, k, -1};
                if (column == kMonitorColumn) {
                    const int side = std::max(1, m_nRowHeight);
                    const int perLine = std::max(1, (cell.right - cell.left) / side);
                    const int across = (point.x - cell.left) / side;
                    const int index = perLine * ((point.y - cell.top) / side) + across;
                    const MonitorIconCells* cells = GetIconCells(row, k);
                    // Past the last icon, or in the strip right of a line's last square: none.
                    if (cells != nullptr && across < perLine && index < cells->count)
                        hit.icon = index;
                }
                return hit;
            }
            return MonitorListHit{row, column, -1, -1};
        }
        return hit;
    }
    return hit;
}

void HqMonitorListCtrl::UpdateHover(POINT point) {
    const MonitorListHit hit = HitTest(point);
    if (hit.row == m_hover.row && hit.column == m_hover.column && hit.entry == m_hover.entry &&
        hit.column != kMonitorColumn) {
        m_bTrackingHover = 1;
    } else {
        const bool sameCell =
            hit.row == m_hover.row && hit.column == m_hover.column && hit.entry == m_hover.entry;
        const int previousIcon = m_hover.icon;
        m_hover = hit;
        m_bTrackingHover = 0;
        if (hit.column == kMonitorColumn && sameCell && hit.icon == previousIcon)
            m_bTrackingHover = 1;
        if (hit.row >= 0) Invalidate(FALSE);
    }
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    TrackMouseEvent(&track);
}

// ---- Columns, layout, scrolling ----

void HqMonitorListCtrl::SetColumnWidth(int column, int width) {
    const int least = column == kMonitorColumn ? kMinMonitorColumn : kMinColumn;
    CDSListCtrl::SetColumnWidth(column, std::max(width, least));
}

void HqMonitorListCtrl::Relayout() {
    LayoutStarts();
    if (m_hWnd == nullptr) return;
    RecalcLineCounts();
    CRect client;
    GetClientRect(&client);
    const long long content = ContentHeight();
    const bool needVert = client.Height() - content - 30 < 0;
    const int total = GetColumnsWidth();
    const bool needHorz = total > client.Width() - (needVert ? kBarThickness : 0);
    LayoutBars(needHorz, needVert, total);
}

void HqMonitorListCtrl::Redraw() {
    if (m_hWnd == nullptr) return;
    Relayout();
    CClientDC dc(this);
    Paint(&dc);
}

void HqMonitorListCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Relayout();
    Redraw();
    Relayout();
}

// ---- Painting ----

void HqMonitorListCtrl::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void HqMonitorListCtrl::Paint(CDC* dc) {
    if (dc == nullptr || m_hWnd == nullptr) return;
    RecalcLineCounts();
    if (CDSHeaderCtrl* header = GetHeaderCtrl()) header->Invalidate(FALSE);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    m_backBuffer.Paint(dc->GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, kWhite);
        DrawRows(buffer, width, height);
        if (m_bHorzBarShown && m_bVertBarShown)
            buffer.FillRect(RECT{width - kBarThickness, height - kBarThickness, width, height},
                            skin::SkinColour("EDIT_TEXT"));
    });
}

void HqMonitorListCtrl::DrawRows(CDSBufferDC& buffer, int, int) {
    RECT list;
    GetListRect(list);
    HFONT oldFont = buffer.SelectFont(skin::GetSkinFontHandle("FONT_LIST"));
    buffer.m_clrText = skin::SkinColour(skin::kMenuTextColour);
    buffer.m_nBkMode = 1;
    // Only the rows that reach into the list area.
    int top = list.top + m_nVertOffset;
    for (int row = 0; row < GetRowCount(); ++row) {
        MonitorGroupRow& group = *m_groupRows[static_cast<std::size_t>(row)];
        const int bottom = top + m_nRowHeight * group.lines;
        if (top >= list.bottom) break;
        if (bottom > list.top) {
            const RECT groupCell = GetCellRect(row, kGroupColumn, -1);
            DrawCell(buffer, groupCell, m_hover.row == row && m_hover.column == kGroupColumn,
                     std::string(), group.name);
            const int entries = std::max(1, static_cast<int>(group.entries.size()));
            for (int k = 0; k < entries; ++k) {
                const MonitorDeviceEntry* entry = GetEntry(row, k);
                const RECT deviceCell = GetCellRect(row, kDeviceColumn, k);
                const bool hovered =
                    m_hover.row == row && m_hover.column == kDeviceColumn && m_hover.entry == k;
                DrawCell(buffer, deviceCell, hovered && entry != nullptr,
                         entry != nullptr ? entry->iconKey : std::string(),
                         entry != nullptr ? entry->name : std::string());
                const RECT iconCell = GetCellRect(row, kMonitorColumn, k);
                const bool iconRow =
                    m_hover.row == row && m_hover.column == kMonitorColumn && m_hover.entry == k;
                DrawIcons(buffer, iconCell, GetIconCells(row, k), iconRow ? m_hover.icon : -1);
            }
        }
        top = bottom;
    }
    buffer.SelectFont(oldFont);
}

void HqMonitorListCtrl::DrawCell(CDSBufferDC& buffer, const RECT& cell, bool hovered,
                                 const std::string& iconKey, const std::string& text) {
    // Cells overlap their neighbours by a pixel, so borders are shared.
    const RECT outer{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
    buffer.FillRect(outer, kCellBorder);
    const RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    buffer.FillRect(inner, hovered ? kHoverFill : skin::SkinColour("EDIT_TEXT"));
    const int side = m_nRowHeight;
    if (!iconKey.empty()) {
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage(iconKey.c_str(), &pixels, &info);
        if (info != nullptr) {
            const int y = cell.top + (side - info->height) / 2;
            skin::DrawSkinImage(&buffer, pixels, info, cell.left + 10, y,
                                cell.left + 10 + info->width, y + info->height);
        }
    }
    if (!text.empty()) {
        RECT t{cell.left + 30, cell.top, cell.right - 2, cell.bottom};
        buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &t,
                        DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, FALSE);
    }
}

void HqMonitorListCtrl::DrawIcons(CDSBufferDC& buffer, const RECT& cell,
                                  const MonitorIconCells* cells, int hoveredIcon) {
    DrawCell(buffer, cell, false, std::string(), std::string());
    if (cells == nullptr) return;
    const int side = m_nRowHeight;
    int x = cell.left, y = cell.top;
    for (int i = 0; i < static_cast<int>(cells->cells.size()); ++i) {
        if (x + side > cell.right && x > cell.left) {
            x = cell.left;
            y += side;
        }
        if (i == hoveredIcon)
            buffer.FillRect(RECT{x + 1, y + 1, x + side - 1, y + side - 1}, kHoverFill);
        DrawMonitorListImage(buffer, cells->cells[static_cast<std::size_t>(i)].iconKey, x + 2,
                             y + 2);
        x += side;
    }
}

// ---- The mouse ----

int HqMonitorListCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CDSListCtrl::OnCreate(cs) == -1) return -1;
    EnableToolTips(TRUE);
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) {
        m_pToolTip.reset();
        return 0;
    }
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK);
    m_pToolTip->SetMaxTipWidth(500);
    m_pToolTip->ModifyStyle(0, TTS_ALWAYSTIP);
    return 0;
}

BOOL HqMonitorListCtrl::PreTranslateMessage(MSG* message) {
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr && message != nullptr)
        m_pToolTip->RelayEvent(message);
    return CDSListCtrl::PreTranslateMessage(message);
}

INT_PTR HqMonitorListCtrl::OnToolHitTest(CPoint, TOOLINFO*) const { return 0; }

void HqMonitorListCtrl::SetTipText(const std::string& text) {
    m_strTip = text.size() >= kMaxTip ? MonitorListCut(text, 1020) + "..." : text;
    if (m_pToolTip && m_pToolTip->m_hWnd != nullptr)
        m_pToolTip->UpdateTipText(m_strTip.c_str(), this);
}

std::string HqMonitorListCtrl::GroupTip(int row) {
    MonitorGroupRow* group = GetGroupRow(row);
    if (group == nullptr) return std::string();
    if (group->name == NodeText(static_cast<int>(kOwnNameText))) return group->name;
    std::string path = TreeData::GetPath(group->node).GetString();
    const std::size_t at = path.find(group->name);
    if (at != std::string::npos && !group->name.empty()) path.resize(at + group->name.size());
    return path;
}

void HqMonitorListCtrl::OnMouseMove(UINT, CPoint point) { UpdateHover(point); }

void HqMonitorListCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    UpdateHover(point);
}

void HqMonitorListCtrl::OnLButtonUp(UINT, CPoint) {}

void HqMonitorListCtrl::OnLButtonDblClk(UINT, CPoint point) {
    const MonitorListHit hit = HitTest(point);
    TreeData* node = nullptr;
    if (hit.column == kDeviceColumn) {
        if (const MonitorDeviceEntry* entry = GetEntry(hit.row, hit.entry)) node = entry->node;
    } else if (hit.column == kMonitorColumn && hit.icon >= 0) {
        if (const MonitorIconCells* cells = GetIconCells(hit.row, hit.entry))
            node = cells->cells[static_cast<std::size_t>(hit.icon)].node;
    }
    if (node != nullptr && GetParent() != nullptr)
        GetParent()->PostMessage(kOpenNodeMessage, 0, reinterpret_cast<LPARAM>(node));
}

void HqMonitorListCtrl::OnRButtonUp(UINT, CPoint point) {
    const MonitorListHit hit = HitTest(point);
    CWnd* parent = GetParent();
    if (parent == nullptr) return;
    if (hit.column == kDeviceColumn) {
        if (const MonitorDeviceEntry* entry = GetEntry(hit.row, hit.entry))
            parent->SendMessage(kDeviceMenuMessage, 0, reinterpret_cast<LPARAM>(entry->node));
    } else if (hit.column == kMonitorColumn && hit.icon >= 0) {
        if (const MonitorIconCells* cells = GetIconCells(hit.row, hit.entry))
            parent->SendMessage(
                kMonitorMenuMessage, 0,
                reinterpret_cast<LPARAM>(cells->cells[static_cast<std::size_t>(hit.icon)].node));
    }
}

LRESULT HqMonitorListCtrl::OnMouseHover(WPARAM, LPARAM lParam) {
    const MonitorListHit hit = HitTest(CPoint(lParam));
    if (hit.column == kGroupColumn) {
        SetTipText(GroupTip(hit.row));
    } else if (hit.column == kDeviceColumn) {
        SetTipText(std::string());
    } else if (hit.column == kMonitorColumn && hit.icon >= 0 && !IsWanMode()) {
        const MonitorIconCells* cells = GetIconCells(hit.row, hit.entry);
        std::string tip;
        if (cells != nullptr && m_monitorTip &&
            m_monitorTip(cells->cells[static_cast<std::size_t>(hit.icon)].node, tip))
            SetTipText(tip);
    }
    return 0;
}

void HqMonitorListCtrl::OnMouseLeave() {
    m_bTrackingHover = 0;
    m_hover = MonitorListHit{};
    Invalidate(FALSE);
}

BOOL HqMonitorListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CDSHeaderCtrl* own = GetHeaderCtrl();
    if (header != nullptr && own != nullptr && header->hwndFrom == own->m_hWnd &&
        header->code == HDN_ITEMCLICKA) {
        // Only the group column sorts, by name.
        if (reinterpret_cast<NMHEADERA*>(lParam)->iItem == kGroupColumn) {
            m_nSortDirection = m_nSortDirection == 0 ? 1 : 0;
            SortRows(m_nSortDirection);
            Redraw();
        }
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CDSListCtrl::OnNotify(wParam, lParam, result);
}
