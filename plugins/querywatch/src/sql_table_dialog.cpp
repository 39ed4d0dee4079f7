/*
 * Shows the reply of a test run as a table, lets the operator turn cells into counters, and saves
 * these as the outputs of a definition. ShowReply fills the result list and drops earlier
 * counters; the menus, double click and buttons then add, edit, remove or reorder entries of
 * m_chosen, and RefillCounters redraws the second list from it. m_chosen owns the counters and
 * gives their order, while m_marked finds them by cell. Finish copies them into the wizard's
 * record, saves it and hands over to the next page, so m_pRecord must be set before then.
 */
#include "sql_table_dialog.h"

#include <cstdio>

#include "edit_target_dialog.h"
#include "platform/debug_output.h"
#include "platform/menu.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_messages.h"
#include "plugins/common/plugin_notice.h"
#include "plugins/common/threshold_dlg.h"
#include "querywatch/monitor_tpl.h"
#include "querywatch/sql_reply.h"
#include "querywatch_ids.h"
#include "result_list_fill.h"

BEGIN_MESSAGE_MAP(CSQLTableDialog, CDSDialog)
ON_MESSAGE(tarvex::plugins::kMsgShowReply, OnShowReply)
ON_COMMAND(IDC_QW_NEXT, OnNext)
ON_COMMAND(IDC_QW_BACK, OnBack)
ON_COMMAND(IDC_QW_UP, OnUp)
ON_COMMAND(IDC_QW_DOWN, OnDown)
ON_NOTIFY(NM_RCLICK, IDC_QW_RESULTS, OnResultsRightClick)
ON_NOTIFY(NM_RCLICK, IDC_QW_COUNTERS, OnCountersRightClick)
ON_NOTIFY(NM_DBLCLK, IDC_QW_COUNTERS, OnCountersDoubleClick)
END_MESSAGE_MAP()

namespace {

// Shared by all instances of the dialog. Setting an empty function brings back the real menu or
// the modal editor, since RunMenu and RunEditor test for one before calling it.
CSQLTableDialog::MenuRunner g_tableMenuRunner;
CSQLTableDialog::EditorRunner g_tableEditorRunner;

std::string TableText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

// The rectangle of a template control in client coordinates, the control hidden.
RECT PlaceOf(CWnd& dialog, int id) {
    RECT r{0, 0, 0, 0};
    if (CWnd* place = dialog.GetDlgItem(id)) {
        place->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        place->ShowWindow(SW_HIDE);
    }
    return r;
}

}  // namespace

void CSQLTableDialog::SetMenuRunner(MenuRunner runner) { g_tableMenuRunner = std::move(runner); }
void CSQLTableDialog::SetEditorRunner(EditorRunner runner) {
    g_tableEditorRunner = std::move(runner);
}

CSQLTableDialog::CSQLTableDialog(CWnd* parent) : CDSDialog(IDD_QW_TABLE, parent) {}

CSQLTableDialog::~CSQLTableDialog() = default;

BOOL CSQLTableDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_QW_TABLE, help, m_strServer) == 1)
        m_strHelpFile = help;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
    // m_resultStyle is read only here, so a different selection style has to be set before the
    // window is initialised.
    m_results.Create(style | m_resultStyle, PlaceOf(*this, IDC_QW_RESULTS_PLACE), this,
                     IDC_QW_RESULTS);
    m_counters.Create(style, PlaceOf(*this, IDC_QW_COUNTERS_PLACE), this, IDC_QW_COUNTERS);
    RefillCounters();
    return TRUE;
}

LRESULT CSQLTableDialog::OnShowReply(WPARAM, LPARAM) { return ShowReply(); }

// Returns 1 only when a new table is on screen. A missing buffer, an error reply or a failed parse
// returns 0 before anything is cleared, so the previous table and its counters stay usable.
LRESULT CSQLTableDialog::ShowReply() {
    if (m_pBuffer == nullptr) return 0;
    querywatch::SqlTable table;
    std::string message;
    switch (querywatch::ParseSqlReply(m_pBuffer, table, message)) {
        case querywatch::SqlReplyKind::kError:
            tarvex::plugins::ShowPluginNotice(message.c_str(), 0);
            return 0;
        case querywatch::SqlReplyKind::kParseFailed:
            OutputDebugStringA(message.c_str());
            tarvex::plugins::ShowPluginNoticeText(430, 0);
            return 0;
        case querywatch::SqlReplyKind::kTable:
            break;
    }
    m_strTitle = TableText(431);
    // The counters point at cells of the old table, so they go before the new one is filled in.
    // m_marked holds plain pointers to objects that m_chosen owns, hence both are cleared
    // together, and the record's outputs with them.
    m_chosen.clear();
    m_marked.clear();
    if (m_pRecord) m_pRecord->m_outputs.clear();
    querywatch::FillResultList(m_results, table, TableText(432));
    RefillCounters();
    SetWindowText(m_strTitle.c_str());
    SetTitleText(m_strTitle.c_str());
    return 1;
}

