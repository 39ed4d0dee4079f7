/*
 * Gives the ticked monitors one new interval in minutes, chosen with a scroll bar. When the dialog
 * opens, it gathers the monitor kinds found below the source's root, and these feed both the kind
 * combo and the tree filter. Choosing a kind rebuilds the tree, while scrolling changes only
 * m_nMinutes and its label. Saving packs the interval and the ticked ids into one record and sends
 * it; the console's own objects are changed only after the server has accepted it.
 */
#include "console/configuration/modify_frequency.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/configuration/batch_tree.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {
constexpr int kThumbPage = 30;
constexpr int kFrequencyTreeInsetSide = 25, kFrequencyTreeInsetTop = 70,
              kFrequencyTreeInsetBottom = 40;
}  // namespace

BEGIN_MESSAGE_MAP(CModifyFrequency, CDSDialog)
ON_CBN_SELCHANGE(CModifyFrequency::kKindCombo, OnKindChanged)
ON_WM_HSCROLL()
ON_BN_CLICKED(CModifyFrequency::kSave, OnSave)
ON_BN_CLICKED(CModifyFrequency::kClose, OnClose)
END_MESSAGE_MAP()

CModifyFrequency::CModifyFrequency() : CModifyFrequency(BatchDialogSource::DocumentSource()) {}

CModifyFrequency::CModifyFrequency(BatchDialogSource source)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(source)) {}

void CModifyFrequency::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kKindCombo, m_cbKind);
    DDX_Control(pDX, kSlider, m_slider);
}

BOOL CModifyFrequency::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_strLastComboText = GetDataHost().LoadText(kTextAllKinds);
    // The kinds must be gathered before the labels are loaded and the tree is built:
    // LoadKindLabels fills in what is found here, and an unfiltered tree shows only monitors whose
    // plugin is in m_kinds.
    if (TreeData* root = m_source.root ? m_source.root() : nullptr) CollectMonitorKinds(root);
    LoadKindLabels();
    std::vector<std::string> labels;
    for (const MonitorInfo& kind : m_kinds) labels.push_back(kind.label);
    std::sort(labels.begin(), labels.end());
    m_cbKind.AddString(m_strLastComboText.c_str());
    for (const std::string& label : labels) m_cbKind.AddString(label.c_str());
    m_cbKind.SetCurSel(0);

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The bar keeps its thumb inside [min, max - page]: the page lies beyond 600, so the thumb
    // has a size and 600 can be reached.
    info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
    info.nMin = kMinMinutes;
    // With a limit of 600 and a page of 30 the range ends at 630, and 630 - 30 gives back 600.
    info.nMax = kMaxMinutes + kThumbPage;
    info.nPage = kThumbPage;
    info.nPos = kStartMinutes;
    m_slider.SetScrollInfo(info, TRUE);
    m_nMinutes = kStartMinutes;
    ShowMinutes(m_nMinutes);

    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kFrequencyTreeInsetSide, client.top + kFrequencyTreeInsetTop,
                     client.right - kFrequencyTreeInsetSide,
                     client.bottom - kFrequencyTreeInsetBottom);
    if (m_tree.Create(kBatchTreeStyle, rect, this, kBatchTreeId)) RebuildTree();
    return TRUE;
}

// Walks down through the nodes that are not monitors and adds each plugin to m_kinds once. It does
// not look below a monitor. Labels stay empty here.
void CModifyFrequency::CollectMonitorKinds(TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType != TreeData::kKindMonitor) {
            CollectMonitorKinds(child);
            continue;
        }
        CCommObj* object = m_source.Find(child->GetId().GetString());
        std::string plugin;
        if (object == nullptr || object->m_nType != TreeData::kKindMonitor ||
            !object->GetPluginName(plugin) || plugin.empty())
            continue;
        if (std::none_of(m_kinds.begin(), m_kinds.end(),
                         [&](const MonitorInfo& k) { return k.plugin == plugin; }))
            m_kinds.push_back({plugin, std::string()});
    }
}

void CModifyFrequency::LoadKindLabels() {
    for (MonitorInfo& kind : m_kinds) kind.label = m_source.TypeText(kind.plugin, "", "zqlabel");
}

