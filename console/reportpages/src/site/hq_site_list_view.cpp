/*
 * Shows the records of the monitor selected in the tree as a paged list and sorts, filters,
 * copies, deletes and exports them. Reload borrows the rows and value definitions of the shared
 * monitor record, BuildColumns lays out one column per definition, and ShowPage fills in the rows
 * of one page. Sorting and paging work on the borrowed rows, not on the list control, which holds
 * a single page. Columns must be built before rows, since cells are placed by column position.
 * Dialogs, deletion, clipboard and Excel export go through the hooks that ConsoleSiteListHooks
 * sets up.
 */
#include "console/reportpages/site/hq_site_list_view.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "console/common/progress_sender.h"
#include "console/controls/clipboard_text.h"
#include "console/controls/hq_time_choose_dlg.h"
#include "console/controls/monitor_display_path.h"
#include "console/controls/returns_excel_export.h"
#include "console/controls/returns_text_export.h"
#include "console/controls/safe_file_name.h"
#include "console/controls/state_description_rewriter.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/monitor_record.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/site_list_rules.h"
#include "console/reportpages/site/site_picture_folder.h"
#include "console/reportpages/site/site_record_delete.h"
#include "console/reportpages/site/site_server_clock.h"
#include "console/reportpages/site/site_shared_record.h"
#include "foundation/containers/ptr_array.h"
#include "platform/file_dialog.h"
#include "skin/controls/ds_header_ctrl.h"
#include "skin/controls/ds_menu_item.h"

// Commands and control notifications have no entry here because OnCommand and OnNotify override
// the virtual handlers of CWnd.
BEGIN_MESSAGE_MAP(CHqSiteListView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqSiteListView::kShowMonitorMessage, OnShowMonitor)
ON_MESSAGE(CPageBarView::kMsgPageChanged, OnPageChanged)
ON_MESSAGE(CHqSiteListView::kExportWithPicturesMessage, OnExportWithPictures)
ON_MESSAGE(CHqSiteListView::kTabShownMessage, OnTabShown)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSiteListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kListToolBarCode = 16;
// A bit in a tool item's nState. Reload sets it on the item whose position equals the time kind
// and clears it on the rest of the first four.
constexpr int kListSelectedItem = 0x1000;
constexpr int kListMenuPosition = 10;
constexpr int kTimeText = 32964, kStatusText = 34919, kDescriptionText = 34433;
constexpr int kTimePattern = 185;
constexpr int kProgressText = 34313;
// A printf pattern filled with three long values, in this order: all rows, rows on the page,
// pages.
constexpr int kPageStatusText = 34091;
constexpr int kSortingText = 240;
constexpr int kDeleteQuestion = 34832, kDeleteCaption = 188;
// A printf pattern filled with one int, the number of records that could not be deleted.
constexpr int kNotDeletedText = 61791;
constexpr int kTextFilter = 34799;
constexpr int kTextExported = 33265;
constexpr int kNoRowsText = 33557;

// The record id a row keeps: "zqrid" as the readers give it (a time value of 8 bytes, or a
// 64-bit integer); false without one.
bool RecordId(const RecordRow& row, std::int64_t* id) {
    auto found = row.find("zqrid");
    if (found == row.end()) return false;
    vorn::TimeFace time;
    if (found->second.GetTimeFace(time)) {
        *id = time.GetTime();
        return true;
    }
    // After the time value, a 64-bit integer is the one other form taken as an id; a row with
    // anything else counts as having none.
    if (found->second.GetType() == vorn::VariableData::kInt64) {
        *id = found->second.GetInt64();
        return true;
    }
    return false;
}

// Definitions of type "2" or "3" hold numbers that ShowPage scales by m_dScale; values of other
// types are shown as they come.
bool IsScaledList(const CReturn& definition) {
    const char* type = definition.m_strVar.GetString();
    return strcasecmp(type, "2") == 0 || strcasecmp(type, "3") == 0;
}

