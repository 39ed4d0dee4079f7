// Feeds arbitrary bytes to the shared controls. The first byte picks the target (below 0xE0:
// modulo 7, 0xE0 to 0xEF: 7 + modulo 3, 0xF0 and above: 10 + modulo 3):
//   0  a gauge value text (server text): its percentage, colour, fill and segments;
//   1  geometry: a page bar of random width, page count and current page, with clicks at random
//      points; a tile grid of random tiles, client and offsets; the grids' offset clamps; then
//      the two grids, the thumbnail list and the page bar as windows of random sizes and items,
//      scrolled, resized, clicked and painted through buffers of their client's size. The
//      offsets must stay in [client - content, 0], the page bar's buttons in order and its page
//      among its pages, and the list's columns within its width;
//   2  a plug-in's choice-list reply of any bytes and length (read only within its length);
//   3  a task-server list as an operator or a stored setting gives it: the shown text has one
//      part per name (separators included) and the selection no comma;
//   4  a stored date or time value: a value that parses names a valid time and comes back the
//      same through the stored pattern;
//   5  a form field's template attributes (choice count, rows, texts and flags as a template
//      key may hold them) read by LoadTemplate: never more choices than the count asks, each
//      with a value and a text;
//   6  a live form row: a field of any type and attributes (label, default, choices, rows,
//      shared row, flags) made on a host of a headless screen, then values of any text shown,
//      read back and checked, the host's messages run and the group box placed. The row's next
//      y never lies above the given one, it takes at most its windows' ids, and every value
//      read back is one the row can show;
//   7  a new-event row from a record of random fields and an event of random key and state;
//   8  a task-server error of any texts and server id, against a cache of one server;
//   9  a date and a time of any fields composed into one calendar time;
//  10  a record's state description of any text with the markers put in at random places,
//      rewritten for a random state: only states 3 and 5 keep a text, and a rewritten schedule
//      is always the marker and a label the lookup gave;
//  11  the workbook import over a random book: device and monitor sheets of random cells
//      (headers from the inputs' labels or not), read by the import's header and row mapping
//      and applied to an object. Columns map only within the header's span, no more rows are
//      read than the sheet's limit, and a row's cells come only from the sheet;
//  12  a column name: letters only, and they spell the column again in base 26.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/monitor_type.h"
#include "console/controls/control_wnd.h"
#include "console/controls/date_time_compose.h"
#include "console/controls/device_type_out.h"
#include "console/controls/dyn_combo_box.h"
#include "console/controls/excel_column_name.h"
#include "console/controls/excel_import.h"
#include "console/controls/grid_bar_row.h"
#include "console/controls/grid_cell_data.h"
#include "console/controls/grid_scroll_bars.h"
#include "console/controls/hq_grid_ctrl.h"
#include "console/controls/hq_vmware_grid_ctrl.h"
#include "console/controls/img_list_ex.h"
#include "console/controls/new_event_rows.h"
#include "console/controls/page_bar_model.h"
#include "console/controls/page_bar_view.h"
#include "console/controls/state_description_rewriter.h"
#include "console/core/notice_records.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/hqu_cluster.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "platform/display.h"
#include "platform/image.h"
#include "testing/skin/skin_session.h"
#include "testing/temp_folder.h"

namespace {

// Reads little pieces of the input in turn; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int Int(int lo, int hi) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        const std::uint64_t span =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
    }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    bool Done() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

void Gauge(const std::string& text, Bytes& more) {
    double value = 0;
    const bool percent = grid_bar_row::ReadPercent(text, &value);
    (void)grid_bar_row::PercentColour(value, more.Int(-200, 200), more.Int(-200, 200));
    const int gl = more.Int(-100000, 100000);
    (void)grid_bar_row::FillRight(gl, gl + 120, value);
    GridCellData cell;
    cell.m_strValue = text;
    cell.m_bBar = !percent;
    cell.m_nTotal = more.Int(INT_MIN, INT_MAX);
    for (int i = more.Int(0, 8); i > 0; --i)
        cell.m_segments.emplace_back(more.Int(INT_MIN, INT_MAX), 0xFF000000u);
    (void)grid_bar_row::Segments(cell, gl, gl + 120);
}