// Fills the tree afresh from m_strKindFilter and m_kinds, so both must be up to date before the
// call. An empty filter means all gathered kinds, not all monitors.
void CModifyFrequency::RebuildTree() {
    CDSTreeCtrl::Node* top = ResetBatchTree(m_tree, m_source);
    if (top == nullptr) return;
    const std::string filter = m_strKindFilter;
    FillBatchTree(
        m_tree, top, BatchNodeOf(top), m_source,
        [&](TreeData* node) {
            const std::string plugin = m_source.PluginOf(node->GetId().GetString());
            // A monitor whose plugin can't be named is left out whatever the filter is.
            if (plugin.empty()) return BatchMonitorRule::kLeaveOut;
            const bool shown =
                filter.empty()
                    ? std::any_of(m_kinds.begin(), m_kinds.end(),
                                  [&](const MonitorInfo& k) { return k.plugin == plugin; })
                    : plugin == filter;
            return shown ? BatchMonitorRule::kInsert : BatchMonitorRule::kLeaveOut;
        },
        true);
    m_tree.Expand(top, 2);
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

void CModifyFrequency::OnKindChanged() {
    const int n = m_cbKind.GetCurSel();
    CString text;
    if (n >= 0) m_cbKind.GetLBText(n, text);
    const std::string chosen = text.GetString();
    // Choosing the same entry again must not rebuild the tree, as that would replace the nodes
    // that hold the operator's ticks.
    if (chosen == m_strLastComboText) return;
    if (chosen == GetDataHost().LoadText(kTextAllKinds)) {
        m_strKindFilter.clear();
    } else {
        auto kind = std::find_if(m_kinds.begin(), m_kinds.end(),
                                 [&](const MonitorInfo& k) { return k.label == chosen; });
        if (kind == m_kinds.end()) return;
        // The combo shows labels, but the tree rule compares plugins, so the label is turned back
        // into its plugin here.
        m_strKindFilter = kind->plugin;
    }
    RebuildTree();
    m_strLastComboText = chosen;
}

// Works out the next position without touching the controls. Scroll codes not listed, such as the
// one that ends a scroll, keep the position.
int CModifyFrequency::NextSliderPosition(UINT code, int position, int thumb) {
    switch (code) {
        case SB_LINELEFT:
            return position - 1 >= kMinMinutes ? position - 1 : position;
        case SB_LINERIGHT:
            return position + 1 <= kMaxMinutes ? position + 1 : position;
        case SB_PAGELEFT:
            // Unlike a line step, a page step may not land on a limit: one that would reach or
            // pass it leaves the position unchanged. The limits themselves are reached by line
            // steps or by dragging.
            return position - kPageStep > kMinMinutes ? position - kPageStep : position;
        case SB_PAGERIGHT:
            return position + kPageStep < kMaxMinutes ? position + kPageStep : position;
        case SB_THUMBTRACK:
            return std::clamp(thumb, kMinMinutes, kMaxMinutes);
        default:
            return position;
    }
}

void CModifyFrequency::OnHScroll(UINT code, UINT position, CScrollBar*) {
    // The current value comes from m_nMinutes, because Windows passes a meaningful position only
    // with the thumb codes.
    m_nMinutes = NextSliderPosition(code, m_nMinutes, static_cast<int>(position));
    m_slider.SetScrollPos(m_nMinutes, TRUE);
    ShowMinutes(m_nMinutes);
}

void CModifyFrequency::ShowMinutes(int minutes) {
    const std::string format = GetDataHost().LoadText(kTextMinutes);
    // The text takes the minutes in place of its one "%d"; it is never used as a format.
    std::string shown = format;
    const std::size_t at = shown.find("%d");
    if (at != std::string::npos) shown.replace(at, 2, std::to_string(minutes));
    if (CWnd* label = GetDlgItem(kMinutesLabel)) {
        label->SetWindowText(shown.c_str());
        label->Invalidate();
    }
}

// Writes the interval twice, as minutes with their unit and as seconds: 10 minutes gives "10",
// "minute" and "600". OnSave sets the same three properties locally, so the two places must change
// together.
BatchParamRecord CModifyFrequency::MakeRecord(int minutes, const std::list<std::string>& ids) {
    BatchParamRecord record;
    record.AddEntry("page1", "_distancetime", std::to_string(minutes));
    record.AddEntry("page1", "_distancetime_unit", "minute");
    record.AddEntry("main", "_frequency_sec", std::to_string(minutes * 60));
    for (const std::string& id : ids) record.AddId(id);
    return record;
}

void CModifyFrequency::OnSave() {
    m_ids.clear();
    // The walk starts at the root's first child, so the root's own tick never adds an id.
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) CollectTickedLeafIds(top->pChild, m_ids);
    if (m_ids.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNothingTicked), std::string(), 0);
        return;
    }
    const int minutes = m_nMinutes;
    const std::vector<std::uint8_t> payload =
        MakeRecord(minutes, m_ids).Build(BatchParamRecord::kFrequencySpare);
    bool connected = false;
    const int result = m_source.send ? m_source.send("BatchModifyFrequnce", payload, connected) : 0;
    // Local objects change only on result 1 over a live connection; otherwise the console would
    // show an interval that the server does not have.
    if (connected && result == 1) {
        const std::string seconds = std::to_string(minutes * 60);
        for (const std::string& id : m_ids) {
            CCommObj* object = m_source.Find(id);
            // An id may have no object in the console any more; it is passed over and the others
            // are still updated.
            if (object == nullptr) continue;
            object->SetProp("main", "_frequency_sec", false, PropertyValue(seconds));
            object->SetProp("page1", "_distancetime", false,
                            PropertyValue(std::to_string(minutes)));
            object->SetProp("page1", "_distancetime_unit", false, PropertyValue("minute"));
        }
        PushTrackNotices(m_ids, "MONITOR:UPDATE", m_source.Server(), m_source.push);
    }
    // Without a connection the result carries no meaning, so it is reported as outcome 0, as is a
    // source that has no send function.
    const int outcome = connected ? result : 0;
    ShowNoticeBox(GetDataHost().LoadText(BatchOutcomeTextId(outcome)), std::string(),
                  BatchOutcomeBoxType(outcome));
}

void CModifyFrequency::OnClose() { CDSDialog::OnCancel(); }