// Rebuilds the lines from m_chosen, so line i is m_chosen[i] and a list index can be used directly
// as a counter index. Call it after each change to m_chosen or to a counter's label. The headings
// are added on the first call only.
void CSQLTableDialog::RefillCounters() {
    m_counters.DeleteAllItems();
    if (m_counters.GetColumnCount() == 0) {
        m_counters.InsertColumn(0, TableText(433).c_str(), LVCFMT_LEFT, 100);
        m_counters.InsertColumn(1, TableText(434).c_str(), LVCFMT_CENTER, 60);
        m_counters.InsertColumn(2, TableText(435).c_str(), LVCFMT_CENTER, 60);
    }
    for (std::size_t i = 0; i < m_chosen.size(); ++i) {
        const CReturn& cell = *m_chosen[i];
        const int row = static_cast<int>(i);
        m_counters.InsertItem(row, cell.m_strLabel.GetString());
        m_counters.SetItemText(row, 1, std::to_string(querywatch::ReturnRow(cell)).c_str());
        m_counters.SetItemText(row, 2, std::to_string(querywatch::ReturnColumn(cell)).c_str());
        // The line's data is a borrowed pointer. It stays good when the vector grows or is
        // reordered, because the unique_ptr moves and the counter does not, but not once the
        // counter is erased; the refill then replaces the line.
        m_counters.SetItemData(row, reinterpret_cast<LPARAM>(m_chosen[i].get()));
    }
    m_counters.Invalidate();
}

bool CSQLTableDialog::IsCounterCell(int row, int column) const {
    return m_marked.count({row, column}) != 0;
}

UINT CSQLTableDialog::RunMenu(HMENU menu, POINT at) {
    if (g_tableMenuRunner) return g_tableMenuRunner(menu, at);
    // TPM_RETURNCMD makes the call return the chosen command id, or 0 when the menu is dismissed,
    // instead of sending a command message to the dialog.
    return static_cast<UINT>(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON,
                                              at.x, at.y, 0, m_hWnd, nullptr));
}

INT_PTR CSQLTableDialog::RunEditor(CEditTargetDialog& editor) {
    if (g_tableEditorRunner) return g_tableEditorRunner(editor);
    return editor.DoModal();
}

void CSQLTableDialog::OnResultsRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(header);
    // The cell under the click, hit-tested here: the notification names the row only.
    LVHITTESTINFO hit{};
    hit.pt = record->ptAction;
    ::ScreenToClient(m_results.m_hWnd, &hit.pt);
    m_results.HitTest(hit);
    const int row = hit.iItem, column = hit.iSubItem;
    // Clicks outside a line are ignored, and so is column 0, which holds the record numbers and no
    // value of the reply.
    if (row < 0 || column < 1) return;
    HMENU menu = ::CreatePopupMenu();
    const std::string text = TableText(ID_QW_SET_COUNTER);
    ::AppendMenu(menu, MF_STRING | (IsCounterCell(row, column) ? MF_GRAYED : 0), ID_QW_SET_COUNTER,
                 text.c_str());
    // TrackPopupMenu takes screen coordinates, so the menu gets the unconverted point, unlike the
    // hit test above.
    const UINT chosen = RunMenu(menu, record->ptAction);
    ::DestroyMenu(menu);
    // The cell is tested again although its menu item was greyed, because a runner set through
    // SetMenuRunner can return the id regardless.
    if (chosen == ID_QW_SET_COUNTER && !IsCounterCell(row, column)) SetAsCounter(row, column);
}

