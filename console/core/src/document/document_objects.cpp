// The document's own objects and snapshots for walks over all of them.
#include <algorithm>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"

void CHqDataDocoment::CopyCommObjs(std::vector<std::pair<std::string, CCommObj*>>& out) const {
    std::vector<std::pair<std::string_view, CCommObj*>> views;
    CopyCommObjIds(views);
    out.clear();
    out.reserve(views.size());
    for (const auto& [id, object] : views) out.emplace_back(std::string(id), object);
}

void CHqDataDocoment::CopyCommObjIds(std::vector<std::pair<std::string_view, CCommObj*>>& out,
                                     bool sorted) const {
    {
        std::shared_lock<std::shared_mutex> guard(m_idLock);
        out.clear();
        out.reserve(m_nObjects);
        m_ids.ForEach([&out](const IdText& id, const IdEntry& entry) {
            if (entry.object != NotHeld<CCommObj>()) out.emplace_back(id.view(), entry.object);
        });
    }
    if (!sorted) return;
    // A stable order by id (the table keeps its entries in the order they were made).
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::size_t CHqDataDocoment::TreeDataCount() const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    return m_nNodes;
}

void CHqDataDocoment::LoadedObjectDeleter::operator()(CCommObj* object) const { delete object; }

CCommObj* CHqDataDocoment::KeepCommObj(std::unique_ptr<CCommObj> object) {
    CCommObj* raw = object.release();
    std::lock_guard<std::mutex> guard(m_loadedObjectsLock);
    m_loadedObjects.emplace_back(raw);
    return raw;
}

void CHqDataDocoment::PutLoadedCommObj(const std::string& id, std::unique_ptr<CCommObj> object) {
    CCommObj* kept = KeepCommObj(std::move(object));
    // Filed under its own id, the object's copy of the text is the entry's key too.
    if (kept != nullptr && kept->m_strId == id)
        SetCommObjWithId(kept->m_strId, kept);
    else
        SetCommObj(id, kept);
}
