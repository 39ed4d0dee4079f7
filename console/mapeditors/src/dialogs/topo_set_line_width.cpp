#include "console/mapeditors/topo_set_line_width.h"

#include <cstdlib>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/custom_menu.h"
#include "console/mapeditors/loop_topo_width.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

constexpr DWORD kMapTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

}  // namespace

CTopoSetLineWidth::CTopoSetLineWidth(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CTopoSetLineWidth::~CTopoSetLineWidth() = default;

void CTopoSetLineWidth::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < kWidthCombos.size(); ++i)
        DDX_Control(pDX, kWidthCombos[i], m_cbWidths[i]);
    const struct {
        int id;
        std::string* text;
    } edits[] = {{kInput1, &m_form.input1},
                 {kInput2, &m_form.input2},
                 {kOutput1, &m_form.output1},
                 {kOutput2, &m_form.output2},
                 {kBandwidth, &m_form.bandwidth}};
    for (const auto& edit : edits) {
        CString text(edit.text->c_str());
        DDX_Text(pDX, edit.id, text);
        *edit.text = text.str();
    }
}

int CTopoSetLineWidth::CheckedKind() const {
    for (int id : {kKindInput, kKindOutput, kKindWidth})
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
    return 0;
}

BOOL CTopoSetLineWidth::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CreateMapTree();
    for (CDSComboBox& combo : m_cbWidths)
        for (int width = 1; width <= 5; ++width) combo.AddString(std::to_string(width).c_str());
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            m_form.Load(keys, m_strCurrentMap);
            // The maps with a rule: those whose "kind" is set.
            for (const std::string& map : m_allMaps)
                if (keys.ReopenSubKey(map + ".linewidth", kMapModeDotted) == kMapKeyOk &&
                    !GetMapString(keys, "kind", "").empty())
                    m_mapsWithRule.push_back(map);
        }
    }
    const int kind = m_form.kind == "output"  ? kKindOutput
                     : m_form.kind == "width" ? kKindWidth
                     : m_form.kind.empty()    ? 0
                                              : kKindInput;
    if (kind != 0) ::CheckRadioButton(m_hWnd, kKindInput, kKindWidth, kind);
    const std::array<int, 8> widths{m_form.inputWidths[0],     m_form.inputWidths[1],
                                    m_form.inputWidths[2],     m_form.outputWidths[0],
                                    m_form.outputWidths[1],    m_form.outputWidths[2],
                                    m_form.bandwidthWidths[0], m_form.bandwidthWidths[1]};
    for (std::size_t i = 0; i < widths.size(); ++i)
        m_cbWidths[i].SetCurSel(widths[i] >= 1 && widths[i] <= 5 ? widths[i] - 1 : -1);
    UpdateData(FALSE);
    return TRUE;
}

void CTopoSetLineWidth::CreateMapTree() {
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + 10, client.top + 25, client.right - 410, client.bottom - 50);
    m_tree.Create(kMapTreeStyle, rect, this, kMapTree);
    m_itemKeys.emplace_back();
    CDSTreeCtrl::Node* root =
        m_tree.InsertItem(GetDataHost().LoadText(kTextMapsRoot).c_str(), nullptr, nullptr,
                          DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK, DSTIS_EXPANDED, "",
                          "FOLDER_S_GREEN", 0, 0, &m_itemKeys.back());
    AddMaps(m_pTree, root);
    m_allMaps.clear();
    m_checkedMaps.clear();
    CollectMaps(m_tree.GetRootItem());
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