void Geometry(Bytes& in) {
    CPageBarModel bar;
    bar.SetPageCount(in.Int(-5, 100000));
    bar.SetCurrentPage(in.Int(-5, 100000));
    const CRect client(0, 0, in.Int(-50, 5000), 30);
    bar.LayoutButtons(client, true);
    for (int i = in.Int(0, 20); i > 0 && !in.Done(); --i) {
        const CPoint point(in.Int(-100, 5100), in.Int(0, 30));
        bar.Move(point);
        bar.Press(point);
        bar.Release(point, client);
        if (bar.GetCurrentPage() < 1 || bar.GetCurrentPage() > bar.GetPageCount()) std::abort();
        const auto& buttons = bar.Buttons();
        for (std::size_t b = 2; b + 1 < buttons.size(); ++b)
            if (buttons[b].m_nValue != buttons[b - 1].m_nValue + 1) std::abort();
    }

    std::vector<std::unique_ptr<VMwareTile>> tiles;
    for (int i = in.Int(0, 200); i > 0 && !in.Done(); --i) {
        auto tile = std::make_unique<VMwareTile>();
        tile->m_nGroupKey = in.Int(0, 3);
        tile->m_nState = in.Int(0, 3);
        tile->m_nLineHeight = in.Int(0, 40);
        for (int l = in.Int(0, 5); l > 0; --l)
            tile->m_lines.push_back(std::make_unique<GridCellData>());
        tiles.push_back(std::move(tile));
    }
    const CRect area(0, 0, in.Int(0, 4000), in.Int(0, 4000));
    const auto layout =
        HqVMwareGridCtrl::LayoutTiles(tiles, area, in.Int(-100000, 0), in.Int(-100000, 0));
    if (layout.height < 0) std::abort();

    for (int i = 0; i < 8; ++i) {
        const int client = in.Int(0, 100000), content = in.Int(0, 1000000);
        const int offset = CGridScrollBars::ClampOffset(in.Int(-2000000, 2000000), client, content);
        if (offset > 0 || (content > client && offset < client - content)) std::abort();
        (void)CGridScrollBars::StepOffset(offset, static_cast<UINT>(in.Int(0, 9)), 20, client,
                                          in.Int(0, 1000000));
    }
}

// The skin, started once and stopped at the exit as a program stops it: the fonts a closed
// window gave back are kept until then.
void StartSkinOnce() {
    static const bool started = [] {
        if (!tarvex_test::StartSkin().empty()) return false;
        std::atexit([] { tarvex_test::StopSkin(); });
        return true;
    }();
    if (!started) std::abort();
}

// A text of the input: a length byte, then that many bytes (fewer at the end).
std::string Text(Bytes& in, std::size_t longest) {
    std::string out;
    for (std::size_t n = std::min<std::size_t>(in.Byte(), longest); n > 0 && !in.Done(); --n)
        out.push_back(static_cast<char>(in.Byte()));
    return out;
}

// Scroll input of any kind for a window with bars: wheel turns of any delta, bar codes with any
// thumb word, and sizes that make the client smaller or larger than its content.
void ScrollAround(Bytes& in, CWnd& wnd) {
    for (int i = in.Int(0, 12); i > 0 && !in.Done(); --i) {
        const WPARAM code = MAKEWPARAM(in.Int(0, 9), in.Int(0, 0xFFFF));
        switch (in.Int(0, 3)) {
            case 0:
                wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(in.Int(0, 0xFFFF))),
                                0);
                break;
            case 1:
                wnd.SendMessage(WM_VSCROLL, code, 0);
                break;
            case 2:
                wnd.SendMessage(WM_HSCROLL, code, 0);
                break;
            default:
                wnd.SetWindowPos(nullptr, 0, 0, in.Int(0, 1400), in.Int(0, 1000),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
        }
    }
}

// An offset in [client - content, 0] (0 when the content fits).
void ExpectOffsetInRange(int offset, int client, int content) {
    if (offset > 0 || offset < std::min(0, client - content)) std::abort();
}

// The gauge values a server may send, and texts of the input.
std::string CellValue(Bytes& in) {
    static const char* const kValues[] = {"45.5%", "word 45.5%", "150%", "-3%", "", "1e9%"};
    const int pick = in.Int(0, 6);
    return pick < 6 ? kValues[pick] : Text(in, 40);
}

