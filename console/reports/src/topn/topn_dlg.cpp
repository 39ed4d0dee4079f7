/*
 * Lets the operator create or edit a TopN definition with its monitor type, parameter, count,
 * order and scope. OnInitDialog builds the scope tree, fills the two combo boxes and then, when
 * editing, lays the stored values over the presets. m_typeNames and m_paramNames run parallel to
 * the combo rows, so a row index leads to the internal name, and code that adds a row must add a
 * name too. A change of type refills the parameters. OnOK checks the input and fills the
 * definition in memory; saving it is left to the caller.
 */
#include "console/reports/topn/topn_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <list>
#include <set>

#include "arborstore/arborstore.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/reports/topn/topn_computation.h"
#include "console/reports/topn/topn_data.h"
#include "platform/window.h"

namespace {

// Monitor types that are not ranked: passive and custom monitors have no values of their own.
constexpr const char* kUnrankedTypes[] = {"WindowCustom",  "MonitorPassive",  "QuorrelMonitor",
                                          "SyslogPassive", "SnmpTrapPassive", "UnixCustom",
                                          "MorePassive"};
constexpr DWORD kTopNTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

std::string TopNDialogText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

bool SameTextNoCase(const std::string& a, const std::string& b) {
    // The casts are needed because std::tolower is undefined for negative values other than EOF,
    // which a plain char can yield for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

BEGIN_MESSAGE_MAP(CTopNDlg, CDSDialog)
ON_CBN_SELCHANGE(CTopNDlg::kTypes, OnTypeChanged)
END_MESSAGE_MAP()

CTopNDlg::CTopNDlg()
    : CDSDialog(kTemplate, nullptr), m_canUseReports([] {
          // Default permission test: without an application or a current user the answer is no.
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
          return user != nullptr && user->CanUseReports();
      }) {}

CTopNDlg::~CTopNDlg() = default;

// atoi reads leading digits and gives 0 for other text: "12abc" counts as 12 and "abc" as 0, and
// OnOK refuses anything below 1.
int CTopNDlg::CountOf(const std::string& text) { return std::atoi(text.c_str()); }

// Ties the two combo box members to their controls, which has to happen before FillTypes and
// FillParams can use them.
void CTopNDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTypes, m_cbTypes);
    DDX_Control(pDX, kParams, m_cbParams);
}

std::string CTopNDlg::ItemText(int id) {
    CString text;
    GetDlgItemText(id, text);
    return text.GetString();
}

bool CTopNDlg::IsChecked(int id) {
    return ::SendMessage(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0) == 1;
}

// BM_SETCHECK changes just the button it is sent to, unlike a click on an automatic radio button,
// so the partner has to be cleared as well.
void CTopNDlg::SetRadio(int on, int off) {
    ::SendMessage(::GetDlgItem(m_hWnd, on), BM_SETCHECK, 1, 0);
    ::SendMessage(::GetDlgItem(m_hWnd, off), BM_SETCHECK, 0, 0);
}

BOOL CTopNDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    if (CWnd* ok = GetDlgItem(IDOK)) {
        // An empty m_canUseReports counts as no permission; calling an empty std::function would
        // throw.
        ok->EnableWindow(m_canUseReports && m_canUseReports());
        ok->SetWindowText(TopNDialogText(m_bAdd ? kAddCaption : kEditCaption).c_str());
    }
    // The scope tree in the left half of the client area.
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    // In a client area of 600 by 400 the tree spans x from 10 to 305 and y from 23 to 390.
    const CRect treeRect(10, 23, w - (w - 10) / 2, client.Height() - 10);
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    m_tree.Create(kTopNTreeStyle, treeRect, this, kTree);
    CDSTreeCtrl::Node* root = nullptr;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        TreeData* top = app->GetDataDocument().GetRootNode();
        // Each item carries its TreeData pointer as item data; CheckScope and CollectChecked read
        // the id back through it.
        root = m_tree.InsertItem(top->GetName().GetString(), nullptr, nullptr,
                                 DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK, 0, nullptr,
                                 GetEntityIconKey(top, false, false, false).GetString(), 0, 0, top);
        InsertNodes(top, root);
    }

    FillTypes();
    if (m_cbTypes.GetCount() > 0) {
        // Selecting a row from code raises no CBN_SELCHANGE in a standard combo box, so FillParams
        // is called directly, here and for the stored type below.
        m_cbTypes.SetCurSel(0);
        FillParams();
    }
    SetDlgItemText(kCount, "10");
    // These presets also stay in force when an edited definition has a CalType or Sort other than
    // 0 or 1.
    SetRadio(kAverage, kFirstRecord);
    SetRadio(kLargestFirst, kSmallestFirst);

    if (!m_bAdd && m_pDefinition != nullptr) {
        const CTopNData& d = *m_pDefinition;
        SetDlgItemText(kLabel, d.m_strLabel.c_str());
        SetDlgItemText(kCount, std::to_string(d.m_nCount).c_str());
        if (d.m_nCalType == 0) SetRadio(kFirstRecord, kAverage);
        if (d.m_nCalType == 1) SetRadio(kAverage, kFirstRecord);
        if (d.m_nSort == 0) SetRadio(kLargestFirst, kSmallestFirst);
        if (d.m_nSort == 1) SetRadio(kSmallestFirst, kLargestFirst);
        ::SendMessage(::GetDlgItem(m_hWnd, kShowAll), BM_SETCHECK, d.m_nShowAllParam != 0 ? 1 : 0,
                      0);
        // The type has to be selected before the parameter, because FillParams rebuilds
        // m_paramNames for the selected type. If the stored plug-in is not in the list, the first
        // row stays selected.
        for (std::size_t n = 0; n < m_typeNames.size(); ++n)
            if (m_typeNames[n] == d.m_strPluginName) {
                m_cbTypes.SetCurSel(static_cast<int>(n));
                FillParams();
                break;
            }
        const std::string good = TopNDialogText(CTopNData::kGoodRatioText);
        const std::string error = TopNDialogText(CTopNData::kErrorRatioText);
        for (std::size_t n = 0; n < m_paramNames.size(); ++n) {
            CString text;
            m_cbParams.GetLBText(static_cast<int>(n), text);
            // Ratio rows have an empty name and are recognised by their visible text, other rows
            // by their internal name. For a ratio type m_paramNames is empty and this loop does
            // not run.
            const bool ratio = d.m_strParam == good || d.m_strParam == error;
            if (ratio ? (m_paramNames[n].empty() && d.m_strParam == text.GetString())
                      : (!m_paramNames[n].empty() && m_paramNames[n] == d.m_strParam)) {
                m_cbParams.SetCurSel(static_cast<int>(n));
                break;
            }
        }
        // Starts below the root, as CollectChecked does, so the root's own id is never part of a
        // scope.
        if (root != nullptr)
            for (CDSTreeCtrl::Node* child = root->pChild; child != nullptr; child = child->pNext)
                CheckScope(child);
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
    if (root != nullptr) m_tree.Expand(root, 2);
    ::SetCursor(old);
    CenterWindow();
    return TRUE;
}

