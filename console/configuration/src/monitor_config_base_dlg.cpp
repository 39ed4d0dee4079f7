#include "console/configuration/monitor_config_base_dlg.h"

#include <cstdlib>
#include <cstring>

#include "console/common/requests/check_output_request.h"
#include "console/configuration/monitor_config_dlg.h"
#include "console/configuration/out_put_dlg.h"
#include "console/configuration/property_fetch.h"
#include "console/configuration/scale_child_rect.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_properties.h"
#include "console/data/pair_data.h"
#include "console/data/plugin_label_cache.h"
#include "datalane/datalane.h"
#include "platform/dialog_codes.h"

namespace {

constexpr unsigned kZqseDottedMode = 40;
constexpr DWORD kCheckItem = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
constexpr DWORD kTreeStyleBits = 0x103;

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t at = path.find('\\', start);
        const std::size_t end = at == std::string::npos ? path.size() : at;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::string Prop(const EntityTreeNode& node, const std::string& name) {
    std::string value;
    EntityTreeNode::GetProp(node, name, value);
    return value;
}

bool Ticked(const CDSTreeCtrl::Node* item) {
    return (item->dwState & (DSTIS_CHECKED | DSTIS_INDETERMINATE)) != 0;
}

bool Contains(const std::list<std::string>& keys, const std::string& key) {
    for (const std::string& k : keys)
        if (k == key) return true;
    return false;
}

struct SortContext {
    CMonitorConfigBaseDlg* page;
    std::function<EntityTemplateData*(const std::string&)> find;
};

int CompareInstances(void* a, void* b, void* user) {
    auto* left = static_cast<EntityTreeNode*>(a);
    auto* right = static_cast<EntityTreeNode*>(b);
    auto* context = static_cast<SortContext*>(user);
    if (left == nullptr || right == nullptr) return 0;
    const std::string name = EntityTreeNode::GetLeafName(*left);
    if (name != EntityTreeNode::GetLeafName(*right)) return 0;
    const EntityTemplateData* item = context->find(name);
    if (item == nullptr) return 0;
    const std::string x = Prop(*left, item->m_strSort), y = Prop(*right, item->m_strSort);
    if (item->m_strSortType == "int32") {
        const long long d = std::atoll(x.c_str()) - std::atoll(y.c_str());
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    const int c = std::strcmp(x.c_str(), y.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

EntityTemplateData* FindNamed(EntityTemplateData& root, const std::string& name) {
    for (EntityTemplateData* child : root.m_children) {
        if (child == nullptr) continue;
        if (GetLastPathPart(*child) == name) return child;
        if (EntityTemplateData* below = FindNamed(*child, name)) return below;
    }
    return nullptr;
}

}  // namespace

// The fetch's report comes here and is handed to the page while the page listens; a cancelled
// refresh destroys the relay, so the worker, which asks for its window first, finds none.
class CMonitorConfigBaseDlg::Relay : public CWnd {
public:
    explicit Relay(CMonitorConfigBaseDlg& page) : m_page(page) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kFetchDoneMessage && m_page.m_hWnd != nullptr)
            return m_page.SendMessage(kFetchDoneMessage, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CMonitorConfigBaseDlg& m_page;
};

BEGIN_MESSAGE_MAP(CMonitorConfigBaseDlg, CDSDialog)
ON_BN_CLICKED(CMonitorConfigBaseDlg::kRefresh, OnRefreshProperties)
ON_MESSAGE(CMonitorConfigBaseDlg::kFetchDoneMessage, OnFetchDone)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMonitorConfigBaseDlg::Source CMonitorConfigBaseDlg::ServerSource() {
    Source s;
    s.existing = [](const std::string& deviceId, std::list<std::string>& keys) {
        void* key = reinterpret_cast<void*>(-1);
        const std::string parent = deviceId + ".SubMonitor";
        if (OpenDatalaneKey(GetDataHost().GetServerAddress(), "ZQSE", parent, key,
                            kZqseDottedMode) != 1)
            return false;
        std::list<std::string> names;
        const bool listed = SelectSubKeys(key, names) == 1;
        CloseCTHandle(key);
        const std::string prefix = parent + ".";
        for (const std::string& name : names)
            keys.push_back(name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size())
                                                                       : name);
        return listed;
    };
    s.selfGetPlugins = [](CCommObj& device) {
        std::list<PairData> pairs;
        CCommObj::RunSelfGetProperty(GetDataHost().GetLocalTreeFile(), device, pairs);
        std::vector<std::pair<std::string, std::string>> out;
        for (const PairData& pair : pairs) out.emplace_back(pair.m_strFirst, pair.m_strSecond);
        return out;
    };
    s.startFetch = [](CCommObj& device,
                      const std::vector<std::pair<std::string, std::string>>& plugins,
                      CWnd* target) { return StartPropertyFetch(&device, plugins, target); };
    s.runOutput = [](CCommObj& device,
                     const std::vector<std::pair<std::string, std::string>>& plugins,
                     const std::function<void(CWnd*)>& shown) {
        CheckOutputRequest request;
        request.deviceId = device.m_strId.GetString();
        request.requests = plugins;
        COutPutDlg output(request);
        shown(&output);
        const INT_PTR result = output.DoModal();
        shown(nullptr);
        return result;
    };
    return s;
}

CMonitorConfigBaseDlg::CMonitorConfigBaseDlg() : CMonitorConfigBaseDlg(ServerSource()) {}

CMonitorConfigBaseDlg::CMonitorConfigBaseDlg(Source source)
    : CDSDialog(kTemplate), m_source(std::move(source)) {}

CMonitorConfigBaseDlg::~CMonitorConfigBaseDlg() {
    if (m_pRelay && m_pRelay->m_hWnd != nullptr) m_pRelay->DestroyWindow();
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CMonitorConfigBaseDlg::CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

void CMonitorConfigBaseDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CMonitorConfigBaseDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

EntityTreeNode* CMonitorConfigBaseDlg::DeviceData() const {
    return m_pDevice != nullptr ? &*m_pDevice->Parts().m_deviceData : nullptr;
}

BOOL CMonitorConfigBaseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kTreeStyleBits,
                  CRect(10, 10, client.right - 105, client.bottom - 10), this, kTree);
    const int ids[] = {IDOK, IDCANCEL, kRefresh};
    const int tops[] = {30, 60, 100};
    for (int i = 0; i < 3; ++i)
        if (CWnd* button = GetDlgItem(ids[i]))
            button->MoveWindow(client.right - 95, client.top + tops[i], 80, 27);
    if (m_pDevice != nullptr && !m_pDevice->GetDeviceType().IsEmpty())
        LoadEntityTemplate(GetDataHost().GetLocalTreeFile(), m_deviceTemplate,
                           m_pDevice->GetDeviceType().GetString(), "Property\\SelfGetProperty");
    m_existing.clear();
    m_bExistingRead =
        m_source.existing && !m_strDeviceId.empty() && m_source.existing(m_strDeviceId, m_existing);
    FillTree();
    GetClientRect(&m_rcLast);
    m_bLaidOut = true;
    return TRUE;
}

bool CMonitorConfigBaseDlg::IsEntryItem(const CDSTreeCtrl::Node* item) const {
    for (const auto& entry : m_entries)
        if (item->pData == entry.get()) return true;
    return false;
}

EntityTemplateData* CMonitorConfigBaseDlg::TemplateItem(const std::string& name) {
    return FindNamed(m_deviceTemplate, name);
}

void CMonitorConfigBaseDlg::FillTree() {
    m_tree.DeleteAllItems();
    m_entries.clear();
    // Without the device's current monitors the ticks would say nothing true.
    if (!m_bExistingRead || m_strDeviceType.empty() || m_strDeviceId.empty()) {
        m_tree.Invalidate(FALSE);
        return;
    }
    CDataHost& host = GetDataHost();
    const TypeLabelLookup label = [&host](const std::string& type) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text;
        if (ARB_OpenKey(host.GetLocalTreeFile(), key, "PluginData", type, 8) == 1)
            text = GetTreePropertyString("zqlabel", "", key);
        ARB_CloseARBHandle(key);
        return CPluginLabelCache::TranslateName(host.GetPluginLabelCache(), text);
    };
    m_entries = ReadMonitorEntries(host.GetLocalTreeFile(), m_strDeviceType, m_nHealthMode,
                                   DeviceData(), label);
    for (const auto& entry : m_entries) {
        DWORD state = 0;
        const char* icon = "";
        if (entry->m_nKind == CMonitorProperty::kSingle) {
            state = entry->m_bHealth ? DSTIS_CHECKED : 0;
        } else if (entry->m_nKind == CMonitorProperty::kFixed) {
            state = DSTIS_INDETERMINATE | DSTIS_CHECKLOCKED;
        } else {
            icon = "FOLDER_S_GREEN";
        }
        CDSTreeCtrl::Node* item =
            m_tree.InsertItem(entry->m_strLabel.c_str(), nullptr, nullptr, kCheckItem, state,
                              entry->m_strLabel.c_str(), icon, 0, 0, entry.get());
        if (item == nullptr || entry->m_nKind != CMonitorProperty::kGroup) continue;
        EntityTreeNode* data = DeviceData();
        EntityTreeNode* at = data != nullptr && !entry->m_strPath.empty()
                                 ? EntityTreeNode::FindPath(*data, entry->m_strPath)
                                 : nullptr;
        if (at != nullptr) {
            if (entry->m_bHealth) item->dwState |= DSTIS_CHECKED;
            AddInstances(item, *entry);
        } else {
            // A group without data on the device cannot be ticked.
            item->dwState |= DSTIS_CHECKLOCKED;
            m_tree.SetItemImageKey(item, "FOLDER_S_WHITE");
        }
    }
    CheckExisting();
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

void CMonitorConfigBaseDlg::AddInstances(CDSTreeCtrl::Node* groupItem,
                                         const CMonitorProperty& group) {
    const std::vector<std::string> c = SplitPath(group.m_strPath);
    EntityTreeNode* data = DeviceData();
    if (c.size() < 2 || data == nullptr) return;
    EntityTreeNode* node = EntityTreeNode::FindPath(*data, c[0] + "\\" + c[1]);
    EntityTemplateData* item = TemplateItem(c[1]);
    if (node == nullptr || item == nullptr) return;
    AddLevel(groupItem, *node, c, item->m_nPropType == 1 ? 2 : 3, group.m_bHealth);
    SortInstances(groupItem);
}

void CMonitorConfigBaseDlg::AddLevel(CDSTreeCtrl::Node* parent, EntityTreeNode& node,
                                     const std::vector<std::string>& c, std::size_t k, int health) {
    if (c.size() < k) return;
    const std::string& name = c[k - 1];
    EntityTemplateData* m = TemplateItem(name);
    const DWORD state = health ? DSTIS_CHECKED : 0;
    for (EntityTreeNode* child : node.m_children) {
        if (child == nullptr || EntityTreeNode::GetLeafName(*child) != name) continue;
        const bool list = child->m_nKind == 1;
        if (m != nullptr && m->m_nPropType == 1 && list) {
            for (EntityTreeNode* row : child->m_children) {
                if (row == nullptr) continue;
                const std::string text = Prop(*row, m->m_strShowSub);
                CDSTreeCtrl::Node* item = m_tree.InsertItem(
                    text.c_str(), parent, nullptr, kCheckItem, state, text.c_str(), "", 0, 0, row);
                if (item != nullptr && c.size() >= k + 1) {
                    AddLevel(item, *row, c, k + 1, health);
                    SortInstances(item);
                }
            }
            continue;
        }
        const std::string text = m == nullptr          ? std::string()
                                 : m->m_nPropType == 1 ? Prop(*child, m->m_strShowSub)
                                                       : m->m_strLabel;
        CDSTreeCtrl::Node* item = m_tree.InsertItem(text.c_str(), parent, nullptr, kCheckItem,
                                                    state, text.c_str(), "", 0, 0, child);
        if (item == nullptr) continue;
        if (list) AddLevel(item, *child, c, k, health);
        if (c.size() >= k + 1) AddLevel(item, *child, c, k + 1, health);
    }
    m_tree.Expand(parent, 2);
    m_tree.SetItemImageKey(parent, "FOLDER_O_S_GREEN");
}

void CMonitorConfigBaseDlg::SortInstances(CDSTreeCtrl::Node* parent) {
    SortContext context{this, [this](const std::string& name) { return TemplateItem(name); }};
    m_tree.SortItems(parent, &CompareInstances, &context);
}

void CMonitorConfigBaseDlg::CheckExisting() {
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = item->pNext) {
        auto* entry = static_cast<CMonitorProperty*>(item->pData);
        if (entry == nullptr) continue;
        if (entry->m_nKind == CMonitorProperty::kSingle) {
            if (Contains(m_existing, entry->SingleKeyText())) item->dwState |= DSTIS_CHECKED;
            continue;
        }
        // Instances, at any depth below the entry.
        std::vector<CDSTreeCtrl::Node*> stack;
        for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
            stack.push_back(child);
        while (!stack.empty()) {
            CDSTreeCtrl::Node* at = stack.back();
            stack.pop_back();
            if (auto* node = static_cast<EntityTreeNode*>(at->pData);
                node != nullptr && Contains(m_existing, entry->InstanceKeyText(*node)))
                at->dwState |= DSTIS_CHECKED;
            for (CDSTreeCtrl::Node* child = at->pChild; child != nullptr; child = child->pNext)
                stack.push_back(child);
        }
    }
}

