#include "console/netconfig/node_document.h"

#include <utility>

#include "arborstore/arborstore.h"
#include "console/core/app_data_lock.h"
#include "console/core/document_slots.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_helpers.h"
#include "console/data/console_utilities.h"
#include "console/data/ver_node.h"
#include "datalane/datalane.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

constexpr unsigned kOpenDotted = 8 | 0x20;
constexpr unsigned kChildByName = 0x10;

bool IsNoKey(void* key) { return key == nullptr || key == reinterpret_cast<void*>(-1); }

// A key handle of the local tree file, closed on every path.
class LocalKey {
public:
    LocalKey() = default;
    ~LocalKey() {
        if (!IsNoKey(m_key)) ARB_CloseARBHandle(m_key);
    }
    LocalKey(const LocalKey&) = delete;
    LocalKey& operator=(const LocalKey&) = delete;
    void*& Get() { return m_key; }

private:
    void* m_key = reinterpret_cast<void*>(-1);
};

}  // namespace

int CNodeDocument::SwitchOffOnServer(CCommObj& device) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string server = app != nullptr ? app->GetServerAddress() : std::string();
    const std::string user = app != nullptr ? app->GetUserId() : std::string();
    CAppDataLock lock;
    return device.TrackNetConfigChange(server, user);
}

CNodeDocument::CNodeDocument() : m_switchOff(SwitchOffOnServer) {}

CNodeDocument::~CNodeDocument() {
    EndLoops();
    if (m_pDocument != nullptr && m_pDocument->GetObjectRegistry().GetNodeDocument() == this)
        m_pDocument->GetObjectRegistry().SetNodeDocument(nullptr);
}

void CNodeDocument::Attach(CHqDataDocoment& document) {
    m_pDocument = &document;
    document.GetObjectRegistry().SetNodeDocument(this);
}

void CNodeDocument::AddRootNode(CCommObj& object) {
    if (!m_pRoot) m_pRoot = std::make_unique<CNetNode>();
    CNetNode& root = *m_pRoot;
    root.SetId(object.m_strId.str());
    root.SetLabel(object.m_strName.str());
    root.m_pParent = nullptr;
    root.m_nKind = object.m_nType;
    root.m_pObject = &object;
    root.m_nState.store(1);
    root.m_nChildState.store(CNetNode::kChildrenShown);
    StartThreads();
}

CNetNode* CNodeDocument::MakeNode(CCommObj& object, CNetNode* parent) {
    auto node = std::make_unique<CNetNode>();
    node->SetId(object.m_strId.str());
    node->m_nKind = object.m_nType;
    node->SetLabel(object.m_strName.str());
    node->m_pParent = parent;
    node->m_nState.store(ZqSrcDataToShowStat(object.m_nState, 0));
    node->m_nOrder = object.m_nIndex;
    node->m_pObject = &object;
    CNetNode* made = node.release();
    CNetNode::AddChild(parent, made);
    return made;
}

void CNodeDocument::AddNode(CCommObj& object, int fromLoad) {
    const std::string id = object.m_strId.str();
    const std::string parentId = GetParentId(id);
    if (parentId == id) return;
    if (object.m_nType == 1) {
        if (fromLoad != 1 || id.find("NetDevConfMgr") == std::string::npos) return;
        if (CNetNode* device = FindNode(parentId)) {
            device->m_nState.store(ZqSrcDataToShowStat(object.m_nState, 0));
            NotifyPane(device);
        }
        return;
    }
    if (object.m_nType == CNetNode::kKindDevice && !object.IsNetConfigEnabled()) return;
    CNetNode* parent = FindNode(parentId);
    if (parent == nullptr) parent = m_pRoot.get();
    if (parent == nullptr) return;  // nothing to hang it on before the root arrives
    CNetNode* node = MakeNode(object, parent);
    if (node->m_nKind == CNetNode::kKindDevice) QueuePendingDevice(node);
    RegisterNode(node);
}

int CNodeDocument::UpdateNodeResult(CCommObj& object) {
    if (CNetNode* node = FindNode(object.m_strId.str())) {
        node->SetLabel(object.m_strName.str());
        return object.IsNetConfigEnabled() ? 1 : 0;
    }
    if (!object.IsNetConfigEnabled()) return 0;
    AddNode(object, 0);
    return 0;
}

bool CNodeDocument::GetNodeValue(const std::string& id, int& value) {
    CNetNode* node = FindNode(id);
    if (node == nullptr) return false;
    value = static_cast<int>(node->ChildCount());
    return true;
}

CNetNode* CNodeDocument::FindNode(const std::string& id) const {
    std::lock_guard<std::mutex> guard(m_mapLock);
    auto found = m_idMap.find(id);
    return found == m_idMap.end() ? nullptr : found->second;
}

void CNodeDocument::RegisterNode(CNetNode* node) {
    if (node == nullptr) return;
    std::lock_guard<std::mutex> guard(m_mapLock);
    m_idMap[node->m_strId] = node;
}

