// CTopoDevObj: the object behind one box of a topology chart. It knows what the box stands for
// (a monitored device, a child map, a static device, a hub or a connected host; at most one,
// none owned), creates the box, chooses its picture and label and refreshes them, through the
// chart's automation object. Pictures are "IMAGE" resources of the picture library
// (chart_helpers.h) by name, or files when the name holds a backslash.
//
// Operations described as locked take the node's own lock for their whole run and call no other
// node. Device data comes from the application's data document (CHqBaseApp); without one a
// device has no tree data.
#pragma once

#include <string>

#include "platform/critical_section.h"
#include "platform/dispatch.h"
#include "platform/win_types.h"

class CCommObj;
class CTopoly;
class CStaticDev;
class CHub;

// UI texts of the nodes.
constexpr UINT kTextUnknownDevice = 33096;

class CTopoDevObj {
public:
    CTopoDevObj();  // loads the picture libraries once per run
    ~CTopoDevObj() = default;
    CTopoDevObj(const CTopoDevObj&) = delete;
    CTopoDevObj& operator=(const CTopoDevObj&) = delete;

    CCommObj* m_pDevice = nullptr;
    CTopoly* m_pSubTopo = nullptr;
    CStaticDev* m_pStaticDev = nullptr;
    CHub* m_pHub = nullptr;
    std::string m_strHost;  // a connected host's text; empty when the node is no host
    int m_nBoxId = -1;
    COLORREF m_colour = 0;
    int m_nKind = -1;  // 0 hub, 1 host, -1 otherwise
    std::string m_strPicture;
    CCriticalSection m_lock;

    // State colours and words: 2 yellow, 3 red, any other no colour and "GREEN".
    static COLORREF ColourOfState(int state);
    static const char* ColourWord(int state);

    // The device's id, the child map's id, the static device's key, "Hub<n>", the host text,
    // or empty.
    std::string GetKey() const;
    // The box label of a device node by label mode (0 address, 1 tree name, 2 vendor, 3 device
    // type, 6 description, else address), a child map's label, a static device's text; else empty.
    std::string MakeLabel(int mode) const;
    // A device node's picture: the device-image set's file for its state when the map has one,
    // else its large entity icon key; empty without a device or its tree data. Sets the colour
    // from the tree data's state.
    std::string GetPictureName(const CTopoly* map);

    // The box gets `boxId` when it is 0 or more (a caller placing many boxes counts them from
    // NextChartBoxId once), else NextChartBoxId of the chart holding it. The Bind calls pass it
    // on.
    void CreateBox(int x, int y, const std::string& key, const std::string& label,
                   const COleDispatchDriver& chart, int boxId = -1);
    void BindDevice(CCommObj* device, int x, int y, int mode, const COleDispatchDriver& chart,
                    const CTopoly* map, int boxId = -1);
    void BindSubTopo(CTopoly* child, int x, int y, const COleDispatchDriver& chart, int boxId = -1);
    // Kind 0, picture "SWITCH_B_WHITE", the unknown-device text as label; the caller sets m_pHub.
    void BindHub(int x, int y, const std::string& key, const COleDispatchDriver& chart,
                 int boxId = -1);
    void BindHost(const std::string& host, int x, int y, const COleDispatchDriver& chart,
                  int boxId = -1);
    void CreateStaticBox(CStaticDev* device, int x, int y, const COleDispatchDriver& chart);
    // Locked, device nodes: new picture and label applied to the box.
    void Refresh(int mode, const COleDispatchDriver& chart, const CTopoly* map);
    void UpdateSubTopoState(const COleDispatchDriver& chart);
    void SetBoxPicture(const std::string& label, const COleDispatchDriver& chart);
    void SetBoxText(int mode, const COleDispatchDriver& chart);
    void RefreshStaticBox(const COleDispatchDriver& chart);

    // The node's box (found by its box id); empty when it has none.
    COleDispatchDriver FindBox(const COleDispatchDriver& chart) const;

private:
    void ApplyStaticLook(const COleDispatchDriver& box);
};

// A picture name as the boxes take it: a file path (one with a backslash after its first
// character, ".tga" read as ".jpg") or a resource name left as it is.
bool IsPictureFileName(const std::string& name);
std::string PictureFilePath(const std::string& name);
// Sets a box's picture from a name: a file, or a resource of the picture library. False when
// no picture was set (no library, no such resource, no such file).
bool SetChartBoxPicture(const COleDispatchDriver& box, const std::string& name);
