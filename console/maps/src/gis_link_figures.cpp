/*
 * Gathers the traffic figures of a map link and lays them out as text lines for its pop-up.
 * GisLinkInfoLines writes the lines for both ends, then has GetGisLinkFigures fill one record
 * whose slots are addressed by the figure indexes below. Raw values come from the begin monitor
 * when it can be read, otherwise from the end monitor, and FinishTraffic works on them together
 * with the link's speed. A negative slot selects the text for a missing value.
 */
#include "console/maps/gis_link_figures.h"

#include <cstdlib>

#include "console/core/base_app_helpers.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree_node.h"
#include "console/data/value_conversion.h"
#include "console/maps/d_gis_item.h"

namespace {

// BandwidthText's figures.
constexpr int kGisReceive = 0;
constexpr int kGisSend = 1;
constexpr int kGisUnicast = 2;
constexpr int kGisErrorRate = 3;
constexpr int kGisLossRate = 4;
constexpr int kGisReceiveUse = 5;
constexpr int kGisSendUse = 6;
constexpr int kGisSpeed = 7;
// Utilisation scales: the begin end's figures in 1024s, once an end monitor exists in 1000s.
constexpr double kGisBeginScale = 1024.0;
constexpr double kGisEndScale = 1000.0;

// Texts of the pop-up.
constexpr int kGisNoBeginDevice = 34670;
constexpr int kGisNoBeginInterface = 34798;
constexpr int kGisBeginDevice = 34428;
constexpr int kGisBeginLabel = 34059;
constexpr int kGisBeginIndex = 33762;
constexpr int kGisNoEndDevice = 32889;
constexpr int kGisEndDevice = 33909;
constexpr int kGisEndLabel = 34669;
constexpr int kGisEndIndex = 34427;
constexpr int kGisReceiveText = 33908;
constexpr int kGisReceiveNone = 33009;
constexpr int kGisSendText = 33510;
constexpr int kGisSendNone = 33148;
constexpr int kGisUnicastText = 34797;
constexpr int kGisUnicastNone = 32888;
constexpr int kGisLossText = 33147;
constexpr int kGisLossNone = 33907;
constexpr int kGisErrorText = 33630;
constexpr int kGisErrorNone = 34547;
constexpr int kGisReceiveUseText = 33146;
constexpr int kGisReceiveUseNone = 33509;
constexpr int kGisSendUseText = 34668;
constexpr int kGisSendUseNone = 34546;
constexpr int kGisSpeedText = 34426;
constexpr int kGisSpeedNone = 34174;

// The figures in the pop-up's order.
constexpr int kGisFigureOrder[] = {kGisReceive,   kGisSend,       kGisUnicast, kGisLossRate,
                                   kGisErrorRate, kGisReceiveUse, kGisSendUse, kGisSpeed};

// The text of a figure: its format when available, else the text for a missing value.
std::string GisFigureText(int figure, bool available) {
    CDataHost& host = GetDataHost();
    switch (figure) {
        case kGisReceive:
            return available ? host.LoadText(kGisReceiveText) : host.LoadText(kGisReceiveNone);
        case kGisSend:
            return available ? host.LoadText(kGisSendText) : host.LoadText(kGisSendNone);
        case kGisUnicast:
            return available ? host.LoadText(kGisUnicastText) : host.LoadText(kGisUnicastNone);
        case kGisLossRate:
            return available ? host.LoadText(kGisLossText) : host.LoadText(kGisLossNone);
        case kGisErrorRate:
            return available ? host.LoadText(kGisErrorText) : host.LoadText(kGisErrorNone);
        case kGisReceiveUse:
            return available ? host.LoadText(kGisReceiveUseText)
                             : host.LoadText(kGisReceiveUseNone);
        case kGisSendUse:
            return available ? host.LoadText(kGisSendUseText) : host.LoadText(kGisSendUseNone);
        // Takes kGisSpeed, and would also take an index not listed above.
        default:
            return available ? host.LoadText(kGisSpeedText) : host.LoadText(kGisSpeedNone);
    }
}

template <typename T>
std::string GisFormat(const std::string& pattern, const T& value) {
    // The pattern is a loaded text, so its placeholder has to suit the argument: a double for the
    // figures, an integer for an interface index.
    CString line;
    line.Format(pattern.c_str(), value);
    return line.GetString();
}

// Reads an interface monitor's values when its state is 1 to 4 (fetched once more when it holds
// none); true when read.
bool GisReadEnd(CCommObj& monitor, const GisMonitorAccess& access,
                const TrafficPositions& positions, BandwidthText& record, TrafficInputs& inputs) {
    // Fetched before the state is tested, so that the test sees the state after the fetch. State 4
    // passes here, although GetGisLinkState reads traffic only for 1 to 3.
    if (access.fetch) access.fetch(monitor);
    if (monitor.m_nState < 1 || monitor.m_nState > 4) return false;
    if (monitor.PartsView().m_values.empty() && access.fetch) access.fetch(monitor);
    std::vector<std::string> texts;
    for (const vorn::VariableData& value : monitor.PartsView().m_values.View())
        texts.push_back(VariableDataToString(value));
    TakeGisLinkValues(texts, positions, record, inputs);
    // True means that the state allowed reading, even if the monitor held no values after the
    // second fetch.
    return true;
}

CCommObj* GisObject(const GisMonitorAccess& access, const std::string& id) {
    return access.findObject ? access.findObject(id) : nullptr;
}

// The device line and, with a ZQSE lease, the interface line of one end.
void GisEndLines(std::vector<std::string>& lines, const GisMonitorAccess& access,
                 const std::string& deviceId, int index, bool begin) {
    CDataHost& host = GetDataHost();
    CCommObj* device = GisObject(access, deviceId);
    // An end without a device still gives two lines, one for the device and one for the interface.
    if (device == nullptr) {
        lines.push_back(begin ? host.LoadText(kGisNoBeginDevice) : host.LoadText(kGisNoEndDevice));
        lines.push_back(begin ? host.LoadText(kGisNoBeginInterface)
                              : host.LoadText(kGisNoEndDevice));
        return;
    }
    TreeData* node = access.findNode ? access.findNode(deviceId) : nullptr;
    // A device without a tree node is shown with an empty name.
    const std::string name = node != nullptr ? node->GetName().GetString() : std::string();
    lines.push_back(
        GisFormat(begin ? host.LoadText(kGisBeginDevice) : host.LoadText(kGisEndDevice), name));
    // Without a lease this end stops at its device line, so the number of lines per end varies.
    if (!access.canLeaseZqse || !access.canLeaseZqse()) return;
    const std::string label = device->GetInterfaceLabel(index).GetString();
    // The interface's label is preferred; its index is shown only when the label is empty.
    if (!label.empty()) {
        lines.push_back(
            GisFormat(begin ? host.LoadText(kGisBeginLabel) : host.LoadText(kGisEndLabel), label));
    } else {
        lines.push_back(
            GisFormat(begin ? host.LoadText(kGisBeginIndex) : host.LoadText(kGisEndIndex), index));
    }
}

}  // namespace