// Copies the subtree under node into the tree control; the recursion ends at monitors. When an
// insert fails, its children are skipped, since a null parent is what the root item is inserted
// with.
void CTopNDlg::InsertNodes(TreeData* node, CDSTreeCtrl::Node* parent) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        CDSTreeCtrl::Node* item = m_tree.InsertItem(
            child->GetName().GetString(), parent, nullptr,
            DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK, 0, nullptr,
            GetEntityIconKey(child, false, false, false).GetString(), 0, 0, child);
        if (item != nullptr && child->m_nType != TreeData::kKindMonitor) InsertNodes(child, item);
    }
}

// Tests this item and then its whole subtree, so a stored id is found at any depth.
void CTopNDlg::CheckScope(CDSTreeCtrl::Node* item) {
    const auto* node = static_cast<const TreeData*>(item->pData);
    if (node != nullptr && m_pDefinition != nullptr) {
        const std::string id = node->GetId().GetString();
        for (const std::string& entry : m_pDefinition->m_scope)
            if (entry == id) {
                m_tree.SetCheck(item, TRUE);
                break;
            }
    }
    for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
        CheckScope(child);
}

// Offers the plug-ins that monitors in the data document use, each once and in the order first
// met, followed by the two ratio entries. A plug-in whose record does not open is left out.
void CTopNDlg::FillTypes() {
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
            if (std::find(std::begin(kUnrankedTypes), std::end(kUnrankedTypes), plugin) !=
                std::end(kUnrankedTypes))
                continue;
            if (seen.insert(plugin).second) plugins.push_back(plugin);
        }
    }
    for (const std::string& plugin : plugins) {
        void* key = nullptr;
        if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", plugin, 8) == 1) {
            std::string label;
            if (!ReadTreePropertyString("zqlabel", label, key))
                ReadTreePropertyString("zqname", label, key);
            // The name is added only when the row was, or the indices of the two lists would drift
            // apart.
            if (m_cbTypes.AddString(label.c_str()) >= 0) m_typeNames.push_back(plugin);
        }
        ARB_CloseARBHandle(key);
    }
    if (m_cbTypes.AddString(TopNDialogText(CTopNData::kGoodRatioText).c_str()) >= 0)
        m_typeNames.push_back(CTopNData::kGoodRadio);
    if (m_cbTypes.AddString(TopNDialogText(CTopNData::kErrorRatioText).c_str()) >= 0)
        m_typeNames.push_back(CTopNData::kErrorRadio);
}

void CTopNDlg::OnTypeChanged() { FillParams(); }