// The pattern comes from the text table, so its placeholders must fit three long values. The
// result is cut at 511 characters.
std::string ListFormatted(int textId, long a, long b, long c) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, NodeText(textId).c_str(), a, b, c);
    return buffer;
}

// Nine digits, at most 999999999, fit an int, while ten may not and would make std::stoi throw;
// longer numbers therefore give an empty label. The text must begin with a number, since std::stoi
// throws otherwise.
std::string ScheduleLabelOf(const std::string& number) {
    if (number.size() > 9) return std::string();
    return CStateDescriptionRewriter::ReadScheduleLabel(std::stoi(number));
}

}  // namespace

// The lambdas capture nothing, so the hooks do not depend on the life of one view. Those that need
// the list's window look it up by its code when they are called.
SiteListHooks ConsoleSiteListHooks() {
    SiteListHooks hooks;
    hooks.record = SharedSiteRecord;
    hooks.askYesNo = [](const std::string& text, const std::string& caption) {
        // Just the answer 6 counts as yes; with any other result DeleteSelected leaves the records
        // alone.
        return ShowNoticeBox(text, caption, 4) == 6;
    };
    hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    hooks.status = [](const std::string& text) {
        // Without an application object, or with a main frame of another class, the text is
        // dropped silently.
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return;
        if (auto* frame = dynamic_cast<CHqMainFrame*>(app->GetMainFrame()))
            frame->SetStatusText(text.c_str());
    };
    hooks.chooseTextPath = [](const std::string& name, std::string* path) {
        // A new file may be named: the overwrite prompt only, never "the file must exist".
        CFileDialog dialog(FALSE, "TXT", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           NodeText(kTextFilter).c_str(), nullptr);
        if (dialog.DoModal() != IDOK) return false;
        *path = dialog.GetPathName().GetString();
        return !path->empty();
    };
    // The dialog works with CTime, so both ends are converted on the way in and out. They are
    // written back after OK only, which leaves the caller's span unchanged on cancel.
    hooks.chooseSpan = [](vorn::TimeFace& begin, vorn::TimeFace& end) {
        HqTimeChooseDlg dialog(nullptr);
        dialog.m_tmBegin = CTime(begin.GetTime());
        dialog.m_tmEnd = CTime(end.GetTime());
        if (dialog.DoModal() != IDOK) return false;
        begin = vorn::TimeFace(dialog.m_tmBegin.GetTime());
        end = vorn::TimeFace(dialog.m_tmEnd.GetTime());
        return true;
    };
    hooks.deleteRecords = DeleteSiteRecords;
    hooks.exportExcel = [](const std::vector<std::string>& pictures, const std::string& title,
                           CDSListCtrl& list, const std::list<CReturn*>& returns,
                           const RecordRows& rows) {
        // The exporter takes a vector, so the rows are copied. They are all rows of the record,
        // not just those of the shown page or filter.
        const std::vector<ReturnRecord> records(rows.begin(), rows.end());
        ExportReturnsToExcel(pictures, records, title, list, returns, true);
    };
    hooks.scheduleLabel = ScheduleLabelOf;
    hooks.monitorName = [](const std::string& id) {
        return GetMonitorDisplayPath(id, GetDataHost().GetServerAddress());
    };
    hooks.clipboard = [](const std::string& text) {
        PutTextOnClipboard(GetViewWindow(CHqSiteListView::kWindowCode), text);
    };
    // The list view is the menu's owner window, so the command of the picked item arrives in
    // OnCommand, which must know each command number used in the items.
    hooks.popupMenu = [](POINT at, const std::vector<SiteListHooks::MenuItem>& items) {
        CCustomMenu menu;
        if (!menu.Create()) return;
        for (const SiteListHooks::MenuItem& item : items)
            menu.AppendMenu(NodeText(item.text).c_str(), CCustomMenu::kAppendItem,
                            static_cast<int>(item.command), item.icon);
        menu.TrackPopupMenu(0, at.x, at.y,
                            CWnd::FromHandle(GetViewWindow(CHqSiteListView::kWindowCode)));
    };
    return hooks;
}