std::int64_t GetGisInterfaceSpeed(CCommObj* device, int index) {
    if (device == nullptr) return 0;
    // The device data is requested only while none is held; later calls use what is already there.
    if (EntityTreeNode::IsEmpty(device->PartsView().m_deviceData.View()))
        device->GetDeviceProperty();
    // The row is matched by text: index 3 looks for a "Name" of "3" under the interfaces.
    EntityTreeNode* row = EntityTreeNode::FindNode(
        *device->Parts().m_deviceData, "Auto\\Interfaces", "Name", std::to_string(index));
    std::string speed;
    if (row == nullptr || !EntityTreeNode::GetProp(*row, "zq_Speed", speed)) return 0;
    // Text that does not start with a number gives 0, the same result as a missing device, row or
    // property.
    return std::strtoll(speed.c_str(), nullptr, 10);
}

std::int64_t GetGisLinkSpeed(const CDGisItem& link, const GisMonitorAccess& access) {
    std::int64_t speed = GetGisInterfaceSpeed(GisObject(access, link.m_strDeviceId), link.m_nBPos);
    const std::int64_t end =
        GetGisInterfaceSpeed(GisObject(access, link.m_strEndDeviceId), link.m_nEPos);
    // The slower end limits the link: 1000000000 and 100000000 give 100000000. A speed of 0 or
    // less counts as unknown, so 0 and 100000000 also give 100000000.
    if (end > 0 && (speed <= 0 || end < speed)) speed = end;
    return speed;
}

