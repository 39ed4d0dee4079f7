// CIfTreeCtrl: the tree of the interface pop-up (window class "IFTOTALSTAT") that a device's
// front-panel view opens for one port: three groups, each open,
//   the interface: its index, label and speed, and what is connected to it: the device and port
//     the panel's port map names ("<object id>:<port index>"), else the host the IP-MAC table
//     saw on that port of this switch;
//   two commands: double-clicking one closes the pop-up and sends the owner 2220 (kind 18) or
//     2221 (kind 17) with the interface index;
//   the interface's own monitor ("<device>.SubMonitor.networkinterface_<index>") with its latest
//     values and, outside the states 0, 1 and 5, its two threshold texts.
// Command items carry a CMenuData the tree owns; other items carry nothing. The pop-up goes
// when the tree loses the focus. User-interface thread only; the IP-MAC walk and the latest
// values are synchronous server requests.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "console/controls/menu_data.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
struct InterfacePopupRecord;

class CIfTreeCtrl : public CDSTreeCtrl {
public:
    static constexpr UINT kTreeId = 143879;
    static constexpr UINT kFirstCommandMessage = 2220;   // kind 18
    static constexpr UINT kSecondCommandMessage = 2221;  // kind 17
    static constexpr int kTextInterface = 33851;
    static constexpr int kTextIndex = 34497;
    static constexpr int kTextLabel = 33850;
    static constexpr int kTextSpeed = 34119;
    static constexpr int kTextConnectedDevice = 33583;
    static constexpr int kTextConnectedPort = 33996;
    static constexpr int kTextCommands = 34859;
    static constexpr int kTextFirstCommand = 32840;
    static constexpr int kTextSecondCommand = 33995;
    static constexpr int kTextMonitor = 34750;
    static constexpr int kTextErrorThreshold = 33221;
    static constexpr int kTextWarningThreshold = 34118;

    CIfTreeCtrl(InterfacePopupRecord* record, CWnd* owner) : m_pRecord(record), m_pOwner(owner) {}
    ~CIfTreeCtrl() override;

    // The three groups for the interface `index` of `device`; nothing without a device, its
    // node or its interface row.
    void FillInterface(CCommObj* device, int index,
                       const std::map<std::string, std::string>& portMap);
    // The host the IP-MAC table of `server` saw on port `port` of this switch (its SwitchIp the
    // device's _target_ip): the first such record's "Ip", "Ip(PCName)" with a name, else its
    // "Mac"; empty without a match or when the database cannot be opened.
    CString FindConnectedHost(const CString& server, int port);

    InterfacePopupRecord* m_pRecord;
    CWnd* m_pOwner;
    CString m_strLongest;
    CCommObj* m_pDevice = nullptr;
    int m_nIndex = 0;
    // Set once the pop-up is on its way out: the focus loss of a tree being destroyed destroys
    // nothing more.
    bool m_bClosing = false;

protected:
    void OnKillFocus(CWnd* newWindow);
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    Node* AddLine(Node* parent, const std::string& text, CMenuData* command = nullptr,
                  const char* icon = "");
    void AddMonitorGroup(const std::string& deviceId, const CString& logServer);
    std::list<std::unique_ptr<CMenuData>> m_commands;
};

// Opens the pop-up for interface `index` (above 0) of `device` at the screen point, owned by
// `owner`, which receives the commands; the record keeps the device, the index, the window and
// the tree. Height 6 text lines + 50, width the longest text + 100, left of the point when it
// does not fit at its right (at x 1 when that is off the screen), ending 50 above the screen's
// bottom when it would pass it; at least 200 x 300. False when nothing could be made.
bool ShowInterfaceStatePopup(POINT point, CWnd* owner, CCommObj* device, int index,
                             const std::map<std::string, std::string>& portMap,
                             InterfacePopupRecord& record);

// Where the pop-up goes for a click point and the size of its longest text.
RECT PlaceInterfacePopup(POINT point, SIZE text, const RECT& desktop);