// The grouped bar grid, the tile grid, the thumbnail list and the page bar as windows of random
// sizes, contents and scroll positions, painted through their back buffers (sized to the
// client: a pixel written outside it is a heap overflow). The grids' and the list's offsets stay
// in [client - content, 0] after every scroll, resize and relayout, the list's columns fit its
// width, and the page bar's clicks keep its current page among its pages.
void DrawnGeometry(Bytes& in) {
    StartSkinOnce();
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(1440, 1040);
    CWnd host;
    if (!host.CreateEx(0, nullptr, "grids", WS_POPUP | WS_VISIBLE, 0, 0, 1440, 1040, nullptr,
                       nullptr))
        std::abort();
    {
        HqGridCtrl grid;
        if (!grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, in.Int(0, 1400), in.Int(0, 1000)),
                         &host, 1))
            std::abort();
        for (int g = in.Int(0, 40); g > 0 && !in.Done(); --g) {
            auto* group = new GridGroup;
            grid.AddCell(group, 0, Text(in, 40).c_str(), nullptr, 0, "ICON_LOG", 0, 0, 0);
            for (int c = in.Int(0, 9); c > 0; --c) {
                const int kind = in.Int(1, 3);
                grid.AddCell(group, kind, Text(in, 20).c_str(), CellValue(in).c_str(), 0,
                             kind == GridCellData::kIconTile ? "ICON_LOG" : nullptr,
                             in.Int(-50, 200), in.Int(-50, 200), 0);
            }
            grid.AddGroup(group, in.Byte() % 2);
        }
        if (in.Byte() % 2) grid.m_strWidestText = Text(in, 200);
        grid.RecalcLayout();
        display->PumpUntilIdle();
        ScrollAround(in, grid);
        grid.RecalcLayout();
        grid.Redraw();
        display->PumpUntilIdle();
        CRect client;
        grid.GetClientRect(&client);
        ExpectOffsetInRange(grid.ScrollBars().m_nOffsetY, client.Height(), grid.GetContentHeight());
        ExpectOffsetInRange(grid.ScrollBars().m_nOffsetX, client.Width(), grid.GetContentWidth());
        grid.DestroyWindow();
    }
    {
        HqVMwareGridCtrl tiles;
        if (!tiles.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, in.Int(0, 1400), in.Int(0, 1000)),
                          &host, 2))
            std::abort();
        for (int t = in.Int(0, 60); t > 0 && !in.Done(); --t) {
            auto* tile = new VMwareTile;
            tile->m_strImageKey = "ICON_LOG";
            tile->m_strCaption = Text(in, 30);
            tile->m_nGroupKey = in.Int(0, 3);
            tile->m_nState = in.Byte() % 3 == 0 ? VMwareTile::kExpanded : VMwareTile::kCollapsed;
            tile->m_nFrameState = in.Int(0, 7);
            tile->m_nLineHeight = in.Int(0, 40);
            for (int l = in.Int(0, 6); l > 0; --l)
                tiles.AddTileCell(tile, Text(in, 20).c_str(), CellValue(in).c_str(), in.Int(1, 3),
                                  nullptr, in.Int(-50, 200), in.Int(-50, 200), 0, 0);
            tiles.AddTile(tile);
        }
        tiles.DrawGrid();
        tiles.RecalcLayout();
        display->PumpUntilIdle();
        ScrollAround(in, tiles);
        // Clicks on tiles and panels open and close them.
        for (int c = in.Int(0, 4); c > 0 && !in.Done(); --c) {
            const LPARAM point = MAKELPARAM(in.Int(0, 1400), in.Int(0, 1000));
            tiles.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
            tiles.SendMessage(WM_LBUTTONUP, 0, point);
        }
        display->PumpUntilIdle();
        tiles.DrawGrid();
        tiles.RecalcLayout();
        display->PumpUntilIdle();
        CRect client;
        tiles.GetClientRect(&client);
        ExpectOffsetInRange(tiles.ScrollBars().m_nOffsetY, client.Height(),
                            tiles.GetLaidOutHeight());
        tiles.DestroyWindow();
    }
    {
        if (!CDSImgListCtrl::RegisterDSImgListCtrlClass()) std::abort();
        CImgListEx list;
        if (!list.CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, in.Int(0, 1400), in.Int(0, 1000)), &host, 3))
            std::abort();
        list.m_bRedrawOnAdd = 0;
        list.m_bImageInset = in.Byte() % 2;
        list.SetItemSize(in.Int(1, 300), in.Int(1, 300));
        const int count = in.Int(0, 300);
        for (int i = 0; i < count; ++i)
            list.AddItem(i, Text(in, 30).c_str(), "", "ICON_LOG", nullptr);
        list.Relayout();
        display->PumpUntilIdle();
        ScrollAround(in, list);
        list.Relayout();
        list.Redraw();
        display->PumpUntilIdle();
        CRect client;
        list.GetClientRect(&client);
        const int columns = list.GetColumnCount();
        if (columns < 1) std::abort();
        const int rows = list.GetRowCount();
        if (rows != (count + columns - 1) / columns) std::abort();
        RECT first{};
        if (count > 0 && (!list.GetItemRect(0, first) || first.left < 0)) std::abort();
        CImage picture;
        if (list.DrawList(picture) && picture.GetWidth() != client.Width()) std::abort();
        list.DestroyWindow();
    }
    {
        CPageBarView bar;
        if (!bar.Create(CRect(0, 0, in.Int(0, 1400), in.Int(0, 60)), &host, 4)) std::abort();
        bar.SetPageCount(in.Int(-5, 100000));
        bar.SetCurrentPage(in.Int(-5, 100000));
        bar.LayoutButtons(true);
        for (int c = in.Int(0, 8); c > 0 && !in.Done(); --c) {
            const LPARAM point = MAKELPARAM(in.Int(0, 1400), in.Int(0, 60));
            bar.SendMessage(WM_MOUSEMOVE, 0, point);
            bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
            bar.SendMessage(WM_LBUTTONUP, 0, point);
            if (in.Byte() % 4 == 0)
                bar.SetWindowPos(nullptr, 0, 0, in.Int(0, 1400), in.Int(0, 60),
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        display->PumpUntilIdle();
        if (bar.GetCurrentPage() < 1 || bar.GetCurrentPage() > bar.GetPageCount()) std::abort();
        bar.DestroyWindow();
    }
    host.DestroyWindow();
    display->PumpUntilIdle();
    AfxDeleteTempMap();
}

void ChoiceReply(const uint8_t* data, size_t size) {
    // An exactly sized copy: a read past the reply's end is caught.
    std::unique_ptr<char[]> reply(new char[size == 0 ? 1 : size]);
    if (size > 0) std::memcpy(reply.get(), data, size);
    std::list<std::unique_ptr<CDropData>> choices;
    CControlWnd::ParseChoiceList(reply.get(), size, choices);
    for (const auto& choice : choices)
        if (choice->m_strValue.empty() ||
            choice->m_strValue.size() + choice->m_strText.size() >= size)
            std::abort();
    (void)CControlWnd::IsUsableReply(std::string(reply.get(), size));
}

void ServerList(const std::string& list) {
    std::string selection;
    std::size_t asked = 0;
    const std::string shown = CDynComboBox::ShownTextFor(
        list.c_str(),
        [&asked](const std::string& name) {
            ++asked;
            return name.size() % 2 == 0 ? std::string("L") : std::string();
        },
        selection);
    if (selection.find(',') != std::string::npos ||
        asked != 1 + static_cast<std::size_t>(std::count(selection.begin(), selection.end(), ';')))
        std::abort();
    if (shown.find_first_not_of("L;") != std::string::npos) std::abort();
}

void StoredTime(const std::string& text) {
    SYSTEMTIME st{};
    if (!CControlWnd::ParseStoredTime(text, st)) return;
    char again[64];
    std::snprintf(again, sizeof again, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth,
                  st.wDay, st.wHour, st.wMinute, st.wSecond);
    SYSTEMTIME back{};
    if (!CControlWnd::ParseStoredTime(again, back) || back.wYear != st.wYear ||
        back.wMonth != st.wMonth || back.wDay != st.wDay || back.wHour != st.wHour ||
        back.wMinute != st.wMinute || back.wSecond != st.wSecond)
        std::abort();
    SYSTEMTIME timeOnly{};
    (void)CControlWnd::ParseStoredTime("2000-10-10 " + text, timeOnly);
}

// One template key of random attributes: pieces of the input, separated by NUL bytes, become
// the values of the attributes below in turn (texts as they are; the flags and the row count as
// numbers).
void TemplateAttributes(const uint8_t* data, size_t size) {
    static tarvex_test::TempFolder folder("tarvex-controls-fuzz");
    static void* file = [] {
        void* handle = reinterpret_cast<void*>(-1);
        ARB_OpenFile(folder.File("template.arb").c_str(), handle, 1);
        return handle;
    }();
    if (file == reinterpret_cast<void*>(-1)) return;
    static const char* const kNames[] = {
        "zqcontroltype",   "zqparamnum",       "zqparam1name", "zqparam1content", "zqparam2name",
        "zqparam2content", "zqparam3content",  "zqrows",       "zqlabel",         "zqdefault",
        "zqfollowname",    "zqishide",         "zqhasparent",  "zqdll",           "zqdllfun",
        "zqparam40name",   "zqparam40content", "zqissort"};
    std::vector<std::string> values;
    std::string piece;
    for (size_t i = 0; i < size && values.size() < std::size(kNames); ++i) {
        if (data[i] == 0) {
            values.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(static_cast<char>(data[i]));
        }
    }
    values.push_back(piece);
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        ARB_OpenKey(file, key, "EntityTemplate", "", 1);
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) != 1) return;
    }
    ARB_DeleteKey(key);
    ARB_CloseARBHandle(key);
    ARB_OpenKey(file, key, "EntityTemplate", "", 1);
    ARB_CloseARBHandle(key);
    if (ARB_OpenKey(file, key, "EntityTemplate", "", 8) != 1) return;
    std::string name = "field";
    ARB_AppendSubKey(key, name);
    if (ARB_ReopenSubKey(key, "field", 8) == 1) {
        for (size_t i = 0; i < values.size() && i < std::size(kNames); ++i) {
            const bool number =
                std::string(kNames[i]) == "zqrows" || std::string(kNames[i]) == "zqishide" ||
                std::string(kNames[i]) == "zqhasparent" || std::string(kNames[i]) == "zqissort";
            vorn::VariableData value = number ? vorn::VariableData(std::atoi(values[i].c_str()))
                                              : vorn::VariableData(values[i].c_str());
            ARB_AppendProperty(key, kNames[i], value);
        }
    }
    ARB_CloseARBHandle(key);
    CControlWnd field;
    void* handle = reinterpret_cast<void*>(-1);
    field.LoadTemplate(handle, "field", "EntityTemplate", file);
    ARB_CloseARBHandle(handle);
    const long long asked = std::atoll(values.size() > 1 ? values[1].c_str() : "0");
    if (static_cast<long long>(field.m_listChoices.size()) > std::max(0LL, asked)) std::abort();
    for (const CDropData* choice : field.m_listChoices)
        if (choice->m_strValue.empty() || choice->m_strText.empty()) std::abort();
    int counter = 15000;
    if (field.CreateControl(nullptr, 20, counter) != 20 || counter != 15000) std::abort();
}

