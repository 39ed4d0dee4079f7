// CVisioTopo: one Visio drawing kept on the data server under ZQ_INI "Visio\<name>" (its
// exported pages zipped in the property "zip", an optional display label in "zqlabel").
// The drawing's name is the sub-key's name and also the archive's file name on disk.
//
// Entries belong to a CVisioCollection (visio_collection.h). The server calls lease their own
// ZQ_INI handle from the key pool; the object itself takes no lock.
#pragma once

#include <cstdint>
#include <string>

class CVisioTopo {
public:
    // The label a drawing without a stored one shows: its name up to the first '.', when that
    // point stands at position 1 or later; else the whole name ("net.zip" -> "net", ".zip" and
    // "net" stay whole, "a.b.zip" -> "a").
    static std::string LabelFromName(const std::string& name);

    // Fills name and label from the key the handle stands at (a stored non-empty "zqlabel"
    // wins over the name rule). 1.
    int LoadFromKey(void*& key, const std::string& name);
    // Deletes the drawing's key on `server`: 1 when the key was reached (the delete's own answer
    // is not looked at), 0 when no handle could be leased or the key is gone.
    int RemoveFromServer(const std::string& server) const;
    // Writes the label as "zqlabel" on `server`: 1 when the key was reached, else 0.
    int StoreLabel(const std::string& server) const;

    // The key path of the drawing: "Visio\<name>".
    std::string KeyPath() const;

    std::string m_strLabel;
    std::string m_strName;
    // The worker that last worked out this drawing's state as a sub-drawing, and what it found.
    std::int32_t m_nEvalThread = 0;
    std::int32_t m_nCachedState = 0;
};