// The span begins at today's local midnight until ChooseSpan replaces it with the range of the
// shared record.
CHqSiteListView::CHqSiteListView() : m_hooks(ConsoleSiteListHooks()) {
    const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
    m_begin = vorn::TimeFace(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

CHqSiteListView::~CHqSiteListView() = default;

// The list's window class must be registered before the list is created. Both controls start with
// an empty rectangle because LayoutControls gives them their size later. Returning -1 makes the
// creation of the whole window fail.
int CHqSiteListView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kSiteListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    // The control holds one page and could sort no more than that. With this flag a header click
    // arrives as DSLN_EXTERNALSORT, and SortByColumn sorts the rows of all pages.
    m_list.m_bExternalSort = 1;
    if (!m_pageBar.Create(CRect(0, 0, 0, 0), this, kPageBarId)) return -1;
    return 0;
}

void CHqSiteListView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized window reports a size of 0 by 0, which would give the list a negative height
    // once the page bar is subtracted.
    if (cx > 0 && cy > 0) LayoutControls();
}

// Builds the page index on demand and keeps it until the key changes: the row container, its row
// count, the record's revision or the filter. Sorting changes neither container nor count, which
// is why SortByColumn raises the revision.
const SitePageIndex& CHqSiteListView::PageIndex() const {
    if (m_pRows == nullptr) {
        m_pageIndex.Clear();
        m_pageIndexKey = PageIndexKey{};
        return m_pageIndex;
    }
    const PageIndexKey key{m_pRows, m_pRows->size(),
                           m_pRecord != nullptr ? m_pRecord->m_nRowsRevision : 0, m_nFilter};
    // Clear empties the index but not the key, so an equal key alone does not prove that there is
    // an index; Built has to be asked too.
    if (!(key == m_pageIndexKey) || !m_pageIndex.Built()) {
        m_pageIndex.Build(*m_pRows, m_nFilter);
        m_pageIndexKey = key;
    }
    return m_pageIndex;
}

int CHqSiteListView::PageCount() const { return PageIndex().PageCount(); }