void LiveRow(Bytes& in) {
    StartSkinOnce();
    static const char* const kTypes[] = {
        "textbox", "textboxproperty", "passwordtextbox", "MultiEdit",   "checkbox", "combobox",
        "dropbox", "dayctrl",         "timectrl",        "daytimectrl", "groupbox", ""};
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480);
    CWnd host;
    if (!host.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 620, 460, nullptr, nullptr))
        std::abort();
    {
        CControlWnd field;
        field.m_strControlType = kTypes[in.Int(0, static_cast<int>(std::size(kTypes)) - 1)];
        field.m_strLabel = Text(in, 200);
        field.m_strDefault = Text(in, 200);
        field.m_strLink = Text(in, 80);
        field.m_strFollowName = in.Byte() % 2 ? "next" : "";
        field.m_bHasParent = in.Byte() % 2;
        field.m_bCompactLabel = in.Byte() % 2;
        field.m_bMust = in.Byte() % 2;
        field.m_bOnlyNumber = in.Byte() % 2;
        field.m_bReadOnly = in.Byte() % 2;
        field.m_bSort = in.Byte() % 2;
        field.m_bHide = in.Byte() % 8 == 0;
        field.m_nRows = in.Int(INT_MIN, INT_MAX);
        if (in.Byte() % 4 == 0) {
            field.m_strDll = "plugin";
            field.m_strDllFun = "choices";
        }
        for (int c = in.Int(0, 6); c > 0; --c)
            field.m_listChoices.push_back(new CDropData{Text(in, 20), Text(in, 40), ""});
        const int y = in.Int(-2000, 2000);
        int counter = 15000;
        const int next = field.CreateControl(&host, y, counter);
        if (next < y || counter < 15000 || counter > 15000 + 6) std::abort();
        for (int v = in.Int(0, 4); v > 0 && !in.Done(); --v) {
            field.SetValue(Text(in, 64).c_str());
            field.GetValue();
            (void)field.IsValueValid();
            if (field.m_strControlType == "checkbox" && field.GetControl() != nullptr &&
                field.m_strValue != "0" && field.m_strValue != "1")
                std::abort();
        }
        display->PumpUntilIdle();
        field.PlaceAt(in.Int(-5000, 5000));
        display->PumpUntilIdle();
    }
    host.DestroyWindow();
    display->PumpUntilIdle();
    AfxDeleteTempMap();
}

