// CLogicDevObj: the object behind one box of a logic map's chart: a monitored device, a child
// logic map, a monitor quota or a static device (none owned). The twin of CTopoDevObj: the same
// picture library, box ids, state colours and box steps, with the differences of the logic map
// (child maps show "SUBLOGIC_<colour>", quotas are 20 by 50 value boxes, pictures from files are
// sized to the picture and filled with the node's colour).
//
// Operations described as locked take the node's own lock for their whole run.
#pragma once

#include <string>

#include "platform/critical_section.h"
#include "platform/dispatch.h"
#include "platform/win_types.h"

class CCommObj;
class CLogicMap;
class CMonitorQuota;
class CStaticDev;

// The label of a device of unknown type on logic maps.
constexpr UINT kTextLogicUnknownDevice = 33097;

class CLogicDevObj {
public:
    CLogicDevObj();  // loads the picture libraries once per run (shared with the topology nodes)
    ~CLogicDevObj() = default;
    CLogicDevObj(const CLogicDevObj&) = delete;
    CLogicDevObj& operator=(const CLogicDevObj&) = delete;

    CLogicMap* m_pChildMap = nullptr;
    CCommObj* m_pDevice = nullptr;
    CMonitorQuota* m_pQuota = nullptr;
    CStaticDev* m_pStaticDev = nullptr;
    int m_nBoxId = -1;
    std::string m_strLabel;
    std::string m_strKey;  // the device's id, the child map's key, or the quota's monitor id
    int m_nKind = -1;
    int m_nExtra = 0;  // copied with the node
    std::string m_strPicture;
    COLORREF m_colour = 0;
    CCriticalSection m_lock;

    // Quota colours by display state: 1 green, 2 yellow, 3 red, any other the value 1.
    static COLORREF QuotaColour(int state);

    // The device's id, the child map's key, the quota's key, the static device's key; else "".
    std::string GetKey() const;
    std::string MakeLabel(int mode) const;
    std::string GetPictureName(const CLogicMap* map);
    std::string GetDisplayName();

    void CreateBox(int x, int y, const std::string& key, const std::string& label,
                   const COleDispatchDriver& chart);
    void BindDevice(CCommObj* device, int x, int y, int mode, const COleDispatchDriver& chart,
                    const CLogicMap* map);
    void BindSubMap(CLogicMap* child, int x, int y, const COleDispatchDriver& chart);
    void PlaceQuota(CMonitorQuota* quota, int x, int y, const COleDispatchDriver& chart);
    void BindQuota(CMonitorQuota* quota, const COleDispatchDriver& chart);
    void CreateStaticBox(CStaticDev* device, int x, int y, const COleDispatchDriver& chart);
    void RefreshStaticBox(const COleDispatchDriver& chart);
    void Refresh(int mode, const COleDispatchDriver& chart, const CLogicMap* map);
    void UpdateSubMapState(const COleDispatchDriver& chart);
    void SetBoxPicture(const COleDispatchDriver& chart);
    void SetBoxText(int mode, const COleDispatchDriver& chart);
    void CopyFrom(const CLogicDevObj& other);

    COleDispatchDriver FindBox(const COleDispatchDriver& chart) const;

    // The state a child logic map shows (the editor keeps it in the map's editor value).
    static int ChildMapState(const CLogicMap& map);

private:
    void ApplyQuotaFill(const COleDispatchDriver& box);
    void ApplyStaticLook(const COleDispatchDriver& box);
};
