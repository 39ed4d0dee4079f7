/*
 * Writes one number to the zq_checkerr property of the ticked monitors. The first tree fill also
 * gathers each plugin's label and its zqconcurrentflag text, from which the two filter combos are
 * then built. A change in either combo refills the tree. OnOK checks the number, drops monitors
 * that may not be changed, sends one record for the rest and, once the server accepts it, updates
 * the console's own objects.
 */
#include "console/configuration/modify_set_retry_dlg.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/configuration/batch_tree.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {
constexpr int kRetryTreeInsetSide = 25, kRetryTreeInsetTop = 100, kRetryTreeInsetBottom = 40;

// Goes through siblings and, by recursion, their children. A ticked group adds nothing by itself:
// only nodes that are monitors and carry their own tick are collected.
void CollectRetryTicks(const CDSTreeCtrl::Node* first, std::list<TreeData*>& out) {
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        TreeData* node = BatchNodeOf(item);
        if ((item->dwState & DSTIS_CHECKED) && node != nullptr &&
            node->m_nType == TreeData::kKindMonitor)
            out.push_back(node);
        CollectRetryTicks(item->pChild, out);
    }
}
}  // namespace

BEGIN_MESSAGE_MAP(CModifySetRetryDlg, CDSDialog)
ON_CBN_SELCHANGE(CModifySetRetryDlg::kKindCombo, OnFilterChanged)
ON_CBN_SELCHANGE(CModifySetRetryDlg::kFlagCombo, OnFilterChanged)
END_MESSAGE_MAP()

CModifySetRetryDlg::CModifySetRetryDlg()
    : CModifySetRetryDlg(BatchDialogSource::DocumentSource()) {}

CModifySetRetryDlg::CModifySetRetryDlg(BatchDialogSource source)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(source)) {}

void CModifySetRetryDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKindCombo, m_cbKind);
    DDX_Control(pDX, kCountEdit, m_edCount);
    DDX_Control(pDX, kFlagCombo, m_cbFlag);
}

BOOL CModifySetRetryDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CWaitCursor wait;
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kRetryTreeInsetSide, client.top + kRetryTreeInsetTop,
                     client.right - kRetryTreeInsetSide, client.bottom - kRetryTreeInsetBottom);
    m_tree.Create(kBatchTreeStyle, rect, this, kBatchTreeId);
    // This fill must come before the combos are loaded, because it is what puts entries into
    // m_labels and m_kindsByFlag. A source without a typesReadable function counts as readable.
    if (!m_source.typesReadable || m_source.typesReadable()) FillAll(true);

    const std::string all = GetDataHost().LoadText(kTextAllKinds);
    m_cbKind.AddString(all.c_str());
    // The kinds by their shown text, so the operator finds them where expected.
    std::vector<std::pair<std::string, std::string>> shown;
    // The shown text joins label and plugin, as in "Label-Plugin", so two plugins with the same
    // label can still be told apart.
    for (const auto& [plugin, label] : m_labels) shown.emplace_back(label + "-" + plugin, plugin);
    std::sort(shown.begin(), shown.end());
    for (const auto& [text, plugin] : shown) {
        const int n = m_cbKind.AddString(text.c_str());
        // The plugin is stored under the index that AddString returned, so OnFilterChanged need
        // not take the shown text apart. The entry for all kinds has no plugin in this map.
        if (n >= 0) m_kindByIndex[n] = plugin;
    }
    m_cbKind.SetCurSel(0);
    m_cbFlag.AddString(all.c_str());
    for (const auto& [flag, kinds] : m_kindsByFlag) m_cbFlag.AddString(flag.c_str());
    m_cbFlag.SetCurSel(0);
    m_edCount.SetWindowText("0");
    CenterWindow();
    return TRUE;
}

// Shows every monitor. With gather set it also records the label and flag of each plugin it meets;
// later calls pass false, since the combos have been built by then.
void CModifySetRetryDlg::FillAll(bool gather) {
    CDSTreeCtrl::Node* top = ResetBatchTree(m_tree, m_source);
    if (top == nullptr) return;
    FillBatchTree(
        m_tree, top, BatchNodeOf(top), m_source,
        [&](TreeData* node) {
            const std::string plugin = m_source.PluginOf(node->GetId().GetString());
            if (gather && !plugin.empty()) {
                m_labels[plugin] = m_source.TypeText(plugin, "", "zqlabel");
                m_kindsByFlag[m_source.TypeText(plugin, "", "zqconcurrentflag")].insert(plugin);
            }
            // Monitors without a known plugin are shown here too, but OnOK drops them before
            // sending.
            return BatchMonitorRule::kInsert;
        },
        false);
    m_tree.Expand(top, 2);
}

