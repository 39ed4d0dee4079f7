#include "console/reports/topndevice/hq_topn_device_dlg.h"

#include <atomic>
#include <cstdlib>
#include <thread>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_data.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "platform/window.h"

namespace {

constexpr DWORD kChooserListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 1 | 8;

std::string ChooserText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

CHqDataDocoment* ChooserDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

Plugin::CPluginData* ChooserPluginData(const std::string& type) {
    CDataHost& host = GetDataHost();
    return GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), type);
}

std::string ChooserTypeLabel(const Plugin::CPluginData& data) {
    std::string label;
    data.GetPropertyText("zqlabel", label);
    return label;
}

// The monitor types of the chosen objects, read on the collection's worker.
std::vector<std::string> CollectChosenTypes(const std::vector<std::string>& ids) {
    CHqDataDocoment* document = ChooserDocument();
    if (document == nullptr) return {};
    topn_chooser::TypeSource source;
    source.node = [document](const std::string& id) -> TreeData* {
        TreeData* node = nullptr;
        return document->FindTreeData(id, node) == 0 ? node : nullptr;
    };
    source.monitorType = [document](const std::string& id) {
        CCommObj* object = nullptr;
        std::string plugin;
        if (document->FindCommObj(id, object) != 0 || object == nullptr) return plugin;
        object->GetPluginName(plugin);
        return plugin;
    };
    source.recordType = [](const std::string& type) -> std::string {
        Plugin::CPluginData* data = ChooserPluginData(type);
        if (data == nullptr) return {};
        std::string sub;
        if (!data->GetPropertyText("zqsubplug", sub) || sub.empty()) return data->Name();
        Plugin::CPluginData* named = ChooserPluginData(sub);
        return named != nullptr ? named->Name() : std::string();
    };
    return topn_chooser::CollectMonitorTypes(ids, source);
}

}  // namespace

BEGIN_MESSAGE_MAP(HqTopNDeviceDlg, CDSDialog)
ON_MESSAGE(HqTopNDeviceDlg::kRefillMessage, OnRefill)
ON_MESSAGE(HqTopNDeviceDlg::kTicksMessage, OnTicksChanged)
ON_BN_CLICKED(HqTopNDeviceDlg::kOk, OnConfirm)
ON_BN_CLICKED(HqTopNDeviceDlg::kCancel, OnCancelled)
ON_BN_CLICKED(HqTopNDeviceDlg::kTickAll, OnTickAll)
ON_BN_CLICKED(HqTopNDeviceDlg::kInvert, OnInvert)
ON_BN_CLICKED(HqTopNDeviceDlg::kUp, OnUp)
ON_BN_CLICKED(HqTopNDeviceDlg::kDown, OnDown)
ON_BN_CLICKED(HqTopNDeviceDlg::kTickedFirst, OnTickedFirst)
END_MESSAGE_MAP()

HqTopNDeviceDlg::HqTopNDeviceDlg() : CDSDialog(kTemplate, nullptr) {}

HqTopNDeviceDlg::~HqTopNDeviceDlg() = default;

void HqTopNDeviceDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSortCombo, m_cbSort);
    DDX_Control(pDX, kCalcCombo, m_cbCalc);
}

BOOL HqTopNDeviceDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // The tree and the list take the places of their placeholders, and their ids.
    const auto place = [this](int id) {
        CRect rect;
        if (CWnd* placeholder = GetDlgItem(id)) {
            placeholder->GetWindowRect(&rect);
            ScreenToClient(&rect);
            placeholder->ShowWindow(SW_HIDE);
            placeholder->SetDlgCtrlID(0);
        }
        return rect;
    };
    CHqDataDocoment* document = ChooserDocument();
    if (document != nullptr) m_tree.UseDocument(document, GetDataHost().GetServerAddress());
    m_tree.m_presetIds = m_presetIds;
    m_tree.Create(CObjTree::kStyle, place(kTreePlace), this, kTreePlace);
    if (TreeData* root = document != nullptr ? document->GetRootNode() : nullptr) {
        m_tree.InsertChildren(root, root->GetName().GetString(), TreeData::kKindMonitor);
        m_tree.Expand(m_tree.GetRootItem(), 2);
        m_tree.RecalcLayout();
    }

    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(kChooserListStyle, place(kListPlace), this, kListPlace);
    m_list.InsertColumn(0, ChooserText(kCheckColumnText).c_str(), LVCFMT_LEFT, 50);
    m_list.InsertColumn(1, ChooserText(kTypeColumnText).c_str(), LVCFMT_LEFT, 200);
    m_list.InsertColumn(2, ChooserText(kValueColumnText).c_str(), LVCFMT_LEFT, 250);
    m_list.EnableColumnSort(1);
    m_list.EnableColumnSort(2);

    m_cbCalc.AddString(ChooserText(kAverageText).c_str());
    m_cbCalc.AddString(ChooserText(kFirstRecordText).c_str());
    m_cbCalc.SetCurSel(m_nCalc >= 0 && m_nCalc <= 1 ? m_nCalc : -1);

    OnRefill(0, 0);
    OnTickedFirst();
    PlacePresets();
    OnTicksChanged(0, 0);
    SetDlgItemText(kTitleEdit, m_strTitle.c_str());
    SetDlgItemText(kCountEdit, std::to_string(m_nCount).c_str());
    ::SendMessage(::GetDlgItem(m_hWnd, kAscending), BM_SETCHECK, m_nSort == 0 ? 1 : 0, 0);
    ::SendMessage(::GetDlgItem(m_hWnd, kDescending), BM_SETCHECK, m_nSort == 1 ? 1 : 0, 0);
    CenterWindow();
    return TRUE;
}

