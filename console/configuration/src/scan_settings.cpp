#include "console/configuration/scan_settings.h"

#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/nnm_records.h"
#include "datalane/datalane.h"

namespace {

constexpr const char* kTable = "NNM";
constexpr const char* kKey = "ScanConfig";
constexpr const char* kMain = "_comm";
constexpr int kStoredThreadsDefault = 800;

std::string FurtherName(int n) { return std::string(kMain) + std::to_string(n); }

// A leased NNM handle moved to ScanConfig.
bool OpenScanConfig(CKeyHandleLease& lease, const std::string& server) {
    return AcquireKeyHandle(&lease, kTable, server) == 1 &&
           ReopenSubKey(lease.Key(), kKey, 8) == kKeyOk;
}

}  // namespace

bool ScanSettings::Read(const std::string& server) {
    CKeyHandleLease lease;
    if (!OpenScanConfig(lease, server)) return false;
    void*& key = lease.Key();
    community = GetKeyPropertyString(kMain, "", key);
    scanPublic = GetKeyPropertyInt("ScanPublic", 0, key);
    scanQuick = GetKeyPropertyInt("ScanQuick", 1, key);
    threads = GetKeyPropertyInt("ScanThreadNum", kStoredThreadsDefault, key);
    communities.clear();
    for (int n = 1; n <= kMaxStoredCommunities; ++n) {
        std::string text = GetKeyPropertyString(FurtherName(n), "", key);
        if (text.empty()) break;
        communities.push_back(std::move(text));
    }
    return true;
}

bool ScanSettings::SaveAdvanced(const std::string& server) const {
    CKeyHandleLease lease;
    if (!OpenScanConfig(lease, server)) return false;
    void*& key = lease.Key();
    for (int n = 1; n <= kMaxStoredCommunities; ++n)
        if (DeleteProperty(key, FurtherName(n)) != kKeyOk) break;
    bool written = PutKeyPropertyInt("ScanPublic", scanPublic ? 1 : 0, key) &&
                   PutKeyPropertyInt("ScanQuick", scanQuick ? 1 : 0, key) &&
                   PutKeyPropertyInt("ScanThreadNum", threads, key);
    for (std::size_t i = 0; written && i < communities.size(); ++i)
        written = PutKeyPropertyString(FurtherName(static_cast<int>(i) + 1), communities[i], key);
    return written;
}

bool ScanSettings::SaveCommunity(const std::string& server, const std::string& community) {
    CKeyHandleLease lease;
    return OpenScanConfig(lease, server) && PutKeyPropertyString(kMain, community, lease.Key());
}

bool ScanSettings::CommunitiesFit(const std::string& main, const std::vector<std::string>& others) {
    std::size_t bytes = main.empty() ? 0 : main.size() + 1;
    for (const std::string& other : others) bytes += other.size() + 1;
    // The area keeps one NUL of its own after the last item.
    return bytes < NnmWideCommand::kListSize;
}
