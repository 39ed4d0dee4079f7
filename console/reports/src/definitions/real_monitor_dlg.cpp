#include "console/reports/definitions/real_monitor_dlg.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "arborstore/arborstore.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/reports/definitions/monitor_returns.h"
#include "console/reports/topn/topn_computation.h"
#include "platform/window.h"

namespace {

constexpr DWORD kRealMonitorTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

CRealMonitorDlg::CRealMonitorDlg(RealMonitorRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {
    m_tell = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    m_canUseReports = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
        return user != nullptr && user->CanUseReports();
    };
}

CRealMonitorDlg::~CRealMonitorDlg() = default;

void CRealMonitorDlg::Tell(const std::string& text) {
    if (m_tell) m_tell(text);
}

std::vector<std::string> CRealMonitorDlg::ParamNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_cbParams.GetCount(); ++i)
        if (auto* definition = reinterpret_cast<const CReturn*>(m_cbParams.GetItemData(i)))
            names.push_back(definition->m_strName.str());
    return names;
}

void CRealMonitorDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTypes, m_cbTypes);
    DDX_Control(pDX, kParams, m_cbParams);
    DDX_Check(pDX, kShowAll, m_bShowAll);
    DDX_Text(pDX, kLabel, m_strLabel);
}

BOOL CRealMonitorDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const bool picking = m_request.multiMonitor != 0;
    if (!m_request.caption.empty()) {
        SetWindowText(m_request.caption.c_str());
        SetTitleText(m_request.caption.c_str());
    }
    const bool editing = !picking && m_request.edit != 0 && m_request.type != nullptr;
    SetDlgItemText(
        IDOK, (editing ? GetDataHost().LoadText(kEditOkText) : GetDataHost().LoadText(kAddOkText))
                  .c_str());
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (picking)
        for (int id : {kLabelCaption, kLabelNote, kLabel, kShowAll})
            if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_canUseReports && m_canUseReports());

    m_bShowAll = 0;
    FillTypes();
    if (m_cbTypes.GetCount() > 0) {
        m_cbTypes.SetCurSel(0);
        FillParams();
    }
    m_nIncludeType = 0;
    // The tree in the left half of the client area.
    CRect client;
    GetClientRect(&client);
    const int left = client.left + 10;
    const CRect treeRect(left, client.top + 10, left + (client.right - left) / 2,
                         client.bottom - 10);
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    m_tree.Create(kRealMonitorTreeStyle, treeRect, this, kTree);
    CDSTreeCtrl::Node* root = nullptr;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        if (TreeData* top = app->GetDataDocument().GetRootNode()) {
            root = m_tree.InsertItem(
                top->GetName().GetString(), nullptr, nullptr,
                DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK, 0, nullptr,
                GetEntityIconKey(top, false, false, false).GetString(), 0, 0, top);
            InsertNodes(top, root);
        }

    if (editing) {
        const CRealMonitorTypeData& type = *m_request.type;
        m_bShowAll = type.m_nShowAllParam;
        for (std::size_t n = 0; n < m_typeNames.size(); ++n)
            if (m_typeNames[n] == type.m_strPluginName) {
                m_cbTypes.SetCurSel(static_cast<int>(n));
                FillParams();
                break;
            }
        for (int i = 0; i < m_cbParams.GetCount(); ++i)
            if (auto* definition = reinterpret_cast<const CReturn*>(m_cbParams.GetItemData(i));
                definition != nullptr && definition->m_strName.str() == type.m_strParam) {
                m_cbParams.SetCurSel(i);
                break;
            }
        m_nIncludeType = type.m_nIncludeType;
        m_strLabel = type.m_strLabel.c_str();
        if (m_nIncludeType == 0 && root != nullptr) {
            TickScope(root, type.m_scope);
            m_tree.RecalcLayout();
            m_tree.Invalidate(FALSE);
        }
    }
    for (int id : {kScopeButton, kAllButton})
        if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
    if (CWnd* note = GetDlgItem(kScopeNote)) {
        note->MoveWindow(10, 2, 80, 18);
        note->ShowWindow(SW_HIDE);
    }
    m_nIncludeType = 0;
    m_tree.ShowWindow(SW_SHOW);
    if (root != nullptr) m_tree.Expand(root, 2);
    ::SetCursor(old);
    UpdateData(FALSE);
    ApplyShowAll();
    CenterWindow();
    return TRUE;
}

void CRealMonitorDlg::FillTypes() {
    m_cbTypes.ResetContent(FALSE);
    m_typeNames.clear();
    std::vector<std::string> plugins;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        std::vector<std::pair<std::string_view, CCommObj*>> objects;
        app->GetDataDocument().CopyCommObjIds(objects, true);
        std::set<std::string> seen;
        for (const auto& [id, object] : objects) {
            std::string plugin;
            if (object == nullptr || object->m_nType != 1 || !object->GetPluginName(plugin) ||
                plugin.empty())
                continue;
            if (std::find(std::begin(kPassiveTypes), std::end(kPassiveTypes), plugin) !=
                std::end(kPassiveTypes))
                continue;
            if (seen.insert(plugin).second) plugins.push_back(plugin);
        }
    }
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        return;
    }
    for (const std::string& plugin : plugins) {
        if (ARB_ReopenSubKey(key, plugin, 8) != 1) continue;
        std::string label;
        if (!ReadTreePropertyString("zqlabel", label, key))
            ReadTreePropertyString("zqname", label, key);
        if (m_cbTypes.AddString(label.c_str()) >= 0) m_typeNames.push_back(plugin);
    }
    ARB_CloseARBHandle(key);
}