// A new-event row from a record of random fields (any names among those the page reads and
// others, any tags and values) and an event of random key and state, over two known monitors:
// a row is made only with a rule id and a known monitor, and its image key is one of the six.
void NewEventRows(Bytes& in) {
    static TreeData device;
    static TreeData monitor;
    static bool ready = false;
    if (!ready) {
        device.SetId("1.SD.1");
        device.SetName(CountedText("device"));
        monitor.SetId("1.SD.1.SubMonitor.Ping_1");
        monitor.SetName(CountedText("ping"));
        monitor.m_pParent = &device;
        ready = true;
    }
    static const char* const kNames[] = {"AlertId",  "MonitorId", "Rollup",    "SendType",
                                         "SendTime", "Remark",    "CreatTime", "Action"};
    static const char* const kIds[] = {"1.SD.1.SubMonitor.Ping_1", "1.SD.1", "1.SD.2", "", "1"};
    std::map<std::string, vorn::VariableData> fields;
    const int count = in.Int(0, 8);
    for (int i = 0; i < count; ++i) {
        vorn::VariableData value;
        switch (in.Int(0, 4)) {
            case 0:
                value.SetInt(in.Int(INT_MIN, INT_MAX));
                break;
            case 1:
                value.SetInt64((static_cast<std::int64_t>(in.Int(INT_MIN, INT_MAX)) << 32) ^
                               in.Int(INT_MIN, INT_MAX));
                break;
            case 2:
                value.SetString(kIds[in.Int(0, 4)]);
                break;
            case 3: {
                std::string text;
                for (int n = in.Int(0, 12); n > 0; --n) text += static_cast<char>(in.Byte());
                value.SetString(text.c_str());
                break;
            }
            default:
                value.SetDouble(in.Int(-1000, 1000) / 7.0);
                break;
        }
        fields[kNames[in.Int(0, 7)]] = value;
    }
    NoticeLookups lookups;
    lookups.alertName = [](int id, std::string& name) {
        name = "rule";
        return id % 2 == 0;
    };
    lookups.node = [](const std::string& id) -> TreeData* {
        if (id == "1.SD.1.SubMonitor.Ping_1") return &monitor;
        return id == "1.SD.1" ? &device : nullptr;
    };
    lookups.object = [](const std::string& id) -> CCommObj* {
        static CCommObj object(SharedText("127.0.0.1"), 8121, SharedText());
        return id.rfind("1.SD.1", 0) == 0 ? &object : nullptr;
    };
    lookups.sendTypeText = [](int code) { return std::to_string(code); };
    lookups.text = [](unsigned id) { return std::to_string(id); };
    lookups.pluginLabel = [](CCommObj*) { return std::string("Ping"); };
    NoticeRowCells row;
    const bool made = BuildAlertNoticeRow(fields, lookups, row);
    if (made && fields.count("AlertId") == 0) std::abort();
    if (row.imageColumn >= 0) {
        bool known = false;
        for (const char* key :
             {"DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED", "SUN_S_RED", "DOT_S_GRAY"})
            known = known || row.imageKey == key;
        if (!known) std::abort();
    }
    CTEvent event;
    InitCTEvent(event);
    event.idLow = in.Int(INT_MIN, INT_MAX);
    event.idHigh = in.Int(INT_MIN, INT_MAX);
    std::string key = kIds[in.Int(0, 4)];
    for (int n = in.Int(0, 3); n > 0; --n) key += static_cast<char>(in.Byte());
    std::strncpy(event.objectKey, key.c_str(), sizeof event.objectKey - 1);
    event.kind = in.Int(-2, 6);
    NoticeRowCells eventRow;
    if (BuildEventNoticeRow(event, fields, lookups, eventRow) && eventRow.cells[2] != "device")
        std::abort();
}