void CSQLTableDialog::OnCountersRightClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(header);
    const int row = record->iItem;
    // The upper bound matters as well: the row is used as an index into m_chosen.
    if (row < 0 || row >= CounterCount()) return;
    HMENU menu = ::CreatePopupMenu();
    const std::string edit = TableText(ID_QW_EDIT_COUNTER),
                      remove = TableText(ID_QW_DELETE_COUNTER);
    ::AppendMenu(menu, MF_STRING, ID_QW_EDIT_COUNTER, edit.c_str());
    ::AppendMenu(menu, MF_STRING, ID_QW_DELETE_COUNTER, remove.c_str());
    const UINT chosen = RunMenu(menu, record->ptAction);
    ::DestroyMenu(menu);
    if (chosen == ID_QW_EDIT_COUNTER) EditCounter(row);
    if (chosen == ID_QW_DELETE_COUNTER) DeleteCounter(row);
}

void CSQLTableDialog::OnCountersDoubleClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int row = reinterpret_cast<const NMLISTVIEW*>(header)->iItem;
    if (row >= 0 && row < CounterCount()) EditCounter(row);
}

// Takes list positions counted from 0 and refuses a cell that is already a counter, since m_marked
// has room for one counter per cell. Nothing is created or marked unless the editor ends with
// IDOK. A cell at list row 0, column 1 is shown and stored as row 1, column 2.
void CSQLTableDialog::SetAsCounter(int row, int column) {
    if (row < 0 || column < 1 || IsCounterCell(row, column)) return;
    CEditTargetDialog editor(this);
    editor.m_strServer = m_strServer;
    char caption[256];
    // snprintf cuts a long caption to the buffer, so long translated texts cannot overrun it.
    std::snprintf(caption, sizeof caption, "%s %s %d %s %d )", TableText(436).c_str(),
                  TableText(434).c_str(), row + 1, TableText(435).c_str(), column + 1);
    editor.m_strCaption = caption;
    if (RunEditor(editor) != IDOK) return;
    auto cell = std::make_unique<CReturn>();
    cell->m_strLabel = editor.m_strTitle;
    cell->m_strName = editor.m_strName;
    cell->m_strUnit = editor.m_strUnit;
    cell->m_strDataType = editor.m_strDataType;
    cell->m_bFlag = static_cast<unsigned char>(editor.m_bChart ? 1 : 0);
    // Stored as the list's row and column counted from 1 (column 1 is the row numbers).
    querywatch::SetReturnCell(*cell, row + 1, column + 1);
    // The plain pointer has to be taken before the move below, which leaves `cell` empty. The map
    // key keeps the list's own 0-based position, as IsCounterCell expects.
    m_marked[{row, column}] = cell.get();
    m_results.MarkCell(row, column, TRUE);
    m_chosen.push_back(std::move(cell));
    RefillCounters();
}

// The editor works on copies of the texts, so leaving it without IDOK changes nothing. The cell's
// position is not editable here, and m_marked therefore needs no update.
void CSQLTableDialog::EditCounter(int index) {
    if (index < 0 || index >= CounterCount()) return;
    CReturn& cell = *m_chosen[static_cast<std::size_t>(index)];
    CEditTargetDialog editor(this);
    editor.m_strServer = m_strServer;
    char caption[256];
    std::snprintf(caption, sizeof caption, "%s( %s:%d %s:%d )", TableText(437).c_str(),
                  TableText(434).c_str(), querywatch::ReturnRow(cell), TableText(435).c_str(),
                  querywatch::ReturnColumn(cell));
    editor.m_strCaption = caption;
    editor.m_strTitle = cell.m_strLabel.GetString();
    editor.m_strName = cell.m_strName.GetString();
    editor.m_strUnit = cell.m_strUnit.GetString();
    editor.m_strDataType = cell.m_strDataType.GetString();
    editor.m_bChart = cell.m_bFlag;
    if (RunEditor(editor) != IDOK) return;
    cell.m_strLabel = editor.m_strTitle;
    cell.m_strName = editor.m_strName;
    cell.m_strUnit = editor.m_strUnit;
    cell.m_strDataType = editor.m_strDataType;
    cell.m_bFlag = static_cast<unsigned char>(editor.m_bChart ? 1 : 0);
    RefillCounters();
}

