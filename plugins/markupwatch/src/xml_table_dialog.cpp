/*
 * Shows the rows of an XML reply and lets the user turn rows into counters of the definition.
 * ShowReply parses the test run's buffer, rebuilds m_rows and refills both lists; SetAsCounter,
 * EditCounter and DeleteCounter then work on m_chosen and call RefillCounters. m_chosen owns the
 * counters while a row holds a bare pointer to its own, so the two must change together.
 */
#include "xml_table_dialog.h"

#include <cstdio>

#include "edit_target_dialog.h"
#include "markupwatch/counter_names.h"
#include "markupwatch/xml_monitor_tpl.h"
#include "markupwatch_ids.h"
#include "platform/debug_output.h"
#include "plugins/common/plugin_notice.h"
#include "querywatch/monitor_tpl.h"
#include "querywatch/sql_test_run.h"

namespace markupwatch {

const char* const kTooManyCountersText = "too many monitor target";

namespace {

std::string XmlTableText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.GetString();
}

// "<action> (Node <node>, ID <id> )".
std::string CounterCaption(UINT action, const std::string& node, const std::string& id) {
    char caption[512];
    // A long node name or id is cut at the buffer's 511 characters; this shortens the caption, not
    // the stored counter.
    std::snprintf(caption, sizeof caption, "%s (%s %s, %s %s )", XmlTableText(action).c_str(),
                  XmlTableText(IDS_MW_NODE).c_str(), node.c_str(), XmlTableText(IDS_MW_ID).c_str(),
                  id.c_str());
    return caption;
}

}  // namespace

CXmlTableDialog::CXmlTableDialog() {
    // Several rows may be selected at once.
    m_resultStyle = 0;
}

// Returns 1 when rows are shown and 0 otherwise. The missing buffer, error and parse failure cases
// return before anything is cleared, so rows and counters of an earlier reply stay.
LRESULT CXmlTableDialog::ShowReply() {
    if (m_pBuffer == nullptr) return 0;
    std::vector<XmlRow> rows;
    std::string message;
    switch (ParseXmlRows(m_pBuffer, querywatch::kResultBufferSize, rows, message)) {
        case XmlReplyKind::kError:
            tarvex::plugins::ShowPluginNotice(message.c_str(), 0);
            return 0;
        case XmlReplyKind::kParseFailed:
            OutputDebugStringA(message.c_str());
            tarvex::plugins::ShowPluginNoticeText(430, 0);
            return 0;
        case XmlReplyKind::kRows:
            break;
    }
    m_strTitle = XmlTableText(431);
    m_chosen.clear();
    m_marked.clear();
    // A new reply starts a new choice of counters, so the outputs stored in the record go as well.
    if (m_pRecord) m_pRecord->m_outputs.clear();
    m_rows.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto record = std::make_unique<RowRecord>();
        // The index equals the position in m_rows; DeleteCounter relies on this to get from a
        // counter back to its row.
        record->index = static_cast<int>(i);
        record->node = std::move(rows[i]);
        m_rows.push_back(std::move(record));
    }
    FillRows();
    RefillCounters();
    SetWindowText(m_strTitle.c_str());
    SetTitleText(m_strTitle.c_str());
    return 1;
}

void CXmlTableDialog::FillRows() {
    FillXmlRowList(m_results,
                   {XmlTableText(432), XmlTableText(IDS_MW_NODE), XmlTableText(IDS_MW_VALUE),
                    XmlTableText(IDS_MW_ID)},
                   m_rows);
}

void CXmlTableDialog::RefillCounters() {
    m_counters.DeleteAllItems();
    // The columns are made on the first call and kept, as DeleteAllItems removes lines only.
    if (m_counters.GetColumnCount() == 0) {
        m_counters.InsertColumn(0, XmlTableText(433).c_str(), LVCFMT_LEFT, 100);
        m_counters.InsertColumn(1, XmlTableText(IDS_MW_NODE).c_str(), LVCFMT_CENTER, 100);
        m_counters.InsertColumn(2, XmlTableText(IDS_MW_ID).c_str(), LVCFMT_CENTER, 60);
    }
    for (std::size_t i = 0; i < m_chosen.size(); ++i) {
        const CReturn& counter = *m_chosen[i];
        const int line = static_cast<int>(i);
        m_counters.InsertItem(line, counter.m_strLabel.GetString());
        m_counters.SetItemText(line, 1, CounterNode(counter));
        m_counters.SetItemText(line, 2, CounterNodeId(counter));
        // The lines point at counters owned by m_chosen, so the list has to be refilled after a
        // counter is added or erased.
        m_counters.SetItemData(line, reinterpret_cast<LPARAM>(m_chosen[i].get()));
    }
    m_counters.Invalidate();
}