// A task-server error of any texts and server id against a cache that lists one server: the
// cells keep the texts, and the server's columns are filled only for the listed id.
void TaskServerErrors(const uint8_t* data, size_t size) {
    static CNimbusData cache;
    static bool ready = false;
    if (!ready) {
        auto* node = new TSInfoList{"TS1", "label", "10.0.0.1", nullptr};
        cache.m_taskServerList = node;
        cache.m_taskServerIndex["ts-1"] = node;
        auto info = std::make_unique<TSInfo>();
        info->name = "TS1";
        info->label = "Beijing";
        info->address = "10.0.0.1";
        cache.m_taskServers["TS1"] = std::move(info);
        ready = true;
    }
    std::vector<std::string> parts(3);
    std::size_t part = 0;
    for (size_t i = 0; i < size && part < parts.size(); ++i) {
        if (data[i] == 0) {
            ++part;
            continue;
        }
        parts[part] += static_cast<char>(data[i]);
    }
    HqU_ERROR error{parts[0], parts[1], parts[2], ""};
    const std::array<std::string, 5> cells = TaskServerErrorCells(error, &cache);
    if (cells[0] != error.m_strText2 || cells[3] != error.m_strText1) std::abort();
    if ((error.m_strServerId == "ts-1") != (cells[4] == "TS1")) std::abort();
    (void)TaskServerErrorCells(error, nullptr);
}