void CHqSiteListView::LayoutControls() {
    // A hidden window is not laid out here; ShowPage lays it out again each time it has filled a
    // page.
    if (m_hWnd == nullptr || !IsWindowVisible() || m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // The bar takes its height from the list, and just when there is more than one page; otherwise
    // the list gets the whole client area.
    if (PageCount() > 1) {
        m_list.MoveWindow(0, 0, client.Width(), client.Height() - kPageBarHeight);
        m_pageBar.MoveWindow(0, client.Height() - kPageBarHeight, client.Width(), kPageBarHeight);
        m_pageBar.ShowWindow(SW_SHOW);
        m_pageBar.LayoutButtons(true);
    } else {
        m_list.MoveWindow(0, 0, client.Width(), client.Height());
        m_pageBar.ShowWindow(SW_HIDE);
    }
}

LRESULT CHqSiteListView::OnShowMonitor(WPARAM, LPARAM) {
    // While hidden, the view ignores a change of monitor, which saves loading records nobody sees.
    // OnTabShown catches up when the tab comes to the front.
    if (IsWindowVisible()) Reload(false);
    return 0;
}

LRESULT CHqSiteListView::OnPageChanged(WPARAM wParam, LPARAM) {
    const int page = static_cast<int>(wParam);
    if (page <= 0) return 0;
    // ShowPage sets m_nPage only when it accepts the page, so the test below leaves the bar alone
    // after a page number that is too high.
    ShowPage(page);
    // A page asked for from outside the bar is shown by the bar too.
    if (m_nPage == page && m_pageBar.GetCurrentPage() != page) {
        m_pageBar.SetCurrentPage(page);
        m_pageBar.LayoutButtons(true);
        m_pageBar.Invalidate(FALSE);
    }
    return 0;
}

LRESULT CHqSiteListView::OnExportWithPictures(WPARAM, LPARAM) {
    // Returns at once when this monitor is already shown, so the export then uses the rows at
    // hand.
    Reload(false);
    ExportToExcel();
    return 0;
}

LRESULT CHqSiteListView::OnTabShown(WPARAM, LPARAM) {
    // Emptied here and not left to Reload, which can return before it touches the list, for
    // example when the selected node is no monitor. The rows of the former monitor would then stay
    // under the new selection.
    if (m_pShown != nullptr && m_pShown != CurrentNode()) {
        m_list.DeleteAllItems();
        while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(m_list.GetColumnCount() - 1);
    }
    // m_bForce gets past the check for an unchanged node, and m_bSync makes Reload adopt the time
    // kind of the shared record and keep rows already loaded. The argument stays false, so no
    // forced refresh is asked for. Both flags hold for this one call.
    m_bForce = true;
    m_bSync = true;
    Reload(false);
    m_bForce = false;
    m_bSync = false;
    return 0;
}

// Two kinds of force meet here: m_bForce allows a reload of the monitor already shown, while the
// parameter is passed on to the record's Refresh. Without m_bForce a call for the same node does
// nothing, so callers may call freely.
void CHqSiteListView::Reload(bool force) {
    TreeData* node = CurrentNode();
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return;
    if (node == m_pShown && !m_bForce) return;
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    if (record == nullptr) return;
    m_pShown = node;
    CWaitCursor wait;
    if (m_bSync) {
        std::intptr_t loaded = 0;
        int kind = 0;
        if (record->GetCurrentKey(loaded, kind) == 0) return;
        m_nTimeKind = kind;
        // The tool items at positions 0 to 3 stand for time kinds 0 to 3. Kind 4, the chosen span,
        // matches none of them, so all four lose their mark.
        for (int i = 0; i < 4; ++i)
            if (DSMenuItem* item = FindCommandBarItem("TOOL_SITE_LIST", i)) {
                if (i == kind)
                    item->nState |= kListSelectedItem;
                else
                    item->nState &= ~kListSelectedItem;
            }
        if (HWND bar = GetViewWindow(kListToolBarCode)) ::InvalidateRect(bar, nullptr, TRUE);
    }
    m_list.DeleteAllItems();
    // When the tab is shown and the shared record already has definitions, its contents are taken
    // as they are, which avoids a second load of the same data.
    const bool keep =
        m_bSync && record->m_pDefinitions != nullptr && !record->m_pDefinitions->empty();
    if (!keep) record->Refresh(m_nTimeKind, 0, 0, force ? 1 : 0, 1, nullptr);
    // Definitions and rows stay the property of the record. These pointers are borrowed, so the
    // record must outlive their use here.
    m_pDefinitions = record->m_pDefinitions;
    m_pRecord = record;
    m_pRows = &record->m_rows;
    // Dropped explicitly because newly loaded rows could lie in the same container with the same
    // count, and the key might then look unchanged.
    m_pageIndex.Clear();
    // Must come before ShowPage, which writes into columns by position and creates none itself.
    BuildColumns();
    m_pageBar.SetPageCount(PageCount());
    m_pageBar.SetCurrentPage(1);
    m_pageBar.LayoutButtons(true);
    m_pageBar.Invalidate(FALSE);
    ShowPage(1);
}

// Fixes the column order that ShowPage and SortByColumn count on: time, status, one column per
// definition, description last. With three definitions these are columns 0, 1, 2 to 4 and 5. If
// the monitor or its parent device has no object, the list stays without columns.
void CHqSiteListView::BuildColumns() {
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(m_list.GetColumnCount() - 1);
    m_bImportant = false;
    TreeData* node = CurrentNode();
    CCommObj* monitor = FindNodeObject(node);
    if (monitor == nullptr) return;
    m_bImportant = monitor->IsImportant();
    CCommObj* device = FindNodeObject(node->m_pParent);
    if (device == nullptr) return;
    // Remembered for DeleteSelected, which names this server when it deletes records.
    m_strLogServer = SiteLogServer(*device);
    int column = 0;
    auto add = [&](const std::string& caption, int width) {
        m_list.InsertColumn(column, caption.c_str(), LVCFMT_CENTER, width);
        m_list.EnableColumnSort(column);
        ++column;
    };
    add(NodeText(kTimeText), 150);
    add(NodeText(kStatusText), 50);
    // A definition whose m_bFlag is 0 gets a column too, though ShowPage leaves its cells empty.
    // That keeps column minus 2 equal to the position in the definition list.
    if (m_pDefinitions != nullptr)
        for (const CReturn* definition : *m_pDefinitions)
            add(site_list::ValueCaption(definition->m_strLabel.GetString(),
                                        definition->m_strShowUnit.GetString()),
                120);
    add(NodeText(kDescriptionText), 300);
}

void CHqSiteListView::ShowPage(int page) {
    if (m_pRows == nullptr) return;
    const int pages = PageCount();
    // Page 1 is accepted even when there are no pages, so that an empty result still clears the
    // list and updates the status text.
    if (page != 1 && (page < 1 || page > pages)) return;
    CWaitCursor wait;
    m_nPage = page;
    m_list.DeleteAllItems();
    const HWND frame = GetViewWindow(1);
    const auto thread = static_cast<std::int64_t>(::GetCurrentThreadId());
    SendProgressFormatted(frame, NodeText(kProgressText), thread, 1);
    SendProgress(frame, std::to_string(thread), 10);
    site_list::DescriptionRewriter rewriter(NodeText(61288), NodeText(61289), NodeText(61290),
                                            {m_hooks.monitorName, m_hooks.scheduleLabel});
    const std::string pattern = NodeText(kTimePattern);
    const std::vector<const RecordRow*> rows = PageIndex().Page(page);
    int index = 0;
    for (const RecordRow* record : rows) {
        // Moves the progress on by 5 every 26 rows: row 26 reports 15, row 52 reports 20, row 442
        // reports 95. Row 468 would reach 100 and is left out, because 100 is kept for the end.
        if (++index % 26 == 0 && (index / 26) * 5 + 10 < 100)
            SendProgress(frame, std::to_string(thread), (index / 26) * 5 + 10);
        std::string time;
        auto when = record->find("zq_monitortime");
        vorn::TimeFace at;
        if (when != record->end() && when->second.GetTimeFace(at)) time = at.FormatPattern(pattern);
        const int row = m_list.InsertItem(m_list.GetItemCount(), time.c_str());
        if (row < 0) continue;
        // The cell shows formatted text but sorts by the original value, so the order does not
        // depend on the time pattern.
        if (when != record->end()) m_list.SetCellSortValue(row, 0, when->second);
        int status = -1;
        // A record without a status to show passes -1 to both the picture and the description.
        const bool hasStatus = site_list::ShownStatus(*record, &status);
        m_list.SetItemText(row, 1, "");
        m_list.SetCellString(row, 1,
                             site_list::StatusPicture(hasStatus ? status : -1, m_bImportant));
        m_list.MarkCell(row, 1, TRUE);
        m_list.SetCellSortValue(row, 1, vorn::VariableData(status));
        int column = 2;
        if (m_pDefinitions != nullptr)
            for (const CReturn* definition : *m_pDefinitions) {
                // The column is counted before the checks below, so a skipped definition or
                // missing field leaves an empty cell and does not shift later values to the left.
                const int at = column++;
                if (definition->m_bFlag == 0) continue;
                auto field = record->find(definition->m_strName.GetString());
                if (field == record->end()) continue;
                vorn::VariableData value = field->second;
                // Scaling works on a copy, so the shared row keeps its raw number and showing the
                // page again does not scale it twice. Integers become double first to keep
                // fractions. With a scale of 1024, a raw 2048 shows as 2, or as 2097152 when
                // m_bMultiply is set.
                if (IsScaledList(*definition)) {
                    const double raw = value.GetType() == vorn::VariableData::kInt ? value.GetInt()
                                       : value.GetType() == vorn::VariableData::kInt64
                                           ? static_cast<double>(value.GetInt64())
                                           : value.GetDouble();
                    value =
                        vorn::VariableData(definition->m_bMultiply ? raw * definition->m_dScale
                                                                   : raw / definition->m_dScale);
                }
                m_list.SetItemText(row, at, VariableDataToString(value).c_str());
                m_list.SetCellSortValue(row, at, value);
            }
        auto text = record->find("zq_statdes");
        const std::string description = rewriter.Describe(
            hasStatus ? status : -1,
            text != record->end() && text->second.GetString() ? text->second.GetString() : "");
        // The counter now stands just past the definitions, which is the description column;
        // without definitions it is still 2.
        m_list.SetItemText(row, column, description.c_str());
        std::int64_t id = 0;
        // DeleteSelected reads the record id back from here, so the list row needs no link to its
        // position in the record.
        if (RecordId(*record, &id)) m_list.SetItemData(row, static_cast<LPARAM>(id));
    }
    m_list.Relayout();
    m_list.Invalidate(FALSE);
    SendProgress(frame, std::to_string(thread), 100);
    if (m_hooks.status)
        m_hooks.status(ListFormatted(kPageStatusText, static_cast<long>(RowCount()),
                                     static_cast<long>(rows.size()), static_cast<long>(pages)));
    // Comes last because the number of pages decides whether the page bar is shown and how high
    // the list is.
    LayoutControls();
}

// Turns the column into a field name and sorts the shared rows by it, so the new order covers all
// pages and the view starts again at page 1. A column that matches no field is ignored.
void CHqSiteListView::SortByColumn(int column, int direction) {
    if (m_pRows == nullptr) return;
    const int last = m_list.GetColumnCount() - 1;
    std::string field;
    if (column == 0) {
        field = "zq_monitortime";
    } else if (column == 1) {
        field = "zq_stat";
    } else if (column == last) {
        field = "zq_statdes";
    } else if (m_pDefinitions != nullptr && column >= 2 &&
               column - 2 < static_cast<int>(m_pDefinitions->size())) {
        auto definition = std::next(m_pDefinitions->begin(), column - 2);
        field = (*definition)->m_strName.GetString();
    }
    if (field.empty()) return;
    {
        CWaitCursor wait;
        if (m_hooks.status) m_hooks.status(NodeText(kSortingText));
        // When the rows were not sorted, the header mark, the revision and the shown page stay as
        // they are.
        if (!site_list::SortRows(*m_pRows, field, direction)) return;
        // The same rows in another order: the pages begin elsewhere.
        if (m_pRecord != nullptr) ++m_pRecord->m_nRowsRevision;
        m_pageIndex.Clear();
        if (CDSHeaderCtrl* header = m_list.GetHeaderCtrl())
            header->SetSortMark(column, direction == 1 ? 1 : 2);
    }
    m_pageBar.SetCurrentPage(1);
    m_pageBar.LayoutButtons(true);
    m_pageBar.Invalidate(FALSE);
    ShowPage(1);
}

std::vector<int> CHqSiteListView::SelectedRows() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    return rows;
}