void TakeGisLinkValues(const std::vector<std::string>& values, const TrafficPositions& positions,
                       BandwidthText& record, TrafficInputs& inputs) {
    // Values are told apart only by their place in the list: with positions.receive at 2, the
    // texts "5", "7" and "120.5" put 120.5 into the receive slot. The tests are chained, so a
    // value reaches one target at most, and a value at no known position is dropped. A target
    // whose position lies past the end of the list keeps what it had.
    for (std::size_t at = 0; at < values.size(); ++at) {
        const double value = std::atof(values[at].c_str());
        if (at == positions.receive) {
            record.m_values[kGisReceive] = value;
        } else if (at == positions.send) {
            record.m_values[kGisSend] = value;
        } else if (at == positions.unicast) {
            record.m_values[kGisUnicast] = value;
        } else if (at == positions.receiveError) {
            inputs.receiveError = value;
        } else if (at == positions.sendError) {
            inputs.sendError = value;
        } else if (at == positions.receiveLoss) {
            inputs.receiveLoss = value;
        } else if (at == positions.sendLoss) {
            inputs.sendLoss = value;
        }
    }
}

void GetGisLinkFigures(const CDGisItem& link, const GisMonitorAccess& access,
                       BandwidthText& record) {
    const std::int64_t speed = GetGisLinkSpeed(link, access);
    // An unknown speed goes on as a bandwidth of 0, never as a negative number.
    const double bandwidth = speed > 0 ? static_cast<double>(speed) : 0.0;
    // A speed of 100000000 is stored as 100.
    record.m_values[kGisSpeed] = bandwidth / 1000000.0;
    const TrafficPositions positions = access.positions ? access.positions() : TrafficPositions();
    TrafficInputs inputs;
    bool beginRead = false;
    if (CCommObj* begin =
            GisObject(access, GisInterfaceMonitorId(link.m_strDeviceId, link.m_nBPos))) {
        beginRead = GisReadEnd(*begin, access, positions, record, inputs);
        // Runs even when the begin monitor's state kept its values from being read; the end
        // monitor may then still supply them below.
        FinishTraffic(record, inputs, bandwidth, kGisBeginScale);
    }
    CCommObj* end = GisObject(access, GisInterfaceMonitorId(link.m_strEndDeviceId, link.m_nEPos));
    // With no end monitor the record stays as the pass with the begin scale left it.
    if (end == nullptr) return;
    if (beginRead) {
        // The begin monitor's values stand: the end monitor is fetched, but its values are not
        // taken into the record.
        if (access.fetch) access.fetch(*end);
    } else {
        GisReadEnd(*end, access, positions, record, inputs);
    }
    // Works on the same record and inputs as the first pass, so with both monitors present the end
    // scale is the last one applied.
    FinishTraffic(record, inputs, bandwidth, kGisEndScale);
}

std::vector<std::string> GisLinkInfoLines(const CDGisItem& link, const GisMonitorAccess& access) {
    std::vector<std::string> lines;
    // Each end adds one or two lines and the figures add eight, so the result has 10 to 12 lines.
    GisEndLines(lines, access, link.m_strDeviceId, link.m_nBPos, true);
    GisEndLines(lines, access, link.m_strEndDeviceId, link.m_nEPos, false);
    BandwidthText record;
    GetGisLinkFigures(link, access, record);
    for (const int figure : kGisFigureOrder) {
        const double value = record.m_values[figure];
        // Zero is a real reading and is formatted as a number; only a value below 0 counts as
        // missing.
        lines.push_back(value >= 0 ? GisFormat(GisFigureText(figure, true), value)
                                   : GisFigureText(figure, false));
    }
    return lines;
}
