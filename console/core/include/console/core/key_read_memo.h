// The key readings of one load of the group tree. A load needs some keys more than once (an
// account's record for its group's member list and again for the account itself; a group's name
// for every member's list of groups; every account's relation entry), and each is read whole at
// most once per load: the first reading that succeeded is kept and handed out again. A failed
// reading is not kept, so a later step asks the server again, as it would without the memo.
//
// Lives for one load on the loading thread (the user-interface thread); no lock.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "console/data/packed_values.h"

class CKeyReadMemo {
public:
    // `relations`: UAUGRelation as the load read it at its start (null: it could not be read;
    // the accounts' entries are then read one by one).
    explicit CKeyReadMemo(const PropertyList* relations) : m_pRelations(relations) {}

    CKeyReadMemo(const CKeyReadMemo&) = delete;
    CKeyReadMemo& operator=(const CKeyReadMemo&) = delete;

    // The properties of the key at `path` (path mode `mode`): a copy of this load's earlier
    // reading, or read now by moving `handle` there. The Datalane status of the failed step, 1
    // when read. A reading served from the memo leaves the handle where it was.
    int Read(void*& handle, const std::string& path, unsigned mode, PropertyList& properties);

    const PropertyList* Relations() const { return m_pRelations; }
    // The relation entry of account `id` from the load's reading: 1 with its text, 7 (no such
    // property) when the account has none, 0 when the load has no reading of the relation key.
    int RelationEntry(std::int32_t id, std::string& text) const;

    // Readings done against the server (not served from the memo).
    int ServerReadings() const { return m_nServerReadings; }

private:
    const PropertyList* m_pRelations;
    std::map<std::pair<unsigned, std::string>, PropertyList> m_keys;
    int m_nServerReadings = 0;
};