// Each cell is followed by a tab and each row by a line break, a form that spreadsheets paste into
// separate cells. With no row selected the clipboard keeps its content.
void CHqSiteListView::CopySelected() {
    std::string text;
    const int columns = m_list.GetColumnCount();
    for (int row : SelectedRows()) {
        for (int c = 0; c < columns; ++c) {
            text += m_list.GetItemText(row, c).GetString();
            text += '\t';
        }
        text += "\r\n";
    }
    if (!text.empty() && m_hooks.clipboard) m_hooks.clipboard(text);
}

void CHqSiteListView::DeleteSelected() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || m_pShown == nullptr) return;
    if (!m_hooks.askYesNo || !m_hooks.askYesNo(NodeText(kDeleteQuestion), NodeText(kDeleteCaption)))
        return;
    std::vector<std::int64_t> ids;
    for (int row : rows) ids.push_back(static_cast<std::int64_t>(m_list.GetItemData(row)));
    // Expects one answer per id in the same order. Without a hook every record counts as not
    // deleted.
    const std::vector<bool> done =
        m_hooks.deleteRecords
            ? m_hooks.deleteRecords(m_strLogServer, m_pShown->GetId().GetString(), ids)
            : std::vector<bool>(ids.size(), false);
    std::list<std::int64_t> gone;
    int failed = 0;
    // Goes from the last row to the first, because deleting a row moves up those below it and
    // would make their remembered indexes wrong. This relies on SelectedRows giving ascending
    // indexes.
    for (std::size_t i = rows.size(); i-- > 0;) {
        // A result list shorter than the ids counts the remaining rows as failed.
        if (i < done.size() && done[i]) {
            m_list.DeleteItem(rows[i]);
            gone.push_back(ids[i]);
        } else {
            ++failed;
        }
    }
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    // Deleted records leave the shared rows as well; otherwise they would come back with the next
    // ShowPage.
    if (!gone.empty() && record != nullptr) RemoveRecordRows(*record, gone);
    m_pageIndex.Clear();
    m_list.Invalidate(FALSE);
    if (failed > 0 && m_hooks.notice) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, NodeText(kNotDeletedText).c_str(), failed);
        m_hooks.notice(buffer);
    }
}