BOOL HqTopNDeviceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == kTreePlace && header->code == 6) {
        OnTreeChecked();
        if (result != nullptr) *result = 0;
        return TRUE;
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

void HqTopNDeviceDlg::OnTreeChecked() {
    m_chosen.clear();
    m_ticked.clear();
    std::list<TreeData*> checked;
    if (m_tree.m_hWnd != nullptr) m_tree.CollectCheckedObjects(DSTI_ROOTITEM, checked);
    m_chosen.assign(checked.begin(), checked.end());
    ::PostMessage(m_hWnd, kRefillMessage, 0, 0);
}

std::vector<std::string> HqTopNDeviceDlg::ChosenIds() const {
    std::vector<std::string> ids;
    for (const TreeData* node : m_chosen)
        if (node != nullptr) ids.emplace_back(node->GetId().GetString());
    return ids;
}

LRESULT HqTopNDeviceDlg::OnRefill(WPARAM, LPARAM) {
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_list.DeleteAllItems();
    m_rows.clear();
    m_types.clear();
    ++m_nCollections;
    // The worker reads its own copy of the ids: ticks changed meanwhile change nothing it reads.
    const std::vector<std::string> ids = ChosenIds();
    std::vector<std::string> types;
    std::atomic<bool> done{false};
    std::thread worker([&ids, &types, &done] {
        types = CollectChosenTypes(ids);
        done = true;
    });
    MSG msg;
    while (!done) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        std::this_thread::yield();
    }
    worker.join();
    for (const std::string& type : types) {
        Plugin::CPluginData* data = ChooserPluginData(type);
        if (data == nullptr) continue;
        auto record = std::make_unique<MonitorTypeRecord>();
        record->name = type;
        record->label = ChooserTypeLabel(*data);
        record->returns.assign(data->Outputs().begin(), data->Outputs().end());
        m_types.push_back(std::move(record));
    }
    CDataHost& host = GetDataHost();
    for (std::size_t t = 0; t < m_types.size(); ++t)
        for (const CReturn* value : m_types[t]->returns) {
            const int row = m_list.InsertItem(m_list.GetItemCount(), "");
            if (row < 0) continue;
            bool ticked = false;
            for (const auto& [chosen, type] : m_ticked) ticked = ticked || chosen == value;
            m_list.SetCheck(row, 0, ticked ? 1 : 0);
            m_list.SetItemText(row, 1, m_types[t]->label.c_str());
            m_list.SetItemText(row, 2,
                               CPluginLabelCache::TranslateName(host.GetPluginLabelCache(),
                                                                value->m_strLabel.GetString())
                                   .c_str());
            m_list.SetItemData(row, static_cast<LPARAM>(m_rows.size()));
            m_rows.emplace_back(t, value);
        }
    m_list.Invalidate(FALSE);
    ::SetCursor(old);
    return 0;
}

const HqTopNDeviceDlg::MonitorTypeRecord* HqTopNDeviceDlg::RowType(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
    return index < m_rows.size() ? m_types[m_rows[index].first].get() : nullptr;
}

const CReturn* HqTopNDeviceDlg::RowReturn(int row) {
    if (row < 0 || row >= m_list.GetItemCount()) return nullptr;
    const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
    return index < m_rows.size() ? m_rows[index].second : nullptr;
}