// A date and a time of any fields, as two pickers may hold them: a composition is refused
// outside the calendar type's bounds and otherwise keeps the time of day it was given.
void ComposedTimes(Bytes& in) {
    SYSTEMTIME date{};
    SYSTEMTIME time{};
    date.wYear = static_cast<WORD>(in.Int(0, 65535));
    date.wMonth = static_cast<WORD>(in.Int(0, 14));
    date.wDay = static_cast<WORD>(in.Int(0, 33));
    time.wHour = static_cast<WORD>(in.Int(0, 25));
    time.wMinute = static_cast<WORD>(in.Int(0, 61));
    time.wSecond = static_cast<WORD>(in.Int(0, 61));
    CTime out(7);
    const bool made = ComposeDateAndTime(date, time, out);
    const bool inBounds = date.wYear >= 1900 && date.wMonth >= 1 && date.wMonth <= 12 &&
                          date.wDay >= 1 && date.wDay <= 31 && time.wHour <= 23 &&
                          time.wMinute <= 59 && time.wSecond <= 59;
    if (made && !inBounds) std::abort();
    if (!made && out.GetTime() != 7) std::abort();
    if (made && out.GetMinute() != time.wMinute) std::abort();
}

void StateDescription(Bytes& in, const std::string& text) {
    static const char* const kMarkers[3] = {" by the monitor ", " by ", "Outside the schedule: "};
    std::string description = text.substr(0, text.find('\0'));
    for (int i = in.Int(0, 3); i > 0; --i) {
        const std::size_t at =
            static_cast<std::size_t>(in.Int(0, static_cast<int>(description.size())));
        description.insert(at, kMarkers[in.Int(0, 2)]);
    }
    CStateDescriptionRewriter::Lookups lookups;
    lookups.displayPath = [](const std::string& id) { return "[" + id.substr(0, 8) + "]"; };
    lookups.scheduleLabel = [](int number) {
        return number % 2 == 0 ? "label" + std::to_string(number) : std::string();
    };
    CStateDescriptionRewriter rewriter(lookups);
    for (int i = 0; i < 3; ++i) {
        const int state = in.Int(-2, 7);
        const std::string written = rewriter.Rewrite(state, description);
        if (state != 3 && state != 5 && !written.empty()) std::abort();
    }
}