void CSQLTableDialog::DeleteCounter(int index) {
    if (index < 0 || index >= CounterCount()) return;
    if (tarvex::plugins::ShowPluginNoticeText(438, 1) != 1) return;
    CReturn* cell = m_chosen[static_cast<std::size_t>(index)].get();
    // Turns the stored position back into the list's: a counter stored as row 3, column 4 is
    // marked at (2, 3). It is read before the erase below, which destroys the counter.
    const std::pair<int, int> place{querywatch::ReturnRow(*cell) - 1,
                                    querywatch::ReturnColumn(*cell) - 1};
    m_marked.erase(place);
    m_results.MarkCell(place.first, place.second, FALSE);
    m_chosen.erase(m_chosen.begin() + index);
    RefillCounters();
}

void CSQLTableDialog::MoveCounter(int index, int step) {
    const int other = index + step;
    if (index < 0 || index >= CounterCount() || other < 0 || other >= CounterCount()) return;
    std::swap(m_chosen[static_cast<std::size_t>(index)], m_chosen[static_cast<std::size_t>(other)]);
    RefillCounters();
    // The refill has deleted and recreated the lines, so the moved one is selected again; repeated
    // presses then keep moving the same counter.
    m_counters.SelectItem(other);
}

void CSQLTableDialog::OnUp() { MoveCounter(m_counters.GetSelectedIndex(), -1); }
void CSQLTableDialog::OnDown() { MoveCounter(m_counters.GetSelectedIndex(), 1); }

// Saves in two steps, the definition first and its return set second, because the second needs the
// handle passed to the first. It returns 0 when there is no counter, no record or a save fails,
// and 1 once both saves succeed, whatever the next page answers.
int CSQLTableDialog::Finish(bool notify) {
    if (m_chosen.empty()) {
        tarvex::plugins::ShowPluginNoticeText(439, 0);
        return 0;
    }
    if (m_pRecord == nullptr) return 0;
    // Cleared first, so that a second attempt after a failed save does not add the same outputs
    // twice. The record gets copies; the counters on this page stay editable.
    m_pRecord->m_outputs.clear();
    for (const auto& cell : m_chosen) m_pRecord->m_outputs.push_back(*cell);
    void* handle = reinterpret_cast<void*>(-1);
    if (m_pRecord->SaveDefinition(m_strServer, handle) != 1) {
        // A name clash also returns 0, but without notice 441.
        if (!m_pRecord->NameClashed()) tarvex::plugins::ShowPluginNoticeText(441, 0);
        return 0;
    }
    if (m_pRecord->SaveReturnSet(handle, m_strServer) != 1) {
        // Without its return set the definition cannot run: it is removed, so that the
        // operator can save again from this page.
        tarvex::plugins::ShowPluginNoticeText(440, 0);
        m_pRecord->DeleteDefinition(m_strServer);
        m_pRecord->DeleteLocalConfigIni(m_strServer);
        return 0;
    }
    if (notify && m_hNotify != nullptr) {
        const std::string text = m_pRecord->m_strDeviceType + "\\MonitorEx\\" + m_pRecord->m_strKey;
        ::SendMessage(m_hNotify, tarvex::plugins::kMsgDefinitionSaved, 0,
                      reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (m_pNextPage != nullptr && m_pNextPage->m_hWnd != nullptr) {
        // The target lives on the stack, which is enough because SendMessage waits for the page to
        // handle it. The pages are switched only on an answer of 1; otherwise this one stays
        // visible.
        tarvex::plugins::ThresholdTarget target{m_pRecord->m_strKey, m_pRecord->m_strDeviceType};
        if (m_pNextPage->SendMessage(tarvex::plugins::kMsgLoadDefinition, 0,
                                     reinterpret_cast<LPARAM>(&target)) == 1) {
            ShowWindow(SW_HIDE);
            m_pNextPage->ShowWindow(SW_SHOW);
        }
    }
    return 1;
}

// Next saves without telling the console window, while OK sends it the saved definition's path.
// Neither closes the dialog itself.
void CSQLTableDialog::OnNext() { Finish(false); }
void CSQLTableDialog::OnOK() { Finish(true); }
// Hides the page without ending the dialog, so its table and counters are kept.
void CSQLTableDialog::OnCancel() { ShowWindow(SW_HIDE); }

void CSQLTableDialog::OnBack() {
    if (m_pPrevPage == nullptr || m_pPrevPage->m_hWnd == nullptr) return;
    ShowWindow(SW_HIDE);
    m_pPrevPage->ShowWindow(SW_SHOW);
}
