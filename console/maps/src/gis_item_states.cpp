/*
 * Works out the picture, colour, state and traffic that a map's points and links show. The
 * functions reach monitors and tree nodes through the callbacks of GisMonitorAccess and test each
 * before use, so an empty one gives a neutral result; DocumentGisAccess fills them from a live
 * document. A link takes the worse state of its two ends, while a whole map takes the highest node
 * state among its objects.
 */
#include "console/maps/gis_item_states.h"

#include <algorithm>
#include <cstdlib>

#include "console/core/app_data_lock.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/topoly.h"
#include "platform/paths.h"
#include "rollup/rollup.h"

namespace {

struct GisStateLook {
    const char* picture;
    COLORREF colour;
};
constexpr GisStateLook kGisNoState = {"Gray.png", RGB(21, 109, 151)};
constexpr GisStateLook kGisStates[] = {
    {"Grn.png", RGB(70, 176, 53)},
    {"Yellow.png", RGB(242, 206, 61)},
    {"Red.png", RGB(215, 45, 41)},
};

const GisStateLook& GisLook(int state) {
    // State 1 sits at index 0, so 2 gives Yellow.png; 0, negative values and 4 or more give the
    // gray look.
    return state >= 1 && state <= 3 ? kGisStates[state - 1] : kGisNoState;
}

// Display states above 3 count as none.
int GisLinkEndState(const CCommObj& monitor) {
    const int shown = ZqSrcDataToShowStat(monitor.m_nState, 0);
    return shown > 3 ? 0 : shown;
}

bool GisCarriesTraffic(const CCommObj& monitor) {
    // Tests the monitor's own state, not the display state that GisLinkEndState derives from it.
    return monitor.m_nState >= 1 && monitor.m_nState <= 3;
}

// The device object of a monitor: its node's parent's object; null when either is missing.
CCommObj* GisMonitorDevice(const std::string& id, const GisMonitorAccess& access) {
    TreeData* node = access.findNode ? access.findNode(id) : nullptr;
    if (node == nullptr || node->m_pParent == nullptr || !access.findObject) return nullptr;
    return access.findObject(node->m_pParent->GetId().GetString());
}

// When access offers no reader at all, receive and send keep the values the caller gave them.
void GisReadTraffic(CCommObj& monitor, CCommObj& device, const GisMonitorAccess& access,
                    double& receive, double& send) {
    if (access.fetch) access.fetch(monitor);
    if (access.latestTraffic) {
        std::string receiveText, sendText;
        access.latestTraffic(monitor, device, receiveText, sendText);
        // Empty or non-numeric text becomes 0 here, so it cannot be told from a reading of no
        // traffic.
        receive = std::atof(receiveText.c_str());
        send = std::atof(sendText.c_str());
        return;
    }
    if (!access.latestValue) return;
    receive = std::atof(access.latestValue(monitor, device, "recivetraffic").c_str());
    send = std::atof(access.latestValue(monitor, device, "sendtraffic").c_str());
}

}  // namespace

std::string GisInterfaceMonitorId(const std::string& deviceId, int index) {
    // Device "d1" with index 3 gives "d1.SubMonitor.networkinterface_3". Both link states and link
    // figures look monitors up by this form.
    return deviceId + ".SubMonitor.networkinterface_" + std::to_string(index);
}

const char* GisPointImageName(int state) { return GisLook(state).picture; }

std::string GetGisPointImagePath(int state) {
    return tarvex::native_path(GetModuleFolder() + "topo\\img\\" + GisPointImageName(state));
}

void GetGisLinkColor(int state, COLORREF& colour) { colour = GisLook(state).colour; }

int ComputeGisMapState(const CTopoly& map, const GisMonitorAccess& access) {
    int state = 0;
    if (!access.findNode) return state;
    for (const auto& [box, key] : map.m_objects) {
        TreeData* node = access.findNode(key);
        // Objects without a node are passed over. Node states 1, 3 and 2 give 3, and the result
        // never falls below 0.
        if (node != nullptr && node->m_nState > state) state = node->m_nState;
    }
    return state;
}

bool StoreGisPointState(CDGisItem& point, int state) {
    // The result tells whether the stored state changed, so a caller can leave unchanged points
    // alone.
    if (point.m_nState == state) return false;
    point.m_nState = state;
    return true;
}