LRESULT HqTopNDeviceDlg::OnTicksChanged(WPARAM, LPARAM) {
    m_ticked.clear();
    m_cbSort.ResetContent(FALSE);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetCheck(row, 0) == 1 && RowReturn(row) != nullptr)
            m_ticked.emplace_back(RowReturn(row), RowType(row)->name);
    CDataHost& host = GetDataHost();
    for (std::size_t n = 0; n < m_ticked.size(); ++n) {
        const auto& [value, type] = m_ticked[n];
        Plugin::CPluginData* data = ChooserPluginData(type);
        const std::string text = (data != nullptr ? ChooserTypeLabel(*data) : std::string()) + "-" +
                                 CPluginLabelCache::TranslateName(host.GetPluginLabelCache(),
                                                                  value->m_strLabel.GetString());
        const int item = m_cbSort.AddString(text.c_str());
        if (item < 0) continue;
        m_cbSort.SetItemData(item, static_cast<DWORD_PTR>(n));
        if (value == m_pSortReturn) m_cbSort.SetCurSel(item);
    }
    m_cbSort.Invalidate(FALSE);
    return 0;
}

void HqTopNDeviceDlg::OnTickAll() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetCheck(row, 0, 1);
    m_list.Invalidate(FALSE);
    ::PostMessage(m_hWnd, kTicksMessage, 0, 0);
}

void HqTopNDeviceDlg::OnInvert() {
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        m_list.SetCheck(row, 0, m_list.GetCheck(row, 0) == 0 ? 1 : 0);
    m_list.Invalidate(FALSE);
    ::PostMessage(m_hWnd, kTicksMessage, 0, 0);
}

int HqTopNDeviceDlg::SelectedRow() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    return position != nullptr ? m_list.GetNextSelectedItem(position) : -1;
}

void HqTopNDeviceDlg::ApplySwaps(const topn_chooser::Swaps& swaps) {
    for (const auto& [a, b] : swaps) m_list.SwapItems(a, b);
    if (!swaps.empty()) m_list.Invalidate(FALSE);
}

void HqTopNDeviceDlg::OnUp() {
    const int row = SelectedRow();
    if (row > 0) ApplySwaps({{row, row - 1}});
}

void HqTopNDeviceDlg::OnDown() {
    const int row = SelectedRow();
    if (row >= 0 && row + 1 < m_list.GetItemCount()) ApplySwaps({{row, row + 1}});
}

void HqTopNDeviceDlg::OnTickedFirst() {
    std::vector<bool> ticked;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        ticked.push_back(m_list.GetCheck(row, 0) == 1);
    ApplySwaps(topn_chooser::TickedToTopSwaps(ticked));
}

void HqTopNDeviceDlg::PlacePresets() {
    std::vector<topn_chooser::RowKey> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const MonitorTypeRecord* type = RowType(row);
        const CReturn* value = RowReturn(row);
        rows.push_back(
            {type != nullptr ? type->name : std::string(),
             value != nullptr ? std::string(value->m_strName.GetString()) : std::string(),
             m_list.GetCheck(row, 0) == 1});
    }
    std::vector<const MonitorIndicate*> presets;
    for (const auto& indicator : m_indicators) presets.push_back(indicator.get());
    ApplySwaps(topn_chooser::PresetSwaps(std::move(rows), presets));
}

void HqTopNDeviceDlg::OnConfirm() {
    CString title;
    CString count;
    GetDlgItemText(kTitleEdit, title);
    GetDlgItemText(kCountEdit, count);
    topn_chooser::OkInput input;
    input.title = title.GetString();
    input.chosen = m_chosen.size();
    input.tickedIndicators = m_ticked.size();
    input.sortSelection = m_cbSort.GetCurSel();
    input.calcSelection = m_cbCalc.GetCurSel();
    input.count = count.GetString();
    if (const unsigned refusal = topn_chooser::RefusalOf(input))
        return TellOperator(m_tell, refusal);
    const auto n = static_cast<std::size_t>(m_cbSort.GetItemData(input.sortSelection));
    if (n >= m_ticked.size()) return TellOperator(m_tell, 33099);
    m_strTitle = topn_chooser::TrimmedTitle(input.title);
    m_nCount = std::atoi(input.count.c_str());
    m_nSort = ::SendMessage(::GetDlgItem(m_hWnd, kDescending), BM_GETCHECK, 0, 0) == 1 ? 1 : 0;
    m_pSortReturn = m_ticked[n].first;
    m_strSortType = m_ticked[n].second;
    m_indicators.clear();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetCheck(row, 0) != 1 || RowReturn(row) == nullptr) continue;
        m_indicators.push_back(std::make_unique<MonitorIndicate>(
            MonitorIndicate{static_cast<std::int32_t>(m_indicators.size()), RowType(row)->name,
                            RowReturn(row)->m_strName.GetString()}));
    }
    m_nCalc = input.calcSelection;
    EndDialog(IDOK);
}

void HqTopNDeviceDlg::OnCancelled() { EndDialog(IDCANCEL); }
