// CNetPanelShowDialog: a device's front panel (template 275, modeless). Every port is a small
// box on a flow-chart control (1216) coloured by its state (net_panel_ports.h). With a related
// drawing (a CNetPanel whose chart can be had) the window shows that drawing at its size and
// colours its port boxes (box id 2, key = port number) and puts an animated state picture
// (CPictureEx, control 2312) over each of its picture boxes (id 3); without one it lays out one
// box per interface of the device on a grid. A left click on a port box opens the interface
// pop-up of that port (ShowInterfaceStatePopup), whose enable (2220) and disable (2221)
// commands come back here and are carried out by the network-management service (command 18,
// the device's community; blocking up to 30 s under the wait cursor); a change the service
// confirms gives the port the state asked for and redraws its boxes.
//
// The opener sets the device (not owned; the document's), the drawing (copied), the port
// states and the port peers (both "<port>" keyed), creates the window, shows it and calls
// ShowPanel once. Open() does all of that for a window that deletes itself when closed.
//
// Ownership: the dialog owns the picture windows (one per port, a newer one replacing and
// destroying the older) and the pop-up record; each picture's animation thread is stopped and
// joined with its window. User-interface thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "console/controls/interface_popup_record.h"
#include "console/controls/picture_ex.h"
#include "console/maps/net_panel.h"
#include "console/maps/net_panel_ports.h"
#include "platform/dispatch.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CNetPanelShowDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 275;
    static constexpr UINT kChartId = 1216;
    static constexpr UINT kPictureId = 2312;
    static constexpr UINT kMsgPortEnable = 0x8AC;
    static constexpr UINT kMsgPortDisable = 0x8AD;
    static constexpr unsigned kTextPanelCaption = 34329;
    static constexpr unsigned kTextGridCaption = 34206;
    static constexpr unsigned kTextPortDone = 33412;
    static constexpr unsigned kTextPortFailed = 34811;
    static constexpr int kPortBoxId = 2;
    static constexpr int kPortPictureBoxId = 3;
    static constexpr unsigned kPortWaitMs = 30000;

    explicit CNetPanelShowDialog(CWnd* parent = nullptr);
    ~CNetPanelShowDialog() override;

    // Makes, shows and fills a window that deletes itself when it is closed; null when it
    // could not be made. `panel` may be null (the grid).
    static CNetPanelShowDialog* Open(CWnd* parent, CCommObj* device, const CNetPanel* panel,
                                     PanelPortStates states, PanelPortStates peers);

    void SetDevice(CCommObj* device) { m_pDevice = device; }
    void SetPanel(const CNetPanel* panel);
    const CNetPanel* GetPanel() const { return m_panel ? &*m_panel : nullptr; }
    PanelPortStates PortStateMap;
    PanelPortStates PortPeerMap;

    // Called once after the window was made and shown: title and size, the chart, the window
    // grown to what the chart needs, centred on the screen.
    void ShowPanel();
    // Fills the chart; the height (document units) the grid needs, 0 when a drawing was loaded
    // (or the device has no interfaces).
    int BuildPanel();
    void ApplyTitleAndSize();
    // Colours every box of `port` again and replaces its pictures.
    void RefreshPort(int port);
    void ColourPortBox(const COleDispatchDriver& box);
    void PlacePortPicture(const COleDispatchDriver& box);
    COleDispatchDriver AddPortBox(int x, int y);
    // Asks the service to set the port's administrative state (1 up, 2 down) and tells the
    // outcome; nothing is shown when no answer came.
    void SetPortAdminState(int port, int state);

    const COleDispatchDriver& Chart() const { return m_chartDispatch; }
    CWnd& ChartWindow() { return m_chart; }
    // The picture over a port's picture box, null when it has none.
    CPictureEx* PortPicture(int port) const;
    const std::map<int, std::unique_ptr<CPictureEx>>& PortPictureMap() const {
        return m_portPictures;
    }
    int IsDrawingLoaded() const { return m_bDrawingLoaded; }
    POINT PopupAnchor() const { return m_popupAnchor; }
    const InterfacePopupRecord& PopupRecord() const { return m_popup; }

    // Tells the operator; ShowNoticeBox unless a test sets another.
    std::function<void(const std::string& text)> m_notice;
    // Opens the interface pop-up; ShowInterfaceStatePopup unless a test sets another.
    std::function<void(POINT anchor, int port)> m_showPopup;
    // Set by Open: the window deletes itself once destroyed.
    bool m_bDeleteOnClose = false;

protected:
    BOOL OnInitDialog() override;
    // Enter, Escape and the close button destroy the window.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnPortEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnPortDisable(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void OnChartEvent(DISPID event, std::span<const COleVariant> args);
    void OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y);
    void OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y);

private:
    void DestroyPanel();
    void FillChartClient();
    // The window's text and the skinned title bar's.
    void ShowCaption(const std::string& caption);
    POINT DocToDialog(long x, long y) const;

    CCommObj* m_pDevice = nullptr;
    std::optional<CNetPanel> m_panel;
    std::map<int, std::unique_ptr<CPictureEx>> m_portPictures;
    CWnd m_chart;
    COleDispatchDriver m_chartDispatch;
    std::shared_ptr<IDispatch> m_sink;
    int m_bConvertPanelSize = 1;
    int m_bDrawingLoaded = 0;
    COleDispatchDriver m_clickedItem;
    POINT m_popupAnchor{0, 0};
    InterfacePopupRecord m_popup;
};
