// The live states of GIS items as the GIS page shows them, apart from any window: a point's
// picture tells the greatest state among the objects of its topology map (1 to 3 green, yellow,
// red; anything else grey, though the point stores what it found), a link's colour the worse
// display state of its two interface monitors ("<device>.SubMonitor.networkinterface_<index>").
// A link's state is worked out whenever it is drawn and never stored.
//
// What the logic reads of the console goes through GisMonitorAccess, which the page fills from
// the data document (DocumentGisAccess) and tests fill with their own objects. User-interface
// thread, like the data document's object map it reads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/maps/interface_traffic.h"
#include "platform/win_types.h"

class CCommObj;
class CDGisItem;
class CHqDataDocoment;
class CTopoly;
struct TreeData;

struct GisMonitorAccess {
    // The document's monitored object of that id, or null.
    std::function<CCommObj*(const std::string& id)> findObject;
    // The document's tree node of that id, or null.
    std::function<TreeData*(const std::string& id)> findNode;
    // Fetches an object's dynamic data (its state and latest values).
    std::function<void(CCommObj& object)> fetch;
    // The latest value of an output of an interface monitor as text, `device` being the monitor's
    // device (whose log-database server holds its records); empty when it cannot be read.
    std::function<std::string(CCommObj& monitor, CCommObj& device, const std::string& output)>
        latestValue;
    // Both latest traffic texts of an interface monitor ("recivetraffic", "sendtraffic") from
    // one read; empty when unread. Unset: latestValue once for each.
    std::function<void(CCommObj& monitor, CCommObj& device, std::string& receive,
                       std::string& send)>
        latestTraffic;
    // The value positions of the interface monitors' outputs.
    std::function<TrafficPositions()> positions;
    // True when a ZQSE key handle can be had (the pop-up's interface lines need one).
    std::function<bool()> canLeaseZqse;
};

// The access over the application's data document: its object map and tree, its dynamic-data
// fetch, the latest values through the web service in single-server mode, else through the
// device's log-database server (fetched under the application data lock), the positions from
// the local copy of the plug-in data, a ZQSE lease from the key pool.
GisMonitorAccess DocumentGisAccess(CHqDataDocoment& document);

// The id of an end's interface monitor: "<device>.SubMonitor.networkinterface_<index>".
std::string GisInterfaceMonitorId(const std::string& deviceId, int index);

// The picture of a point in that state below the program folder: "topo/img/Grn.png" (1),
// "Yellow.png" (2), "Red.png" (3), "Gray.png" (0 and any other).
std::string GetGisPointImagePath(int state);
// The file name alone ("Grn.png" ...).
const char* GisPointImageName(int state);
// The colour (0x00BBGGRR) of a link in that state: 1 RGB(70,176,53), 2 RGB(242,206,61),
// 3 RGB(215,45,41), any other RGB(21,109,151).
void GetGisLinkColor(int state, COLORREF& colour);

// The greatest state among the map's objects that have a tree node (0 without any); nothing is
// clipped, so a map whose objects show 5 gives 5.
int ComputeGisMapState(const CTopoly& map, const GisMonitorAccess& access);
// Stores `state` in the point when it differs from the stored one; true when it changed (the
// caller then re-styles the point and saves it).
bool StoreGisPointState(CDGisItem& point, int state);

// The display state of a link (0 to 3): the greater of its ends' display states, an end above 3
// counting as 0. The begin end's monitor is read when it exists (its receive and send traffic
// into the outputs when its state is 1 to 3), else the end's (traffic likewise); a monitor whose
// node or device object is missing gives 0 with the outputs untouched.
int GetGisLinkState(const CDGisItem& link, const GisMonitorAccess& access, double& receive,
                    double& send);