void CRealMonitorDlg::FillParams() {
    for (int i = 0; i < m_cbParams.GetCount(); ++i) m_cbParams.SetItemData(i, 0);
    m_cbParams.ResetContent(FALSE);
    m_returns.clear();
    const int type = m_cbTypes.GetCurSel();
    if (type < 0 || static_cast<std::size_t>(type) >= m_typeNames.size()) return;
    CTopNComputation::ReadReturns(m_typeNames[static_cast<std::size_t>(type)], m_returns);
    CDataHost& host = GetDataHost();
    for (const auto& definition : m_returns) {
        const std::string kind = definition->m_strDataType.str();
        if (!SameNoCase(kind, "int32") && !SameNoCase(kind, "double")) continue;
        const std::string label = CPluginLabelCache::TranslateName(host.GetPluginLabelCache(),
                                                                   definition->m_strLabel.str());
        const int at =
            m_cbParams.AddString(ReturnItemText(label, definition->m_strUnit.str()).c_str());
        if (at >= 0) m_cbParams.SetItemData(at, reinterpret_cast<DWORD_PTR>(definition.get()));
    }
    if (m_cbParams.GetCount() > 0) m_cbParams.SetCurSel(0);
}

void CRealMonitorDlg::ApplyShowAll() {
    m_cbParams.EnableWindow(m_bShowAll ? FALSE : TRUE);
    m_cbParams.Invalidate(FALSE);
}

void CRealMonitorDlg::InsertNodes(TreeData* node, CDSTreeCtrl::Node* parent) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        CDSTreeCtrl::Node* item = m_tree.InsertItem(
            child->GetName().GetString(), parent, nullptr,
            DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK, 0, nullptr,
            GetEntityIconKey(child, false, false, false).GetString(), 0, 0, child);
        if (item != nullptr) InsertNodes(child, item);
    }
}

void CRealMonitorDlg::TickScope(CDSTreeCtrl::Node* item, const std::list<std::string>& scope) {
    for (; item != nullptr; item = item->pNext) {
        if (const auto* node = static_cast<const TreeData*>(item->pData)) {
            const std::string id = node->GetId().str();
            if (std::find(scope.begin(), scope.end(), id) != scope.end())
                m_tree.SetCheck(item, TRUE);
        }
        TickScope(item->pChild, scope);
    }
}

BOOL CRealMonitorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kTypes && code == CBN_SELCHANGE) {
        FillParams();
        return TRUE;
    }
    if (id == kShowAll && code == BN_CLICKED) {
        UpdateData(TRUE);
        ApplyShowAll();
        return TRUE;
    }
    if ((id == kScopeButton || id == kAllButton) && code == BN_CLICKED) {
        UpdateData(TRUE);
        m_nIncludeType = id == kScopeButton ? 0 : 1;
        m_tree.ShowWindow(m_nIncludeType == 0 ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void CRealMonitorDlg::Collect(CDSTreeCtrl::Node* item) {
    for (; item != nullptr; item = item->pNext) {
        Collect(item->pChild);
        const auto* node = static_cast<const TreeData*>(item->pData);
        const bool ticked =
            (item->dwState & DSTIS_CHECKED) != 0 && (item->dwState & DSTIS_INDETERMINATE) == 0;
        if (!ticked || node == nullptr) continue;
        const std::string id = node->GetId().str();
        m_scope.push_back(id);
        bool matches = id.find(m_strPluginName) != std::string::npos;
        if (!matches)
            if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
                CCommObj* object = nullptr;
                std::string plugin;
                if (app->GetDataDocument().FindCommObj(id, object) == 0 && object != nullptr &&
                    object->GetPluginName(plugin))
                    matches = plugin.find(m_strPluginName) != std::string::npos;
            }
        if (matches) m_matching.push_back(id);
    }
}

void CRealMonitorDlg::OnOK() {
    UpdateData(TRUE);
    const bool picking = m_request.multiMonitor != 0;
    if (!picking && m_strLabel.IsEmpty()) return Tell(GetDataHost().LoadText(kNoLabelText));
    const int type = m_cbTypes.GetCurSel();
    if (type < 0 || static_cast<std::size_t>(type) >= m_typeNames.size())
        return Tell(GetDataHost().LoadText(kNoTypeText));
    const int param = m_cbParams.GetCurSel();
    const auto* definition =
        param >= 0 ? reinterpret_cast<const CReturn*>(m_cbParams.GetItemData(param)) : nullptr;
    if (definition == nullptr) return Tell(GetDataHost().LoadText(kNoParamText));
    m_strPluginName = m_typeNames[static_cast<std::size_t>(type)];
    m_strParam = definition->m_strName.str();
    if (m_nIncludeType == 0) {
        m_scope.clear();
        m_matching.clear();
        Collect(m_tree.GetRootItem());
    }
    if (m_scope.empty()) return Tell(GetDataHost().LoadText(kNoScopeText));
    if (picking) {
        m_request.monitorIds.assign(m_matching.begin(), m_matching.end());
        m_request.field = m_strParam;
    } else {
        CRealMonitorTypeData* target = m_request.edit != 0 ? m_request.type : nullptr;
        if (target == nullptr) {
            m_request.created = std::make_unique<CRealMonitorTypeData>();
            target = m_request.created.get();
        }
        target->m_strPluginName = m_strPluginName;
        target->m_strLabel = m_strLabel.str();
        target->m_strParam = m_strParam;
        target->m_nShowAllParam = m_bShowAll;
        target->m_nIncludeType = m_nIncludeType;
        target->m_scope = m_scope;
    }
    EndDialog(IDOK);
}