BOOL CMonitorConfigBaseDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == static_cast<UINT_PTR>(kTree) &&
        header->code == DSTN_EXPANDCLICK) {
        auto* note = reinterpret_cast<NMDSTREE*>(lParam);
        CDSTreeCtrl::Node* item = note->pClickItem != nullptr ? note->pClickItem : note->pCurItem;
        if (item != nullptr && item->pChild != nullptr) {
            m_tree.SetItemImageKey(
                item, (item->dwState & DSTIS_EXPANDED) ? "FOLDER_O_S_GREEN" : "FOLDER_S_GREEN");
            m_tree.Invalidate(FALSE);
        }
    }
    return CDSDialog::OnNotify(wParam, lParam, result);
}

void CMonitorConfigBaseDlg::CollectInstances(CDSTreeCtrl::Node* first,
                                             const CMonitorProperty& group) {
    for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        auto* node = static_cast<EntityTreeNode*>(item->pData);
        if (node != nullptr && node->m_strPath == group.m_strPath && node->m_nKind != 1) {
            const std::string key = group.InstanceKeyText(*node);
            const bool ticked = Ticked(item), has = Contains(m_existing, key);
            if (ticked != has) {
                auto copy = std::make_unique<CMonitorProperty>();
                group.CopyTo(*copy);
                if (copy->m_pGroup) FillPropGroupValues(*node, *copy->m_pGroup);
                copy->m_strKeyText = key;
                (ticked ? m_toAdd : m_toRemove).push_back(std::move(copy));
            }
        }
        CollectInstances(item->pChild, group);
    }
}