// Rebuilds the parameter rows for the selected type. A ratio type takes no parameter: the box is
// emptied and disabled, and OnOK stores an empty text.
void CTopNDlg::FillParams() {
    m_cbParams.ResetContent(FALSE);
    m_paramNames.clear();
    const int type = m_cbTypes.GetCurSel();
    if (type < 0 || static_cast<std::size_t>(type) >= m_typeNames.size()) return;
    const std::string& plugin = m_typeNames[static_cast<std::size_t>(type)];
    if (plugin == CTopNData::kGoodRadio || plugin == CTopNData::kErrorRadio) {
        m_cbParams.EnableWindow(FALSE);
        m_cbParams.Invalidate(FALSE);
        return;
    }
    m_cbParams.EnableWindow(TRUE);
    std::list<std::unique_ptr<CReturn>> returns;
    CTopNComputation::ReadReturns(plugin, returns);
    CDataHost& host = GetDataHost();
    for (const auto& definition : returns) {
        const std::string type = definition->m_strDataType.GetString();
        // Only numeric values are offered, since a ranking has to compare them.
        if (!SameTextNoCase(type, "int32") && !SameTextNoCase(type, "double")) continue;
        const std::string label = CPluginLabelCache::TranslateName(
            host.GetPluginLabelCache(), definition->m_strLabel.GetString());
        const std::string unit = definition->m_strUnit.GetString();
        // A label "Load" with the unit "%" is shown as "Load(%)".
        const std::string text = unit.empty() ? label : label + "(" + unit + ")";
        if (m_cbParams.AddString(text.c_str()) >= 0)
            m_paramNames.push_back(definition->m_strName.GetString());
    }
    // The empty name marks a ratio row and keeps the indices in step. OnOK then stores the row's
    // text, which CTopNData::IsRatio later compares.
    for (unsigned id : {CTopNData::kErrorRatioText, CTopNData::kGoodRatioText})
        if (m_cbParams.AddString(TopNDialogText(id).c_str()) >= 0) m_paramNames.emplace_back();
    m_cbParams.SetCurSel(0);
}

// Children come before their parent: with M1 and M2 under G, all fully checked, out receives M1,
// M2, G. The item passed in is not recorded itself. A node in the indeterminate state is skipped,
// while its checked children are still collected.
void CTopNDlg::CollectChecked(CDSTreeCtrl::Node* item, std::list<std::string>& out) {
    for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext) {
        CollectChecked(child, out);
        const bool checked =
            (child->dwState & DSTIS_CHECKED) != 0 && (child->dwState & DSTIS_INDETERMINATE) == 0;
        const auto* node = static_cast<const TreeData*>(child->pData);
        if (checked && node != nullptr) out.push_back(node->GetId().GetString());
    }
}

// Every check comes before the first change, so refused input leaves the definition as it was. The
// base OnOK is reached only after all checks pass, and each refusal reports just the first problem
// found.
void CTopNDlg::OnOK() {
    const std::string label = ItemText(kLabel);
    const std::string count = ItemText(kCount);
    if (label.empty()) return TellOperator(m_tell, kNoLabelText);
    if (count.empty()) return TellOperator(m_tell, kNoCountText);
    const int type = m_cbTypes.GetCurSel();
    if (type < 0 || static_cast<std::size_t>(type) >= m_typeNames.size())
        return TellOperator(m_tell, kNoTypeText);
    if (CountOf(count) <= 0) return TellOperator(m_tell, kBadCountText);
    const std::string plugin = m_typeNames[static_cast<std::size_t>(type)];
    // Stays empty for the two ratio types, whose plug-in name alone decides the ranking.
    std::string param;
    if (plugin != CTopNData::kGoodRadio && plugin != CTopNData::kErrorRadio) {
        const int n = m_cbParams.GetCurSel();
        if (n < 0 || static_cast<std::size_t>(n) >= m_paramNames.size())
            return TellOperator(m_tell, kNoParamText);
        CString text;
        m_cbParams.GetLBText(n, text);
        param = m_paramNames[static_cast<std::size_t>(n)].empty()
                    ? std::string(text.GetString())
                    : m_paramNames[static_cast<std::size_t>(n)];
    }
    std::list<std::string> scope;
    if (CDSTreeCtrl::Node* root = m_tree.GetRootItem()) CollectChecked(root, scope);
    if (scope.empty()) return TellOperator(m_tell, kNoScopeText);

    // Without a definition to edit, a new one is made here. It gets its stored number later, when
    // AddNew claims one.
    if (m_pDefinition == nullptr) {
        m_made = std::make_unique<CTopNData>();
        m_pDefinition = m_made.release();  // the caller's from here
    }
    CTopNData& d = *m_pDefinition;
    d.m_nCount = CountOf(count);
    // 0 stands for the first record and 1 for the average; with neither button checked the old
    // value stays. The order below works the same way, with 0 for largest first.
    d.m_nCalType = IsChecked(kFirstRecord) ? 0 : (IsChecked(kAverage) ? 1 : d.m_nCalType);
    d.m_nSort = IsChecked(kLargestFirst) ? 0 : (IsChecked(kSmallestFirst) ? 1 : d.m_nSort);
    d.m_strPluginName = plugin;
    d.m_strLabel = label;
    d.m_strParam = param;
    d.m_nShowAllParam = IsChecked(kShowAll) ? 1 : 0;
    d.m_nIncludeType = 0;
    d.m_scope = std::move(scope);
    CDSDialog::OnOK();
}
