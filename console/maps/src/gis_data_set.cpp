/*
 * Holds map points and links in memory by id and mirrors them as subkeys of "GIS" on the server.
 * Callers pass a key handle by reference; the operations re-point it, and some open it afresh
 * after a lost connection, so no caller can count on where it stands afterwards. When items are
 * added or deleted, the server is changed first and the set follows only on success. The set owns
 * its items, so a pointer from Find or Put lasts until that id is replaced or deleted.
 */
#include "console/maps/gis_data_set.h"

#include <list>

#include "console/core/hq_data_docoment.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"

namespace {

constexpr unsigned kGisSetMode = 8;
constexpr const char* kGisKey = "GIS";
constexpr const char* kGisMaxId = "maxId";

void GisSetDebug(const char* line) { OutputDebugString(line); }

// Re-points at "GIS"; after a lost connection the key is opened afresh into the handle.
int ReopenGisKey(void*& key) {
    int status = ReopenSubKey(key, kGisKey, kGisSetMode);
    if (status == kKeyConnectionFailed) {
        CloseCTHandle(key);
        status = OpenKey(GetDataHost().GetServerAddress(), "ZQ_INI", kGisKey, key, kGisSetMode);
    }
    return status;
}

// Re-points at "GIS", making it with "maxId" 0 when it does not exist.
int ReopenOrMakeGisKey(void*& key) {
    int status = ReopenSubKey(key, kGisKey, kGisSetMode);
    if (status == kKeyMissing) {
        // The empty name moves the handle above "GIS", because a subkey is appended beneath the
        // key the handle stands on.
        if (ReopenSubKey(key, "", kGisSetMode) != kKeyOk) return 0;
        std::string name = kGisKey;
        if (AppendSubKey(key, name) != kKeyOk) return 0;
        if (ReopenSubKey(key, kGisKey, kGisSetMode) != kKeyOk) return 0;
        vorn::VariableData zero;
        zero.SetInt(0);
        status = AppendProperty(key, kGisMaxId, zero);
        if (status == kKeyOk) status = ReopenSubKey(key, kGisKey, kGisSetMode);
    }
    if (status == kKeyConnectionFailed) {
        CloseCTHandle(key);
        status = OpenKey(GetDataHost().GetServerAddress(), "ZQ_INI", kGisKey, key, kGisSetMode);
    }
    return status;
}

}  // namespace

CDGisItem* CGisDataSet::Find(int id) const {
    auto found = m_items.find(id);
    return found != m_items.end() ? found->second.get() : nullptr;
}

CDGisItem* CGisDataSet::Put(std::unique_ptr<CDGisItem> item) {
    if (item == nullptr) return nullptr;
    std::unique_ptr<CDGisItem>& slot = m_items[item->m_nId];
    // An item already held under this id is freed by the assignment, so older pointers to it go
    // stale.
    slot = std::move(item);
    return slot.get();
}

std::vector<int> CGisDataSet::LinksOfPoint(int id) const {
    std::vector<int> links;
    // A link that begins and ends at the same point is listed once.
    for (const auto& [linkId, item] : m_items)
        if (item->IsLink() && (item->m_nBGisId == id || item->m_nEGisId == id))
            links.push_back(linkId);
    return links;
}

int CGisDataSet::LoadGisData(void*& key) {
    if (ReopenGisKey(key) != kKeyOk) {
        GisSetDebug("LoadGisData: cannot reach GIS\r\n");
        return 0;
    }
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) {
        GisSetDebug("LoadGisData: cannot list GIS\r\n");
        return 0;
    }
    for (const std::string& name : names) {
        auto item = std::make_unique<CDGisItem>();
        item->LoadGisItem(key, std::string(kGisKey) + "\\" + name);
        // A key that names no id would enter under an id no item has: it stays out.
        if (item->m_nId == CDGisItem::kNoId) continue;
        // Loaded items are merged into the set: one with a known id replaces the held item, and
        // the others remain.
        Put(std::move(item));
    }
    return 1;
}