void CTopoSetLineWidth::AddMaps(CTopoTree* node, CDSTreeCtrl::Node* parent) {
    if (node == nullptr) return;
    for (const auto& child : node->m_children) {
        if (!child->m_pMap) continue;
        const CTopoly& map = *child->m_pMap;
        m_itemKeys.push_back(map.m_strId);
        CDSTreeCtrl::Node* item = m_tree.InsertItem(
            map.m_strLabel.c_str(), parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK,
            DSTIS_EXPANDED, map.m_strLabel.c_str(), nullptr, 0, 0, &m_itemKeys.back());
        if (map.m_strId == m_strCurrentMap) {
            m_tree.SelectItem(item);
            m_tree.SetCheck(item, TRUE);
        }
        AddMaps(child.get(), item);
    }
}

void CTopoSetLineWidth::CollectMaps(CDSTreeCtrl::Node* item) {
    for (; item != nullptr; item = item->pNext) {
        const auto* key = static_cast<const std::string*>(item->pData);
        if (key != nullptr && !key->empty()) {
            m_allMaps.push_back(*key);
            if ((item->dwState & DSTIS_CHECKED) != 0) m_checkedMaps.push_back(*key);
        }
        CollectMaps(item->pChild);
    }
}

void CTopoSetLineWidth::OnOK() {
    if (!UpdateData(TRUE)) return;
    std::array<int*, 8> widths{&m_form.inputWidths[0],     &m_form.inputWidths[1],
                               &m_form.inputWidths[2],     &m_form.outputWidths[0],
                               &m_form.outputWidths[1],    &m_form.outputWidths[2],
                               &m_form.bandwidthWidths[0], &m_form.bandwidthWidths[1]};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        CString text;
        const int at = m_cbWidths[i].GetCurSel();
        if (at >= 0) m_cbWidths[i].GetLBText(at, text);
        *widths[i] = std::atoi(text.str().c_str());
    }
    switch (CheckedKind()) {
        case kKindInput:
            m_form.kind = "input";
            break;
        case kKindOutput:
            m_form.kind = "output";
            break;
        case kKindWidth:
            m_form.kind = "width";
            break;
        default:
            m_form.kind.clear();
            break;
    }
    if (!m_form.IsValid()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextOutOfRange), std::string(), 0);
        return;
    }
    CDSDialog::OnOK();
}

bool CTopoSetLineWidth::SaveAndReport() {
    if (::IsWindow(m_tree.m_hWnd)) {
        m_allMaps.clear();
        m_checkedMaps.clear();
        CollectMaps(m_tree.GetRootItem());
    }
    bool ok = false;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey("Topo", kMapModeDotted) == kMapKeyOk) {
            ok = true;
            for (const std::string& map : m_checkedMaps) ok = m_form.Write(keys, map) && ok;
        }
    }
    ShowNoticeBox(
        ok ? GetDataHost().LoadText(kTextWritten) : GetDataHost().LoadText(kTextWriteFailed),
        std::string(), 0);
    return ok;
}

BOOL CTopoSetLineWidth::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kMapTree) &&
        header->code == DSTN_RCLICK) {
        const auto* notice = reinterpret_cast<const NMDSTREE*>(lParam);
        CDSTreeCtrl::Node* item =
            notice->pClickItem != nullptr ? notice->pClickItem : notice->pCurItem;
        const auto* key = item != nullptr ? static_cast<const std::string*>(item->pData) : nullptr;
        if (key != nullptr &&
            std::find(m_mapsWithRule.begin(), m_mapsWithRule.end(), *key) != m_mapsWithRule.end()) {
            m_strMenuMap = *key;
            CCustomMenu menu;
            menu.Create();
            menu.AppendMenu(GetDataHost().LoadText(kTextShowRule).c_str(), 0, kShowRuleCommand,
                            nullptr);
            menu.TrackPopupMenu(0, notice->pt.x, notice->pt.y, this);
        }
        if (pResult != nullptr) *pResult = 0;
        return TRUE;
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CTopoSetLineWidth::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kShowRuleCommand && lParam == 0) {
        if (m_showRule) {
            m_showRule(m_strMenuMap);
        } else {
            ShowMapWidthRule(this, m_strServer, m_strMenuMap);
        }
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}