void CMonitorConfigBaseDlg::OnOK() {
    m_toAdd.clear();
    m_toRemove.clear();
    for (CDSTreeCtrl::Node* item = m_tree.GetRootItem(); item != nullptr; item = item->pNext) {
        auto* entry = static_cast<CMonitorProperty*>(item->pData);
        if (entry == nullptr || !IsEntryItem(item)) continue;
        if (entry->m_nKind == CMonitorProperty::kGroup) {
            CollectInstances(item->pChild, *entry);
            continue;
        }
        const std::string key = entry->SingleKeyText();
        const bool ticked = Ticked(item), has = Contains(m_existing, key);
        if (ticked == has) continue;
        auto copy = std::make_unique<CMonitorProperty>();
        entry->CopyTo(*copy);
        copy->m_strKeyText = key;
        (ticked ? m_toAdd : m_toRemove).push_back(std::move(copy));
    }
    if (m_pOwner != nullptr) {
        for (const auto& entry : m_toAdd) m_pOwner->m_toAdd.push_back(entry.get());
        for (const auto& entry : m_toRemove) m_pOwner->m_toRemove.push_back(entry.get());
        m_pOwner->EndWith(IDOK);
    }
}

void CMonitorConfigBaseDlg::OnCancel() {
    if (m_pOwner != nullptr) m_pOwner->EndWith(IDCANCEL);
}

