/*
 * Reads scope lists and threshold remarks out of the key tree. CollectScopeFromKeys walks a key
 * and its sub-keys depth first and appends each key's scope pieces to one list, while
 * ReadThresholdRemarks fetches a monitor's error and warning remarks.
 */
#include "console/alerts/fault_keys.h"

#include <list>

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr unsigned kFaultDottedPath = 40;
// Far deeper than any tree of groups; only a key tree that loops reaches it.
constexpr int kFaultScopeDepth = 64;

void SplitScopePieces(const std::string& text, std::vector<std::string>& list) {
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t at = text.find(';', from);
        if (at == std::string::npos) at = text.size();
        // Empty pieces are skipped and the last one needs no semicolon, so "a;;b" gives a and b,
        // where SplitFaultScope would stop after a.
        if (at > from) list.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string ThresholdRemark(void*& key, const std::string& path) {
    if (ReopenSubKey(key, path, kFaultDottedPath) != kKeyOk) return std::string();
    return GetKeyPropertyString("zqthresholdremark", "", key);
}

}  // namespace

void CollectScopeFromKeys(std::vector<std::string>& list, const std::string& path, void*& key,
                          int depth) {
    if (depth > kFaultScopeDepth) return;
    if (ReopenSubKey(key, path, kFaultDottedPath) != kKeyOk) return;
    // Pieces are appended as found, so an id named by several keys appears several times.
    SplitScopePieces(GetKeyPropertyString("Scope", "", key), list);
    std::list<std::string> names;
    // The names are copied out before the recursion, which moves the same handle to other keys.
    if (SelectSubKeys(key, names) != kKeyOk) return;
    for (const std::string& name : names) CollectScopeFromKeys(list, name, key, depth + 1);
}

void ReadThresholdRemarks(const std::string& monitorId, std::string& error, std::string& warning) {
    // Clearing first means that a failed read returns empty texts and not those of an earlier
    // monitor.
    error.clear();
    warning.clear();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) != 1) return;
    error = ThresholdRemark(lease.Key(), monitorId + ".Threshold.Error");
    warning = ThresholdRemark(lease.Key(), monitorId + ".Threshold.Warning");
}

}  // namespace alerts