int CNodeDocument::RemoveNode(const std::string& id, bool alreadySaved) {
    CCommObj* object = nullptr;
    if (m_pDocument == nullptr || m_pDocument->FindCommObj(id, object) != 0) return 0;
    CNetNode* node = FindNode(id);
    int result = 1;
    if (node != nullptr) {
        switch (node->m_nKind) {
            case CNetNode::kKindDevice:
                if (!alreadySaved && object != nullptr && m_switchOff)
                    result = m_switchOff(*object);
                break;
            case CNetNode::kKindGroup:
            case CNetNode::kKindRoot:
                result = 0;
                break;
            case CNetNode::kKindVersion: {
                LocalKey local;
                result = 0;
                if (ARB_OpenKey(m_pDocument->m_hGroupCache, local.Get(), "ZQSE", "", 8) == 1) {
                    CHqBaseApp* app = CHqBaseApp::PeekInstance();
                    void* none = reinterpret_cast<void*>(-1);
                    void*& server = app != nullptr ? app->GetEntityRootKey() : none;
                    result = DeleteVersionKeys(server, local.Get(), id) ? 1 : 0;
                }
                break;
            }
            default:
                break;
        }
        // A device the server still manages (its switch-off refused), or a version whose keys
        // are still there, stays in the tree.
        const bool kept =
            (node->m_nKind == CNetNode::kKindDevice || node->m_nKind == CNetNode::kKindVersion) &&
            result != 1;
        if (kept) return result;
        if (node->m_pParent != nullptr) CNetNode::RemoveChild(node->m_pParent, node);
    }
    {
        std::lock_guard<std::mutex> guard(m_mapLock);
        m_idMap.erase(id);
    }
    // The node leaves the tree but stays valid for whoever holds it: the document keeps it.
    if (node != nullptr && node != m_pRoot.get()) {
        std::lock_guard<std::mutex> guard(m_mapLock);
        m_removed.emplace_back(node);
    }
    return result;
}

bool CNodeDocument::DeleteVersionKeys(void*& serverRootKey, void*& localKey,
                                      const std::string& id) {
    if (!IsNoKey(serverRootKey) && ReopenSubKey(serverRootKey, id, kOpenDotted) == 1) {
        const int rc = DeleteKey(serverRootKey);
        if (rc != 1) LogDatalaneError(static_cast<unsigned>(rc));
    }
    int last = 0;
    if (ARB_ReopenSubKey(localKey, id, kOpenDotted) == 1) {
        last = ARB_DeleteKey(localKey);
        if (last != 1) LogDatalaneError(static_cast<unsigned>(last));
    }
    return last == 1;
}

void CNodeDocument::QueuePendingDevice(CNetNode* node) {
    {
        std::lock_guard<std::mutex> guard(m_pendingLock);
        m_pending.push_back(node);
    }
    if (const DWORD loader = m_dwLoaderThread.load(); loader != 0)
        PostThreadMessage(loader, kMsgPendingDevices, 0, 0);
}

void CNodeDocument::SetGroupCacheFilling(bool filling) {
    m_bGroupCacheFilling.store(filling);
    if (filling) return;
    // What waited is read now.
    if (const DWORD loader = m_dwLoaderThread.load(); loader != 0)
        PostThreadMessage(loader, kMsgPendingDevices, 0, 0);
}

CNetNode* CNodeDocument::PopPendingDevice() {
    std::lock_guard<std::mutex> guard(m_pendingLock);
    if (m_pending.empty()) return nullptr;
    CNetNode* node = m_pending.front();
    m_pending.pop_front();
    return node;
}

void CNodeDocument::LoadVersionNodes(CNetNode* device) {
    if (device == nullptr || m_pDocument == nullptr) return;
    LocalKey key;
    if (ARB_OpenKey(m_pDocument->m_hGroupCache, key.Get(), "ZQSE", "", 8) != 1) return;
    const std::string labelPath = device->m_strId + ".Label";
    if (ARB_ReopenSubKey(key.Get(), labelPath, kOpenDotted) != 1) return;
    std::list<std::string> names;
    if (ARB_SelectSubKeys(key.Get(), names) != 1) return;
    for (const std::string& name : names)
        if (!AddVersionNode(name, key.Get(), labelPath, device)) return;
    device->m_nVersionsLoaded.store(1);
}

bool CNodeDocument::AddVersionNode(const std::string& name, void*& key,
                                   const std::string& labelPath, CNetNode* device) {
    auto node = std::make_unique<CNetNode>();
    node->SetId(name);
    node->m_pParent = device;
    node->m_nKind = CNetNode::kKindVersion;
    // The label key is listed by its name below "<device>.Label": the handle goes back there
    // and down to the one child.
    if (ARB_ReopenSubKey(key, labelPath, kOpenDotted) != 1 ||
        ARB_ReopenSubKey(key, name, kOpenDotted | kChildByName) != 1)
        return false;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (ARB_SelectKeyPropertys(key, properties) != 1) return false;
    vorn::TimeFace created;
    std::string comment;
    for (const auto& [property, value] : properties) {
        if (property == "CreateTime") {
            value.GetTimeFace(created);
        } else if (property == "Comment") {
            comment = FormatVariableValue(value);
        } else if (property == "Label") {
            node->SetLabel(FormatVariableValue(value));
        }
    }
    node->m_pVersionInfo = std::make_unique<CVERNode>(created, 0, std::string(), comment);
    CNetNode::AddChild(device, node.release());
    return true;
}

void CNodeDocument::ApplyNetStateChange(const std::string& id, int state) {
    const std::string deviceId = GetParentId(id);
    CCommObj* object = nullptr;
    if (m_pDocument == nullptr || m_pDocument->FindCommObj(deviceId, object) != 0) return;
    CNetNode* node = FindNode(deviceId);
    if (node == nullptr) return;
    node->m_nState.store(ZqSrcDataToShowStat(state, 0));
    NotifyPane(node);
}

void CNodeDocument::NotifyPane(CNetNode* node) {
    HWND pane = GetViewWindow(kViewCodeNetworkConfig);
    if (pane != nullptr) PostMessage(pane, kMsgNodeState, 0, reinterpret_cast<LPARAM>(node));
}

void MakeNodeDocument(CHqDataDocoment& document) {
    if (document.GetObjectRegistry().GetNodeDocument() != nullptr) return;
    CNodeDocument* nodes = document.GetDocumentSlot<CNodeDocument>();
    if (nodes != nullptr) nodes->Attach(document);
}