void CHqSiteListView::ExportToText() {
    // m_pRows needs no test of its own, since Reload sets it together with m_pDefinitions.
    if (m_pShown == nullptr || m_pShown->m_pParent == nullptr || m_pDefinitions == nullptr) return;
    const std::string name =
        MakeSafeFileName(std::string(m_pShown->m_pParent->GetName().GetString()) +
                         m_pShown->GetName().GetString()) +
        ".txt";
    std::string path;
    if (!m_hooks.chooseTextPath || !m_hooks.chooseTextPath(name, &path)) return;
    const std::vector<ReturnRecord> records(m_pRows->begin(), m_pRows->end());
    if (ExportReturnsToText(records, m_pShown->GetName().GetString(), path, true,
                            *m_pDefinitions) &&
        m_hooks.notice)
        m_hooks.notice(NodeText(kTextExported));
}

void CHqSiteListView::ExportToExcel() {
    // The check looks at the shown page, whereas the export below passes on all rows of the
    // record.
    if (m_list.GetItemCount() == 0) {
        if (m_hooks.notice) m_hooks.notice(NodeText(kNoRowsText));
        return;
    }
    if (m_pShown == nullptr || m_pDefinitions == nullptr || m_pRows == nullptr) return;
    const std::string folder = site_pictures::FolderOf(m_pShown->GetId().GetString());
    const std::vector<std::string> pictures =
        folder.empty() ? std::vector<std::string>() : site_pictures::ListPictures(folder);
    std::string title = m_pShown->GetName().GetString();
    if (m_pShown->m_pParent != nullptr)
        title = std::string(m_pShown->m_pParent->GetName().GetString()) + " : " + title;
    if (m_hooks.exportExcel)
        m_hooks.exportExcel(pictures, title, m_list, *m_pDefinitions, *m_pRows);
    // Runs after the export, which needs the picture files, and is given the same list that was
    // exported.
    if (!folder.empty()) site_pictures::RemovePictures(folder, pictures);
}

