#include "console/administration/nimbus_diagram.h"

#include <algorithm>
#include <limits>

#include "console/data/hqu_cluster.h"

namespace nimbus_diagram {

namespace {

template <class Map>
void PlaceLane(const Map& servers, std::int32_t kind, int top, int width,
               std::vector<BoxPlace>& out) {
    const int n = static_cast<int>(servers.size());
    if (n == 0) return;
    const int step = width / (2 * n);
    int x = step;
    for (const auto& [name, record] : servers) {
        if (!record) continue;
        out.push_back(BoxPlace{NimbusNodeTag{kind, name}, x, top});
        x += step;
    }
}

}  // namespace

int ChartHeight(int clientHeight) { return 6 * clientHeight / 10; }

int TableHeight(int chartHeight) {
    return chartHeight / 3 > kLaneHeight ? chartHeight : kMinTableHeight;
}

std::vector<BoxPlace> PlanBoxes(const CNimbusData& data, int tableWidth) {
    std::vector<BoxPlace> boxes;
    boxes.push_back(
        BoxPlace{NimbusNodeTag{NimbusNodeTag::kHqU, {}}, tableWidth / 2 - kHqULeftOffset, kHqUTop});
    PlaceLane(data.m_taskServers, NimbusNodeTag::kTaskServer, kTaskServerTop, tableWidth, boxes);
    PlaceLane(data.m_dbServers, NimbusNodeTag::kDBServer, kDBServerTop, tableWidth, boxes);
    return boxes;
}

std::string BoxCaption(const CNimbusData* data, const NimbusNodeTag& tag,
                       const std::string& serverAddress) {
    switch (tag.kind) {
        case NimbusNodeTag::kHqU:
            return serverAddress;
        case NimbusNodeTag::kTaskServer: {
            const TSInfo* record = tag.TaskServer(const_cast<CNimbusData*>(data));
            return record != nullptr ? record->name : tag.name;
        }
        case NimbusNodeTag::kDBServer: {
            const DBSInfo* record = tag.DBServer(data);
            return record != nullptr ? record->name : tag.name;
        }
        default:
            return tag.name;
    }
}

unsigned TimerPeriod(int refreshSeconds) {
    if (refreshSeconds <= 0) return 0;
    constexpr unsigned kMax = std::numeric_limits<unsigned>::max() / 1000u;
    return std::min(static_cast<unsigned>(refreshSeconds), kMax) * 1000u;
}

}  // namespace nimbus_diagram
