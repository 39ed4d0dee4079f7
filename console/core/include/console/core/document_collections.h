// The collections of the data document that only some pages need, each made on the first
// request: a leased ZQ_INI handle of the console's server (the data host's address) is taken,
// the collection's loader fills the new object, and the document keeps it for later callers.
// Without a handle the new collection stays empty and is kept all the same.
//
// Reloads, when asked: hand-tailored views and my views are loaded again into the same object
// (pages may hold their views); the management- and monitor-view lists are replaced by new
// ones loaded afresh (the old list and its groups are destroyed). My views take the logged-in
// user's id on every load, so a reload after a change of user reads the new user's views.
//
// Beside them, the document slots: lists of later areas' types (document_slots.h), made, filled
// and reloaded by the same steps with what their area registered, and freed first when the
// document goes.
//
// Beside them: the editing map (which objects have an edit dialog open) under a lock of its
// own, and the ids of a subtree of the node map.
//
// Threads: the collections are made, reloaded and read on the user-interface thread only and
// take no lock; the editing map may be used from any thread, and so may the HqU object's
// accessor (worker threads look task servers up in it), which makes it under a lock of its own.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "console/core/handtailor.h"
#include "console/core/my_view.h"
#include "console/core/polling_servers.h"
#include "console/core/view_groups.h"

class CHqDataDocoment;
class CHqUObject;
class CMonitorRecord;
class CPassiveLogRecord;

class CDocumentCollections {
public:
    explicit CDocumentCollections(CHqDataDocoment& document);
    ~CDocumentCollections();
    CDocumentCollections(const CDocumentCollections&) = delete;
    CDocumentCollections& operator=(const CDocumentCollections&) = delete;

    CHandtailorSet* GetHandtailorData(bool reload);
    ManageViewList* GetManageViews(bool reload);
    MonitorViewList* GetMonitorViews(bool reload);
    MyViewList* GetMyViews(bool reload);
    PollingServerList* GetPollingServers();
    // Refreshed once, for the console's server, when first made. Any thread.
    CHqUObject* GetHqUObject();
    CMonitorRecord* GetMonitorRecord();
    CPassiveLogRecord* GetPassiveLogRecord();
    // The list of the registered slot type `type`: made on first use and filled through a leased
    // ZQ_INI handle (when one is had); with `reload` filled again in place, replaced, or left,
    // as its registration says. Null for a type no area registered, or when the list cannot be
    // made (a later call tries again).
    void* GetSlot(std::type_index type, bool reload);

    // Under the editing lock: stores `value` under `id` (replacing an earlier one); 1.
    int SetEditingObject(const std::string& id, std::uint32_t value);
    // Under the editing lock: forgets `id` (nothing when absent); 1.
    int RemoveEditingObject(const std::string& id);
    // TRUE when `id` is both a node of the document and in the editing map. Whenever the id is
    // in the map its value is written to `value`, also when the answer is FALSE.
    int FindEditingObject(const std::string& id, std::uint32_t& value) const;

    // Appends `id` and the ids of its descendants in the node map to `out`, depth first in
    // pre-order (a node before its children, children in their order). An id that is not a
    // node is appended alone; a node met a second time (a damaged tree) is not walked again.
    void CollectSubtreeIds(const std::string& id, std::list<std::string>& out) const;

private:
    CHqDataDocoment& m_document;
    std::unique_ptr<CHandtailorSet> m_pHandtailor;
    std::unique_ptr<ManageViewList> m_pManageViews;
    std::unique_ptr<MonitorViewList> m_pMonitorViews;
    std::unique_ptr<MyViewList> m_pMyViews;
    std::unique_ptr<PollingServerList> m_pPollingServers;
    std::unique_ptr<CHqUObject> m_pHqUObject;
    std::unique_ptr<CMonitorRecord> m_pMonitorRecord;
    std::unique_ptr<CPassiveLogRecord> m_pPassiveLogRecord;

    std::mutex m_hquLock;  // guards the making of m_pHqUObject
    mutable std::mutex m_editingLock;
    std::unordered_map<std::string, std::uint32_t> m_editing;

    // Frees a slot's list with the function its type registered.
    struct SlotDeleter {
        void (*free)(void*) = nullptr;
        void operator()(void* list) const {
            if (list != nullptr && free != nullptr) free(list);
        }
    };
    // Declared last, so freed first: a later area's list may point into the lists above.
    std::unordered_map<std::type_index, std::unique_ptr<void, SlotDeleter>> m_slots;
};
