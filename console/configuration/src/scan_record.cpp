#include "console/configuration/scan_record.h"

#include <vector>

#include "console/data/data_host.h"
#include "foundation/values/time_face.h"

namespace {

constexpr int kTimePattern = 185;
constexpr const char* kNoGroup = "1";

}  // namespace

int FillScanRecord(NnmWideCommand& record, const ScanTarget& target,
                   const std::string& mainCommunity, const ScanSettings& settings,
                   const std::string& groupId) {
    std::vector<std::string> communities;
    if (!mainCommunity.empty()) communities.push_back(mainCommunity);
    communities.insert(communities.end(), settings.communities.begin(), settings.communities.end());
    if (communities.empty()) return kTextNoCommunity;
    if (!ScanSettings::CommunitiesFit(mainCommunity, settings.communities))
        return kTextCommunitiesTooLong;

    NnmWideCommand filled = record;
    CDataHost& host = GetDataHost();
    const std::string stamp = vorn::TimeFace(host.Now()).FormatPattern(host.LoadText(kTimePattern));
    filled.SetReplyQueue(host.GetUserId() + "_SearchDeviceMq_" + stamp);
    filled.SetNodeId(groupId.empty() ? kNoGroup : groupId);
    filled.SetKind(target.kind);
    filled.SetNumber(0);
    if (target.kind == ScanTarget::kRange) {
        filled.SetAddressRange(target.first, target.last);
    } else {
        filled.SetSubnet(target.address);
        if (target.kind == ScanTarget::kSubnet) filled.SetMask(target.mask);
    }
    filled.SetScanPublic(settings.scanPublic);
    filled.SetScanQuick(settings.scanQuick);
    if (filled.SetCommunities(communities) != communities.size()) return kTextCommunitiesTooLong;
    filled.SetThreadCount(settings.threads);
    record = filled;
    return 0;
}
