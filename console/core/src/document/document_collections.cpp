#include "console/core/document_collections.h"

#include <new>
#include <unordered_set>
#include <vector>

#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "console/data/key_handle_pool.h"
#include "console/data/monitor_record.h"
#include "console/data/passive_log_record.h"

namespace {

// Runs `load` with a leased ZQ_INI handle of the console's server; nothing without a handle.
template <typename Load>
void LoadWithLease(Load load) {
    std::string server = GetDataHost().GetServerAddress();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) == 1) load(server, lease.Key());
}

// Makes the member's object when it has none; false when it cannot be allocated.
template <typename T>
bool Make(std::unique_ptr<T>& member) {
    if (!member) member.reset(new (std::nothrow) T);
    return member != nullptr;
}

}  // namespace

CDocumentCollections::CDocumentCollections(CHqDataDocoment& document) : m_document(document) {}

CDocumentCollections::~CDocumentCollections() = default;

CHandtailorSet* CDocumentCollections::GetHandtailorData(bool reload) {
    if (m_pHandtailor && !reload) return m_pHandtailor.get();
    if (!Make(m_pHandtailor)) return nullptr;
    LoadWithLease([&](const std::string& server, void*& key) {
        LoadHandtailorSet(*m_pHandtailor, server, key);
    });
    return m_pHandtailor.get();
}

ManageViewList* CDocumentCollections::GetManageViews(bool reload) {
    if (m_pManageViews && !reload) return m_pManageViews.get();
    m_pManageViews.reset();
    if (!Make(m_pManageViews)) return nullptr;
    LoadWithLease([&](const std::string& server, void*& key) {
        LoadManageViews(*m_pManageViews, server, key);
    });
    return m_pManageViews.get();
}

MonitorViewList* CDocumentCollections::GetMonitorViews(bool reload) {
    if (m_pMonitorViews && !reload) return m_pMonitorViews.get();
    m_pMonitorViews.reset();
    if (!Make(m_pMonitorViews)) return nullptr;
    LoadWithLease([&](const std::string& server, void*& key) {
        LoadMonitorViews(*m_pMonitorViews, server, key);
    });
    return m_pMonitorViews.get();
}

MyViewList* CDocumentCollections::GetMyViews(bool reload) {
    if (m_pMyViews && !reload) return m_pMyViews.get();
    if (!Make(m_pMyViews)) return nullptr;
    m_pMyViews->m_strUserId = GetDataHost().GetUserId();
    LoadWithLease(
        [&](const std::string& server, void*& key) { LoadMyViews(*m_pMyViews, key, server); });
    return m_pMyViews.get();
}

PollingServerList* CDocumentCollections::GetPollingServers() {
    if (m_pPollingServers) return m_pPollingServers.get();
    if (!Make(m_pPollingServers)) return nullptr;
    LoadWithLease(
        [&](const std::string& server, void*&) { LoadPollingServers(*m_pPollingServers, server); });
    return m_pPollingServers.get();
}

CHqUObject* CDocumentCollections::GetHqUObject() {
    // Task-server lookups of worker threads ask for it too: made and refreshed once.
    std::lock_guard<std::mutex> guard(m_hquLock);
    if (m_pHqUObject) return m_pHqUObject.get();
    if (!Make(m_pHqUObject)) return nullptr;
    m_pHqUObject->Refresh(GetDataHost().GetServerAddress());
    return m_pHqUObject.get();
}

CMonitorRecord* CDocumentCollections::GetMonitorRecord() {
    Make(m_pMonitorRecord);
    return m_pMonitorRecord.get();
}

CPassiveLogRecord* CDocumentCollections::GetPassiveLogRecord() {
    Make(m_pPassiveLogRecord);
    return m_pPassiveLogRecord.get();
}