int CGisDataSet::WriteGisItemKey(const CDGisItem& item, void*& key, const std::string& name) {
    try {
        if (ReopenSubKey(key, kGisKey, kGisSetMode) != kKeyOk) return 0;
        std::string made = name;
        if (AppendSubKey(key, made) != kKeyOk) return 0;
        if (ReopenSubKey(key, std::string(kGisKey) + "\\" + name, kGisSetMode) != kKeyOk) return 0;
        item.AppendProperties(key);
        return 1;
    } catch (...) {
        // An exception from any call above becomes 0, so callers have a single kind of failure to
        // test for.
        GisSetDebug("WriteGisItemKey: the server calls failed\r\n");
        return 0;
    }
}

int CGisDataSet::UpdateGisItem(const CDGisItem& item, void*& key) {
    if (ReopenGisKey(key) != kKeyOk) {
        GisSetDebug("UpdateGisItem: cannot reach GIS\r\n");
        return 0;
    }
    return item.SaveGisItem(key);
}

int CGisDataSet::DeleteGisItemKey(void*& key, const std::string& name) {
    if (ReopenSubKey(key, kGisKey, kGisSetMode) != kKeyOk) return 0;
    // DeleteKey acts on the key the handle stands on, so a failed reopen has to return before it
    // is reached.
    if (ReopenSubKey(key, std::string(kGisKey) + "\\" + name, kGisSetMode) != kKeyOk) return 0;
    DeleteKey(key);
    return 1;
}

int CGisDataSet::DeleteGisItem(void*& key, CDGisItem* item) {
    if (item == nullptr) return 0;
    if (ReopenSubKey(key, kGisKey, kGisSetMode) != kKeyOk) return 0;
    if (DeleteGisItemKey(key, item->KeyName()) != 1) return 0;
    auto found = m_items.find(item->m_nId);
    // The address is compared as well as the id, so passing a separate copy does not remove the
    // held item. When the entry is erased the item is freed, and the caller's pointer must not be
    // used again.
    if (found != m_items.end() && found->second.get() == item) m_items.erase(found);
    return 1;
}

// Ownership passes to the set only when the result is 1; otherwise the caller still holds the
// item, perhaps with a new id.
int AddGisItem(CGisDataSet& set, void*& key, std::unique_ptr<CDGisItem>& item) {
    if (item == nullptr) return 0;
    if (ReopenOrMakeGisKey(key) != kKeyOk) {
        GisSetDebug("AddGisItem failed, Openkey GISKEY failed !\r\n");
        return 0;
    }
    vorn::VariableData maxId;
    if (GetKeyProperty(key, kGisMaxId, maxId) != kKeyOk) return 0;
    // "maxId" holds the next free id: at 7 the item becomes 7 and 8 is stored. The new number is
    // stored before the item's key is written, so a failed write skips an id instead of giving it
    // out twice.
    item->m_nId = VariableDataToInt(maxId);
    vorn::VariableData next;
    next.SetInt(item->m_nId + 1);
    if (!PutKeyProperty(key, kGisMaxId, next)) {
        GisSetDebug("AddGisItem Update MaxId failed !\r\n");
        return 0;
    }
    const int written = CGisDataSet::WriteGisItemKey(*item, key, item->KeyName());
    if (written == 1) set.Put(std::move(item));
    return written;
}

int DeleteGisItemWithLinks(CGisDataSet& set, int id,
                           const std::function<void(int id)>& removeGraphic) {
    CDGisItem* target = set.Find(id);
    if (target == nullptr) return 0;
    // Collected first: each deletion frees its item and changes the set.
    std::vector<int> doomed = target->IsLink() ? std::vector<int>() : set.LinksOfPoint(id);
    doomed.push_back(id);
    int deleted = 0;
    for (int each : doomed) {
        // The graphic is removed while the item still exists in the set.
        if (removeGraphic) removeGraphic(each);
        CKeyHandleLease lease;
        // A lease that cannot be had skips this item only. A point with three links returns 4 when
        // every deletion succeeds.
        if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) continue;
        deleted += set.DeleteGisItem(lease.Key(), set.Find(each));
    }
    return deleted;
}

CGisDataSet* GetGisDataSet(CHqDataDocoment& document) {
    return document.GetDocumentSlot<CGisDataSet>();
}