// Sets the time kind to 4, the span chosen by hand, and stores the span. It loads nothing itself:
// OnCommand calls Reload afterwards, and m_bForce decides whether that has an effect.
void CHqSiteListView::ChooseSpan() {
    m_nTimeKind = 4;
    m_bForce = true;
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    if (record != nullptr) {
        m_begin = record->m_rangeBegin;
        m_end = record->m_rangeEnd;
    }
    // The dialog edits copies, so m_begin and m_end take the new values only after it is
    // confirmed.
    vorn::TimeFace begin = m_begin, end = m_end;
    if (!m_hooks.chooseSpan || !m_hooks.chooseSpan(begin, end)) {
        m_bForce = false;
        return;
    }
    m_begin = begin;
    m_end = end;
    // The record must know the span before the Reload in OnCommand refreshes it.
    if (record != nullptr) record->SetTimeSpan(m_begin, m_end);
}

// Works in two passes around Reload: the first switch sets time kind, filter and force, the second
// acts on the rows now shown. A non-zero lParam means that a control sent the command, which is
// left to the base class.
BOOL CHqSiteListView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    switch (id) {
        case 361:
        case 363:
        case 364:
        case 365:
            // The command numbers skip 362, so 361 gives kind 0 and 363, 364 and 365 give 1, 2 and
            // 3.
            m_nTimeKind = id == 361 ? 0 : static_cast<int>(id) - 362;
            m_bForce = true;
            break;
        case 366:
            ChooseSpan();
            break;
        case 319:
        case 322:
        case 321:
        case 320:
            // The filter numbers run against the command numbers: 319 gives 0, 322 gives 1, 321
            // gives 2 and 320 gives 3.
            m_nFilter = id == 319 ? 0 : id == 322 ? 1 : id == 321 ? 2 : 3;
            m_bForce = true;
            break;
        case 309:
            m_bForce = true;
            break;
        default:
            // Copy, delete and the exports keep the chosen span: only the span commands set it.
            break;
    }
    // For copy, delete and export m_bForce is normally false, so with an unchanged monitor this
    // returns at once and the selection survives for the second switch.
    Reload(m_bForce);
    m_bForce = false;
    switch (id) {
        case 262:
            CopySelected();
            break;
        case 271:
            DeleteSelected();
            break;
        case 276:
            // The chart view is told first, so that pictures it puts in the monitor's folder are
            // there when ExportToExcel lists them.
            SendToViewCode(kChartReportCode, kExportWithPicturesMessage, 0, 0);
            ExportToExcel();
            break;
        case 277:
            ExportToText();
            break;
        default:
            break;
    }
    return TRUE;
}

