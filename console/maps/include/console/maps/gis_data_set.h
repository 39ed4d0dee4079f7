// CGisDataSet: every item of the GIS page by id, as stored under ZQ_INI "GIS" (one sub-key per
// item, "maxId" the id the next new item gets; ids are never handed out twice). The data
// document owns the set as a slot (document_slots.h, registered by RegisterMaps and filled from
// the server when first asked for, GetGisDataSet); the set owns its items, and an item removed
// from it is freed. User-interface thread only; the set takes no lock.
//
// The operations take the caller's ZQ_INI key handle (a leased Datalane handle) and leave it
// wherever they last moved it. Where a re-point at "GIS" fails for want of a connection (107),
// "GIS" is opened afresh on the console's server into the same handle. Results: 1 success,
// 0 failure; failures write one debugger-output line where it helps.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/maps/d_gis_item.h"

class CHqDataDocoment;

class CGisDataSet {
public:
    CGisDataSet() = default;
    CGisDataSet(const CGisDataSet&) = delete;
    CGisDataSet& operator=(const CGisDataSet&) = delete;

    // The item of that id, or null.
    CDGisItem* Find(int id) const;
    // Stores the item under its id (replacing, and freeing, an item of that id). The stored
    // item.
    CDGisItem* Put(std::unique_ptr<CDGisItem> item);
    // The ids of the links that begin or end at the point `id`, in id order.
    std::vector<int> LinksOfPoint(int id) const;

    // Adds one item per sub-key of "GIS", in the order listed. An item whose key names no id
    // (its key unreachable, or "zq_id" missing) stays out; a partly read item enters under the
    // id it read (a later one of the same id replaces it). 0 when "GIS" cannot be reached or
    // listed.
    int LoadGisData(void*& key);
    // Makes "GIS\<name>" and appends the item's properties there. 0 when "GIS" cannot be
    // reached or the sub-key made or reached; 1 once it got so far.
    static int WriteGisItemKey(const CDGisItem& item, void*& key, const std::string& name);
    // Re-points at "GIS" and saves the item on its key (CDGisItem::SaveGisItem).
    static int UpdateGisItem(const CDGisItem& item, void*& key);
    // Deletes the item's key, then takes it out of the set and frees it. On failure the item
    // stays in the set, alive. 0 for a null item.
    int DeleteGisItem(void*& key, CDGisItem* item);
    // Deletes "GIS\<name>": 1 when both re-points succeeded (the delete's own answer is not
    // looked at).
    static int DeleteGisItemKey(void*& key, const std::string& name);

    std::map<int, std::unique_ptr<CDGisItem>> m_items;
};

// Gives the item the id "maxId" holds, writes "maxId" + 1 and the item's key, and on success
// moves the item into the set (`item` is then null). The first add makes "GIS" with "maxId" 0.
// On failure the caller keeps the item; an id handed out stays used also when the key's write
// fails.
int AddGisItem(CGisDataSet& set, void*& key, std::unique_ptr<CDGisItem>& item);

// Deletes the item `id` and, for a point, first every link that begins or ends at it. The links'
// ids are collected before any is deleted; each deletion calls `removeGraphic` with the id, then
// takes a ZQ_INI lease of its own on the console's server and deletes with it (an item whose
// lease cannot be had stays). The number of items deleted.
int DeleteGisItemWithLinks(CGisDataSet& set, int id,
                           const std::function<void(int id)>& removeGraphic);

// The document's GIS item set (made and loaded on first use; null when it cannot be made).
CGisDataSet* GetGisDataSet(CHqDataDocoment& document);