// The column is ignored because a counter stands for the whole row.
bool CXmlTableDialog::IsCounterCell(int row, int) const {
    return row >= 0 && row < RowCount() && Row(row).counter != nullptr;
}

void CXmlTableDialog::SetAsCounter(int row, int column) {
    // Column 0 is the running number and can't be picked, nor can a row that already has its
    // counter.
    if (row < 0 || row >= RowCount() || column < 1 || IsCounterCell(row, column)) return;
    std::vector<std::string> taken;
    for (const auto& counter : m_chosen) taken.emplace_back(counter->m_strName.GetString());
    std::string name;
    // The name is settled before the editor opens, so a full list is reported before the user
    // types anything.
    if (!NextCounterName(taken, name)) {
        tarvex::plugins::ShowPluginNotice(kTooManyCountersText, 0);
        return;
    }
    RowRecord& record = *m_rows[static_cast<std::size_t>(row)];
    CEditTargetDialog editor(this);
    editor.m_bNameEdit = false;
    editor.m_strServer = m_strServer;
    editor.m_strCaption = CounterCaption(IDS_MW_ADD_COUNTER, record.node.node, record.node.id);
    // Nothing has been created yet, so cancelling leaves rows and counters as they were.
    if (RunEditor(editor) != IDOK) return;
    auto counter = std::make_unique<CReturn>();
    counter->m_strName = name.c_str();
    counter->m_strLabel = editor.m_strTitle;
    counter->m_strUnit = editor.m_strUnit;
    counter->m_strDataType = editor.m_strDataType;
    counter->m_bFlag = static_cast<unsigned char>(editor.m_bChart ? 1 : 0);
    SetCounterNode(*counter, record.node.node, record.node.id);
    // Row 4 is stored as cell (4, -1): the row counts from 0, and -1 stands in for the column that
    // an XML counter does not have.
    querywatch::SetReturnCell(*counter, record.index, -1);
    // The row takes its pointer before the move below, which leaves the local counter null.
    record.counter = counter.get();
    m_chosen.push_back(std::move(counter));
    RefillCounters();
}

void CXmlTableDialog::EditCounter(int index) {
    if (index < 0 || index >= CounterCount()) return;
    CReturn& counter = *m_chosen[static_cast<std::size_t>(index)];
    CEditTargetDialog editor(this);
    editor.m_bNameEdit = false;
    editor.m_strServer = m_strServer;
    editor.m_strCaption =
        CounterCaption(IDS_MW_EDIT_COUNTER, CounterNode(counter), CounterNodeId(counter));
    editor.m_strTitle = counter.m_strLabel.GetString();
    editor.m_strUnit = counter.m_strUnit.GetString();
    editor.m_strDataType = counter.m_strDataType.GetString();
    editor.m_bChart = counter.m_bFlag;
    // The editor works on copies, so the counter changes only after OK; its name, node and id are
    // not touched.
    if (RunEditor(editor) != IDOK) return;
    counter.m_strLabel = editor.m_strTitle;
    counter.m_strUnit = editor.m_strUnit;
    counter.m_strDataType = editor.m_strDataType;
    counter.m_bFlag = static_cast<unsigned char>(editor.m_bChart ? 1 : 0);
    RefillCounters();
}

void CXmlTableDialog::DeleteCounter(int index) {
    if (index < 0 || index >= CounterCount()) return;
    // Only the answer 1 deletes; anything else, a failed box included, keeps the counter.
    if (tarvex::plugins::ShowPluginNoticeText(438, 1) != 1) return;
    CReturn* counter = m_chosen[static_cast<std::size_t>(index)].get();
    const int row = querywatch::ReturnRow(*counter);
    // The row is released only if it really points at this counter. This must come before the
    // erase, which destroys the counter and would leave the row with a dangling pointer.
    if (row >= 0 && row < RowCount() && m_rows[static_cast<std::size_t>(row)]->counter == counter)
        m_rows[static_cast<std::size_t>(row)]->counter = nullptr;
    m_chosen.erase(m_chosen.begin() + index);
    RefillCounters();
}

}  // namespace markupwatch
