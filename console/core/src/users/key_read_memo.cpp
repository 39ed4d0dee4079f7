/*
 * Remembers key properties by mode and path during a load, so that a key needed twice is asked
 * from the server once.
 */
#include "console/core/key_read_memo.h"

#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace {

constexpr int kPropertyMissing = 7;

}  // namespace

// A hit leaves the handle where it was, so callers can't rely on its position afterwards. Failures
// aren't remembered, and they leave properties untouched.
int CKeyReadMemo::Read(void*& handle, const std::string& path, unsigned mode,
                       PropertyList& properties) {
    auto it = m_keys.find({mode, path});
    if (it != m_keys.end()) {
        properties = it->second;
        return kKeyOk;
    }
    ++m_nServerReadings;
    int status = ReopenSubKey(handle, path, mode);
    if (status != kKeyOk) return status;
    PropertyList read;
    status = SelectKeyPropertys(handle, read);
    if (status != kKeyOk) return status;
    properties = read;
    m_keys.emplace(std::make_pair(mode, path), std::move(read));
    return kKeyOk;
}

// 0 means no relation list is attached and the caller must read the entry itself.
int CKeyReadMemo::RelationEntry(std::int32_t id, std::string& text) const {
    if (m_pRelations == nullptr) return 0;
    const std::string name = std::to_string(id);
    for (const auto& [entry, value] : *m_pRelations) {
        if (entry != name) continue;
        text = VariableDataToString(value);
        return kKeyOk;
    }
    return kPropertyMissing;
}