// The first two entries of the tool bar's list menu act on selected rows and are greyed without a
// selection. The bar is redrawn so that the change shows.
void CHqSiteListView::UpdateSelectionItems() {
    DSMenuItem* menu = FindCommandBarItem("TOOL_SITE_LIST", kListMenuPosition);
    const int enable = m_list.GetSelectedCount() > 0 ? 1 : 0;
    if (menu != nullptr)
        for (int i = 0; i < 2; ++i)
            EnableCommandItem(static_cast<DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, i)),
                              enable);
    if (HWND bar = GetViewWindow(kListToolBarCode)) ::InvalidateRect(bar, nullptr, TRUE);
}

BOOL CHqSiteListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case DSLN_EXTERNALSORT: {
                const auto* sort = reinterpret_cast<const NMDSLISTSORT*>(lParam);
                SortByColumn(sort->nColumn, sort->nDirection);
                // Ends here because the sort is complete; the other notifications still go on to
                // the base class.
                return TRUE;
            }
            case NM_CLICK:
            case DSLN_LBUTTONUP:
                UpdateSelectionItems();
                break;
            case NM_RCLICK: {
                std::vector<SiteListHooks::MenuItem> items;
                // Copy (262) and delete (271) are offered only with a selection. The second number
                // of each item is the command that OnCommand receives.
                if (m_list.GetSelectedCount() > 0) {
                    items.push_back({225, 262, nullptr});
                    items.push_back({33520, 271, nullptr});
                }
                items.push_back({33401, 309, "ICON_REFRESH"});
                items.push_back({34767, 276, "ICON_EXPORT"});
                items.push_back({34712, 277, "ICON_EXPORT"});
                POINT at{};
                ::GetCursorPos(&at);
                if (m_hooks.popupMenu) m_hooks.popupMenu(at, items);
                break;
            }
            default:
                break;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
