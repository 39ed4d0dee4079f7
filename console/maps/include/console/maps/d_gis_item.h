// CDGisItem: one item of the GIS page, stored as ZQ_INI "GIS\Gis_<id>": a point that stands for
// one topology map at a map position, or a link between two points bound to one interface of a
// device at each end. Map coordinates are degrees (X longitude, Y latitude). A link keeps copies
// of its points' positions (points are never moved once placed).
//
// The reads and writes go through the caller's ZQ_INI key handle (a leased Datalane handle),
// which they re-point and leave wherever they last moved it. The item takes no lock; it belongs
// to the user-interface thread, as its set does (gis_data_set.h).
#pragma once

#include <string>

#include "console/data/packed_values.h"

class CDGisItem {
public:
    static constexpr int kPoint = 1;
    static constexpr int kLink = 2;
    // The id of an item that was neither loaded nor added.
    static constexpr int kNoId = -1;

    CDGisItem() = default;
    CDGisItem(const CDGisItem&) = default;
    CDGisItem& operator=(const CDGisItem&) = default;
    ~CDGisItem() = default;

    bool IsLink() const { return m_nType == kLink; }

    // Fills the item from the key at `path` ("GIS\Gis_<n>"): "zq_id", "zq_type", "zq_statue",
    // "zq_lable", "zq_TopId", "zq_EndTopId", "lgi_lt", "li_rb" and, for a link, "zq_BGisId",
    // "zq_EGisId", "zq_deviceId", "zq_EnddeviceId", "lgie_lt", "lie_rb", "zq_bPos", "zq_ePos",
    // in that order, stopping at the first that is missing (fields read before it keep their new
    // values). Integers and texts are read from the text form of any stored type; a coordinate
    // only when stored as a finite double. 1 when every property was found; 0 when the key could
    // not be reached or read, or a property is missing (one debugger-output line each).
    int LoadGisItem(void*& key, const std::string& path);
    // The reading half of LoadGisItem over a key's property list: 1 when every property was
    // found, else 0 with the first missing one's name in `missing`.
    int ReadProperties(const PropertyList& properties, std::string& missing);
    // Rewrites the item's properties on its own key (edits only: properties missing on the key
    // are not added). When the handle cannot be re-pointed there, the key is opened afresh on
    // the console's server; when that fails too, 0 and nothing is made.
    int SaveGisItem(void*& key) const;
    // Appends the item's properties on the key the handle stands at, in the stored order (the
    // link's only for links). The single appends' results are not looked at.
    void AppendProperties(void*& key) const;

    // "Gis_<id>".
    std::string KeyName() const;

    int m_nId = kNoId;             // "zq_id"
    double m_dBeginY = 0.0;        // "lgi_lt"
    double m_dBeginX = 0.0;        // "li_rb"
    int m_nType = kPoint;          // "zq_type"
    std::string m_strLabel;        // "zq_lable": a point's label; empty for links
    std::string m_strTopId;        // "zq_TopId": the point's map; a link's begin point's map
    std::string m_strEndTopId;     // "zq_EndTopId"
    std::string m_strDeviceId;     // "zq_deviceId": device at the begin end
    std::string m_strEndDeviceId;  // "zq_EnddeviceId"
    int m_nBGisId = 0;             // "zq_BGisId": begin point of a link
    int m_nEGisId = 0;             // "zq_EGisId": end point of a link
    double m_dEndY = 0.0;          // "lgie_lt"
    double m_dEndX = 0.0;          // "lie_rb"
    int m_nBPos = -1;              // "zq_bPos": interface index on the begin device
    int m_nEPos = -1;              // "zq_ePos": interface index on the end device
    int m_nState = 0;              // "zq_statue": a point's stored display state; links 0
};