void* CDocumentCollections::GetSlot(std::type_index type, bool reload) {
    document_slots::ErasedType kind;
    if (!document_slots::Find(type, kind)) return nullptr;
    auto held = m_slots.find(type);
    if (held != m_slots.end() && held->second) {
        if (!reload || kind.reload == DocumentSlotReload::kNone) return held->second.get();
        // Replaced: the old list goes before the new one is made.
        if (kind.reload == DocumentSlotReload::kReplace) held->second.reset();
    }
    if (held == m_slots.end() || !held->second) {
        void* made = kind.make ? kind.make() : nullptr;
        if (made == nullptr) return nullptr;
        held = m_slots
                   .insert_or_assign(
                       type, std::unique_ptr<void, SlotDeleter>(made, SlotDeleter{kind.free}))
                   .first;
    }
    void* list = held->second.get();
    if (kind.load)
        LoadWithLease([&](const std::string& server, void*& key) { kind.load(list, server, key); });
    return list;
}

int CDocumentCollections::SetEditingObject(const std::string& id, std::uint32_t value) {
    std::lock_guard<std::mutex> guard(m_editingLock);
    m_editing[id] = value;
    return 1;
}

int CDocumentCollections::RemoveEditingObject(const std::string& id) {
    std::lock_guard<std::mutex> guard(m_editingLock);
    m_editing.erase(id);
    return 1;
}

int CDocumentCollections::FindEditingObject(const std::string& id, std::uint32_t& value) const {
    TreeData* node = nullptr;
    bool isNode = m_document.FindTreeData(id, node) == 0;
    std::lock_guard<std::mutex> guard(m_editingLock);
    auto found = m_editing.find(id);
    if (found == m_editing.end()) return 0;
    value = found->second;
    return isNode ? 1 : 0;
}

void CDocumentCollections::CollectSubtreeIds(const std::string& id,
                                             std::list<std::string>& out) const {
    // An explicit stack: no depth of tree exhausts the thread's stack.
    std::vector<std::string> pending{id};
    std::unordered_set<std::string> seen;
    while (!pending.empty()) {
        std::string current = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(current).second) continue;
        out.push_back(current);
        TreeData* node = nullptr;
        if (m_document.FindTreeData(current, node) != 0 || node == nullptr) continue;
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back((*child)->GetId().GetString());
    }
}

// ---- The document's forwarders. ----

CDocumentCollections* CHqDataDocoment::MakeDocumentCollections(CHqDataDocoment& document) {
    return new CDocumentCollections(document);
}

void CHqDataDocoment::CollectionsDeleter::operator()(CDocumentCollections* collections) const {
    delete collections;
}

CHandtailorSet* CHqDataDocoment::GetHandtailorData(int reload) {
    return m_pCollections->GetHandtailorData(reload != 0);
}
ManageViewList* CHqDataDocoment::GetManageViews(int reload) {
    return m_pCollections->GetManageViews(reload != 0);
}
MonitorViewList* CHqDataDocoment::GetMonitorViews(int reload) {
    return m_pCollections->GetMonitorViews(reload != 0);
}
MyViewList* CHqDataDocoment::GetMyViews(int reload) {
    return m_pCollections->GetMyViews(reload != 0);
}
PollingServerList* CHqDataDocoment::GetPollingServers() {
    return m_pCollections->GetPollingServers();
}
CHqUObject* CHqDataDocoment::GetHqUObject() { return m_pCollections->GetHqUObject(); }
CMonitorRecord* CHqDataDocoment::GetMonitorRecord() { return m_pCollections->GetMonitorRecord(); }
void* CHqDataDocoment::GetDocumentSlot(std::type_index type, bool reload) {
    return m_pCollections->GetSlot(type, reload);
}
CPassiveLogRecord* CHqDataDocoment::GetPassiveLogRecord() {
    return m_pCollections->GetPassiveLogRecord();
}
int CHqDataDocoment::SetEditingObject(const std::string& id, std::uint32_t value) {
    return m_pCollections->SetEditingObject(id, value);
}
int CHqDataDocoment::RemoveEditingObject(const std::string& id) {
    return m_pCollections->RemoveEditingObject(id);
}
int CHqDataDocoment::FindEditingObject(const std::string& id, std::uint32_t& value) const {
    return m_pCollections->FindEditingObject(id, value);
}
void CHqDataDocoment::CollectSubtreeIds(const std::string& id, std::list<std::string>& out) const {
    m_pCollections->CollectSubtreeIds(id, out);
}