void CModifySetRetryDlg::FillFiltered(const std::string& kind, const std::string& flag) {
    CDSTreeCtrl::Node* top = ResetBatchTree(m_tree, m_source);
    if (top == nullptr) return;
    const auto flagged = m_kindsByFlag.find(flag);
    FillBatchTree(
        m_tree, top, BatchNodeOf(top), m_source,
        [&](TreeData* node) {
            const std::string plugin = m_source.PluginOf(node->GetId().GetString());
            if (plugin.empty()) return BatchMonitorRule::kLeaveOut;
            // The two filters add up rather than narrow each other: kind A with flag X shows the
            // monitors of A and also those of any plugin under X. An empty kind matches nothing,
            // because empty plugins were left out above.
            const bool shown = plugin == kind || (!flag.empty() && flagged != m_kindsByFlag.end() &&
                                                  flagged->second.count(plugin) != 0);
            return shown ? BatchMonitorRule::kInsert : BatchMonitorRule::kLeaveOut;
        },
        true);
    m_tree.Expand(top, 2);
}

void CModifySetRetryDlg::OnFilterChanged() {
    CWaitCursor wait;
    const int k = m_cbKind.GetCurSel(), f = m_cbFlag.GetCurSel();
    // Both combos call this handler, so the pair of indexes is compared to avoid a needless refill
    // that would replace the ticked nodes.
    if (k == m_nLastKind && f == m_nLastFlag) return;
    m_nLastKind = k;
    m_nLastFlag = f;
    // Index 0 is the entry for all, and -1 means no selection; both stand for no filter.
    if (k <= 0 && f <= 0) {
        if (!m_source.typesReadable || m_source.typesReadable()) FillAll(false);
    } else {
        const auto kind = m_kindByIndex.find(k);
        CString flag;
        // The flag combo shows the keys of m_kindsByFlag unchanged, so its text can be used
        // directly for the lookup.
        if (f > 0) m_cbFlag.GetLBText(f, flag);
        FillFiltered(k > 0 && kind != m_kindByIndex.end() ? kind->second : std::string(),
                     flag.GetString());
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

// Accepts one to nine plain digits, without sign or spaces. The largest value, 999999999, still
// fits a 32-bit signed integer, whose limit is 2147483647.
bool CModifySetRetryDlg::IsCountText(const std::string& text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

BatchParamRecord CModifySetRetryDlg::MakeRecord(const std::string& count,
                                                const std::list<std::string>& ids) {
    BatchParamRecord record;
    record.AddEntry("page2", "zq_checkerr", count);
    for (const std::string& id : ids) record.AddId(id);
    return record;
}

// The base class's OnOK is not called, so this handler does not itself end the dialog, whatever
// the outcome.
void CModifySetRetryDlg::OnOK() {
    CString text;
    m_edCount.GetWindowText(text);
    const std::string count = text.GetString();
    if (!IsCountText(count)) {
        ShowNoticeBox(GetDataHost().LoadText(kTextBadCount), std::string(), 0);
        return;
    }
    // The list is emptied first, so that ids from an earlier press are not sent again.
    m_ids.clear();
    std::list<TreeData*> ticked;
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) CollectRetryTicks(top->pChild, ticked);
    for (TreeData* node : ticked) {
        const std::string id = node->GetId().GetString();
        const std::string plugin = m_source.PluginOf(id);
        // Kinds whose monitor way is 2 are never changed here, nor kinds the console has no
        // definition of.
        if (plugin.empty() || !m_source.typeKnown || !m_source.typeKnown(plugin) ||
            m_source.TypeText(plugin, "", "zq_monitorway") == "2")
            continue;
        m_ids.push_back(id);
    }
    if (m_ids.empty()) return;
    const std::vector<std::uint8_t> payload =
        MakeRecord(count, m_ids).Build(BatchParamRecord::kRetrySpare);
    bool connected = false;
    const int result = m_source.send ? m_source.send("BatchModifyFrequnce", payload, connected) : 0;
    // The property is set locally only after the server has confirmed the change, with the same
    // text that was sent, so "007" stays "007".
    if (connected && result == 1) {
        for (const std::string& id : m_ids)
            if (CCommObj* object = m_source.Find(id))
                object->SetProp("page2", "zq_checkerr", false, PropertyValue(count));
        PushTrackNotices(m_ids, "ENTITY:UPDATE", m_source.Server(), m_source.push);
    }
    const int outcome = connected ? result : 0;
    ShowNoticeBox(GetDataHost().LoadText(BatchOutcomeTextId(outcome)), std::string(),
                  BatchOutcomeBoxType(outcome));
}