bool CMonitorConfigBaseDlg::RefreshListening() const {
    return m_pRelay && m_pRelay->m_hWnd != nullptr;
}

void CMonitorConfigBaseDlg::OnRefreshProperties() {
    if (m_pDevice == nullptr || !m_source.selfGetPlugins || !m_source.startFetch ||
        !m_source.runOutput)
        return;
    const auto plugins = m_source.selfGetPlugins(*m_pDevice);
    if (plugins.empty()) return;
    if (m_pRelay && m_pRelay->m_hWnd != nullptr) m_pRelay->DestroyWindow();
    m_pRelay = std::make_unique<Relay>(*this);
    m_pRelay->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    if (!m_source.startFetch(*m_pDevice, plugins, m_pRelay.get())) {
        m_pRelay->DestroyWindow();
        return;
    }
    HWND self = m_hWnd;
    const INT_PTR result =
        m_source.runOutput(*m_pDevice, plugins, [this](CWnd* shown) { m_pOutput = shown; });
    if (!::IsWindow(self)) return;
    m_pOutput = nullptr;
    if (result == IDOK) {
        FillTree();
    } else if (m_pRelay && m_pRelay->m_hWnd != nullptr) {
        // Cancelled: the fetch still running tells nobody.
        m_pRelay->DestroyWindow();
    }
}

LRESULT CMonitorConfigBaseDlg::OnFetchDone(WPARAM, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    if (m_pOutput != nullptr && m_pOutput->m_hWnd != nullptr && m_pOutput->IsWindowVisible())
        m_pOutput->SendMessage(WM_COMMAND, IDOK, 0);
    if (text != nullptr && text[0] != '\0') ShowNoticeBox(text, std::string(), 0);
    std::free(text);
    return 0;
}

void CMonitorConfigBaseDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (!m_bLaidOut || cx <= 0 || cy <= 0) return;
    ReLayChild(*this, kTree, m_rcLast, cx, cy, kScaleStretch);
    for (int id : {IDOK, IDCANCEL, kRefresh})
        ReLayChild(*this, id, m_rcLast, cx, cy, kScaleFollowRight);
    m_rcLast = CRect(0, 0, cx, cy);
}
