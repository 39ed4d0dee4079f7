// GisLineSetRequest: the operator sets a GIS link's end point, the device at each end and the
// interface on each device. The dialog is CGisLineSetDlg, owned by the map editors' area;
// unregistered, RunDialog answers -1 and nothing changes.
#pragma once

#include <string>
#include <vector>

class CDGisItem;
class CTopoTree;
class CTopoly;

struct GisLineSetRequest {
    // In: add a link from `item` (the begin point), or edit the link `item`; the begin point's
    // topology map; the points the end can be chosen from.
    bool edit = false;
    const CDGisItem* item = nullptr;
    CTopoly* beginMap = nullptr;
    CTopoTree* tree = nullptr;  // the maps the end points stand for are found in it
    std::vector<const CDGisItem*> points;
    // Out, after IDOK: the end point, the devices' ids and the interface indexes.
    const CDGisItem* endPoint = nullptr;
    std::string beginDeviceId;
    std::string endDeviceId;
    int beginInterface = -1;
    int endInterface = -1;
};