void ImportMapping(Bytes& in) {
    static tarvex_test::TempFolder folder("tarvex-controls-import-fuzz");
    static const char* const kLabels[4] = {"Addr", "addr", "Kind", "Secret"};
    static const char* const kTypes[3] = {"textbox", "combobox", "passwordtextbox"};
    auto cellText = [&in]() -> std::string {
        switch (in.Int(0, 5)) {
            case 0:
                return {};
            case 1:
                return kLabels[in.Int(0, 3)];
            case 2:
                return "*****";
            case 3:
                return std::to_string(in.Int(0, 3));
            default: {
                std::string text;
                for (int n = in.Int(0, 12); n > 0; --n)
                    text.push_back(static_cast<char>(in.Byte()));
                return text;
            }
        }
    };
    CDeviceTypeOut device("a\\b");
    device.m_strLabel = "Devices";
    CMonitorType monitor("Ping");
    std::vector<std::unique_ptr<CControlWnd>> monitorInputs;
    for (int i = in.Int(0, 6); i > 0; --i) {
        auto* field = new CControlWnd();
        field->m_strName = "k" + std::to_string(i % 3);
        field->m_strLabel = kLabels[in.Int(0, 3)];
        field->m_strControlType = kTypes[in.Int(0, 2)];
        for (int c = in.Int(0, 3); c > 0; --c)
            field->m_listChoices.push_back(
                new CDropData{std::to_string(in.Int(0, 3)), kLabels[in.Int(0, 3)], ""});
        device.m_inputs.push_back(field);
        monitorInputs.push_back(std::make_unique<CControlWnd>());
        monitorInputs.back()->m_strName = field->m_strName;
        monitorInputs.back()->m_strLabel = field->m_strLabel;
        monitorInputs.back()->m_strControlType = field->m_strControlType;
        monitor.m_inputFields.push_back(monitorInputs.back().get());
    }
    office::ExcelExport written;
    office::ExcelSheet& sheet = *written.Item(1);
    const int rows = in.Int(1, 40), columns = in.Int(1, 10);
    for (int r = 1; r <= rows && !in.Done(); ++r)
        for (int c = 1; c <= columns; ++c) sheet.SetCell(r, c, cellText());
    const std::string path = folder.File("book.xlsx");
    if (!written.Save(path)) return;
    office::ExcelBook book;
    if (book.Open(path) != 1 || book.SelectSheetByIndex(1) != 1) return;
    const int deviceInputs = static_cast<int>(device.m_inputs.size());
    for (const auto& [column, input] : MapDeviceHeader(book, device))
        if (column < 2 || column > deviceInputs + 2 || input == nullptr) std::abort();
    std::map<std::string, DeviceImportRow> deviceRows;
    ReadDeviceSheet(book, device, deviceRows);
    if (static_cast<int>(deviceRows.size()) > rows) std::abort();
    for (const auto& [column, key] : MapMonitorHeader(book, monitor))
        if (column < 4 || column > deviceInputs + 3 || key.empty()) std::abort();
    const auto monitorRows = ReadMonitorSheet(book, monitor);
    if (static_cast<int>(monitorRows.size()) > rows) std::abort();
    CCommObj object("127.0.0.1", 8121, "{g}");
    object.m_strId = "1.SG.1.SD.1";
    object.m_nType = 2;
    // A loaded object: its properties are all here, nothing is fetched from a server.
    object.SetProp("", "zqname", false, PropertyValue("device"));
    for (const auto& [id, row] : deviceRows) (void)ApplyDeviceRow(object, row);
    object.m_nType = 1;
    for (const auto& row : monitorRows) {
        if (row.id.empty()) std::abort();  // the first empty id ends the sheet
        (void)ApplyMonitorRow(object, row, monitor);
    }
}

void ColumnName(Bytes& in) {
    const int column = in.Int(1, 16384);
    const std::string name = ExcelColumnName(column, 1);
    long value = 0;
    std::size_t letters = 0;
    for (; letters < name.size() && name[letters] >= 'A' && name[letters] <= 'Z'; ++letters)
        value = value * 26 + (name[letters] - 'A' + 1);
    if (letters == 0 || name.substr(letters) != "1" || value != column) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Bytes rest(data + 1, size - 1);
    const std::string text(reinterpret_cast<const char*>(data + 1),
                           std::min<size_t>(size - 1, 256));
    const int target = data[0] < 0xE0   ? data[0] % 7
                       : data[0] < 0xF0 ? 7 + (data[0] - 0xE0) % 3
                                        : 10 + (data[0] - 0xF0) % 3;
    switch (target) {
        case 0: {
            Bytes more(data + 1, size - 1);
            Gauge(text.substr(0, text.find('\0')), more);
            break;
        }
        case 1:
            Geometry(rest);
            DrawnGeometry(rest);
            break;
        case 2:
            ChoiceReply(data + 1, size - 1);
            break;
        case 3:
            ServerList(text.substr(0, text.find('\0')));
            break;
        case 4:
            StoredTime(text.substr(0, text.find('\0')));
            break;
        case 5:
            TemplateAttributes(data + 1, size - 1);
            break;
        case 6:
            LiveRow(rest);
            break;
        case 7:
            NewEventRows(rest);
            break;
        case 8:
            TaskServerErrors(data + 1, size - 1);
            break;
        case 9:
            ComposedTimes(rest);
            break;
        case 10:
            StateDescription(rest, text);
            break;
        case 11:
            ImportMapping(rest);
            break;
        default:
            ColumnName(rest);
            break;
    }
    return 0;
}