int GetGisLinkState(const CDGisItem& link, const GisMonitorAccess& access, double& receive,
                    double& send) {
    if (!access.findObject) return 0;
    const std::string beginId = GisInterfaceMonitorId(link.m_strDeviceId, link.m_nBPos);
    const std::string endId = GisInterfaceMonitorId(link.m_strEndDeviceId, link.m_nEPos);
    int beginState = 0;
    int endState = 0;
    if (CCommObj* begin = access.findObject(beginId)) {
        CCommObj* device = GisMonitorDevice(beginId, access);
        // A begin monitor without a device ends the whole call with 0, before the end monitor's
        // state is looked at.
        if (device == nullptr) return 0;
        beginState = GisLinkEndState(*begin);
        if (GisCarriesTraffic(*begin)) GisReadTraffic(*begin, *device, access, receive, send);
        // Only the state of the end monitor counts here; its traffic is read only when there is no
        // begin monitor.
        if (CCommObj* end = access.findObject(endId)) endState = GisLinkEndState(*end);
    } else {
        CCommObj* end = access.findObject(endId);
        if (end == nullptr) return 0;
        endState = GisLinkEndState(*end);
        if (GisCarriesTraffic(*end)) {
            CCommObj* device = GisMonitorDevice(endId, access);
            // The device is needed only for reading traffic, so an end monitor that carries none
            // keeps its state without one.
            if (device == nullptr) return 0;
            GisReadTraffic(*end, *device, access, receive, send);
        }
    }
    // Ends shown as 1 and 3 give 3. An end shown as 4 has already become 0, so 4 and 2 give 2.
    return std::max(beginState, endState);
}

// Several callbacks hold the document by reference, so the returned access must not be used after
// the document is gone.
GisMonitorAccess DocumentGisAccess(CHqDataDocoment& document) {
    GisMonitorAccess access;
    access.findObject = [&document](const std::string& id) -> CCommObj* {
        CCommObj* object = nullptr;
        // The lookup reports success as 0; any other result is turned into null, which the
        // functions above test for.
        return document.FindCommObj(id, object) == 0 ? object : nullptr;
    };
    access.findNode = [&document](const std::string& id) -> TreeData* {
        TreeData* node = nullptr;
        return document.FindTreeData(id, node) == 0 ? node : nullptr;
    };
    access.fetch = [&document](CCommObj& object) { document.FetchObjectDynamicData(&object); };
    access.latestValue = [](CCommObj& monitor, CCommObj& device,
                            const std::string& output) -> std::string {
        CDataHost& host = GetDataHost();
        const std::string server = host.GetServerAddress();
        if (host.IsSingleServer())
            return monitor.GetLatestValueText(output.c_str(), server.c_str(), host.GetWebPort())
                .GetString();
        std::string logServer;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", server) == 1) {
            // The lock covers only the log server lookup and ends with this block, before the
            // value itself is requested.
            CAppDataLock lock;
            logServer =
                device.GetLogDBServer(server.c_str(), host.GetDataSource(), false, lease.Key())
                    .GetString();
        }
        // Without a lease, or when the device names no log server, the main server is asked
        // instead.
        if (logServer.empty()) logServer = server;
        return monitor.GetLatestValue(output.c_str(), logServer.c_str()).GetString();
    };
    // One read of the newest record for both directions (a request each, before).
    access.latestTraffic = [latest = access.latestValue](CCommObj& monitor, CCommObj& device,
                                                         std::string& receive, std::string& send) {
        CDataHost& host = GetDataHost();
        // The single read needs both conditions: single-server mode and a monitor that holds no
        // field numbers yet.
        if (host.IsSingleServer() && monitor.PartsView().m_fieldNumbers.View().empty()) {
            ReadNewestTrafficTexts(monitor, host.GetServerAddress(), host.GetWebPort(), receive,
                                   send);
            return;
        }
        // Held field numbers answer from the latest values without a request.
        receive = latest(monitor, device, "recivetraffic");
        send = latest(monitor, device, "sendtraffic");
    };
    access.positions = [&document]() {
        return TrafficPositions::FromLocalTree(document.m_hGroupCache, 1);
    };
    access.canLeaseZqse = []() {
        // The lease is taken only as a test and goes out of scope on return, so a later attempt
        // can still fail.
        CKeyHandleLease lease;
        return AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) == 1;
    };
    return access;
}
