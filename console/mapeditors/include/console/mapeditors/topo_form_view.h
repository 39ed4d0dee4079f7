// CTopoFormView: the physical topology editor, centre page 109. It hosts the flow-chart control
// (child 591) and shows one topology map at a time: every device, hub, static device and child
// map of the map is a box bound to a CTopoDevObj node, every link an arrow carrying a CTopoLine.
// The operator edits the chart; the view keeps a modified flag and writes the map back to its
// NNM keys and its chart file when asked (SaveTopology), and the main frame's close asks it
// through CUnsavedTopology.
//
// The class is written over several files, one per concern: the page itself (creation, sizing,
// switching maps, hiding, the save question, the preview, the message table;
// topo_form_view.cpp), the boxes (binding and placement; topo_form_view_boxes.cpp), the chart's
// load and save (topo_form_view_chart.cpp), the chart events (topo_form_view_events.cpp), the link
// list and link commands (topo_form_view_link_commands.cpp), the commands on the whole chart
// (topo_form_view_view_commands.cpp) and the chart bar's state (topo_form_view_chart_menu.cpp).
//
// Ownership: the view owns its nodes (by box id), its chart lines, the lines of map-line arrows
// (a list of their own, so nothing is held only by an arrow's user data), the IP lines and the
// hubs. The shown map belongs to the document's tree of maps. User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/frame/unsaved_topology.h"
#include "console/mapeditors/line_width_rule.h"
#include "console/mapeditors/nnm_request_worker.h"
#include "console/mapeditors/preview_dlg.h"
#include "console/maps/hub.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/ip_line.h"
#include "console/maps/topo_line.h"
#include "platform/dispatch.h"

class BandwidthText;
class CCommObj;
class CLogicLine;
class CTopoLinConfDialog;
class CTopoLineFindDlg;
class CFontDialog;
class CLogicLineSetDlg;
class CTopoSetLineWidth;
class CTopoLogicLineDialog;
class CMapKeys;
class CConnectedHostDialog;
class CDevicePopWnd;
class CStaticDevDialog;
class CSelectDevImgDialog;
class CColorDialog;
class CSubTopoConfigDialog;
struct PickObjectsRequest;
struct ScanMethodRequest;
class CNetPanel;
class CSelectNetPanelDialog;
struct NewChildMapRequest;
struct EditDeviceRequest;
class CSnmpDeviceTableView;
class CSubLine;
class CTopoDevObj;
class CTopoly;
class CTopoTree;
class CWaitDialog;
class EntityTemplateData;
struct PropGroup;

class CTopoFormView : public CHqCenterChildView, public CUnsavedTopology {
    DECLARE_DYNAMIC(CTopoFormView)
public:
    static constexpr int kPageCode = 109;
    static constexpr UINT kChartId = 591;
    static constexpr UINT kRefreshTimerId = 1;
    // Texts: the save question (with the map's label), the status text after a save.
    static constexpr unsigned kTextSaveQuestion = 33089;
    static constexpr unsigned kTextSaved = 33018;
    static constexpr int kTextLineNotStored = 34071;
    // Commands: add a line, edit the clicked line, the line display modes.
    static constexpr UINT kCmdAddLine = 392;
    static constexpr UINT kCmdAddLineToo = 551;
    static constexpr UINT kCmdEditLine = 394;
    static constexpr UINT kCmdShowTraffic = 479;
    static constexpr UINT kCmdShowTrafficAll = 480;
    static constexpr UINT kCmdShowStateAll = 481;
    static constexpr UINT kCmdShowState = 482;
    static constexpr UINT kCmdFindLine = 414;
    // Commands on links.
    static constexpr UINT kCmdSetLineWidth = 388;
    static constexpr UINT kCmdSetSelectedLineWidth = 432;
    static constexpr UINT kCmdSetSelectedLineWidthToo = 572;
    static constexpr UINT kCmdViewLineWidthRule = 433;
    static constexpr UINT kCmdViewLineWidthRuleToo = 573;
    static constexpr UINT kCmdLineDashed = 473;
    static constexpr UINT kCmdLineSolid = 474;
    static constexpr UINT kCmdLineDotted = 475;
    static constexpr UINT kCmdReverseLine = 476;
    static constexpr UINT kCmdReverseIncoming = 460;
    static constexpr UINT kCmdReverseOutgoing = 461;
    static constexpr UINT kCmdDeleteLine = 447;
    static constexpr int kTextNoWidthRule = 33455;
    static constexpr int kTextNoSourcePort = 33035;
    static constexpr int kTextDeleteLink = 34854;
    static constexpr UINT kCmdLineWidthByTraffic = 430;
    static constexpr UINT kCmdLineWidthFixed = 431;
    // Commands on the whole chart.
    static constexpr UINT kCmdFullScreen = 412;
    static constexpr UINT kCmdFullScreenToo = 546;
    static constexpr UINT kCmdLoadBackground = 416;
    static constexpr UINT kCmdLoadBackgroundToo = 559;
    static constexpr UINT kCmdClearBackground = 418;
    static constexpr UINT kCmdClearBackgroundToo = 560;
    static constexpr UINT kCmdToggleBackScale = 417;
    static constexpr UINT kCmdToggleBackScaleToo = 561;
    static constexpr UINT kCmdLabelName = 422;
    static constexpr UINT kCmdLabelAddress = 423;
    static constexpr UINT kCmdLabelBoth = 424;
    static constexpr UINT kCmdLabelNone = 425;
    static constexpr UINT kCmdLabelType = 426;
    static constexpr UINT kCmdLabelNameToo = 563;
    static constexpr UINT kCmdLabelAddressToo = 564;
    static constexpr UINT kCmdLabelBothToo = 565;
    static constexpr UINT kCmdLabelTypeToo = 566;
    static constexpr UINT kCmdLabelNoneToo = 567;
    static constexpr UINT kCmdLineDirection = 428;
    static constexpr UINT kCmdLineDirectionToo = 569;
    static constexpr UINT kCmdToggleLineInfo = 570;
    static constexpr UINT kCmdSave = 434;
    static constexpr UINT kCmdSaveToo = 574;
    static constexpr UINT kCmdExportPicture = 435;
    static constexpr UINT kCmdExportPictureToo = 575;
    static constexpr UINT kCmdZoomIn = 438;
    static constexpr UINT kCmdZoomInToo = 576;
    static constexpr UINT kCmdZoomOut = 439;
    static constexpr UINT kCmdZoomOutToo = 577;
    static constexpr UINT kCmdSpringLayout = 440;
    static constexpr UINT kCmdSpringLayoutToo = 578;
    static constexpr UINT kCmdLayeredLayout = 441;
    static constexpr UINT kCmdLayeredLayoutToo = 579;
    static constexpr UINT kCmdChartFont = 453;
    static constexpr UINT kCmdChartFontToo = 580;
    static constexpr UINT kRestoreZoomMessage = 2078;
    static constexpr unsigned kTextBackgroundFilter = 33989;
    static constexpr unsigned kTextPictureFilter = 33036;
    static constexpr int kTextSavedNotice = 61958;
    static constexpr int kTextFullScreen = 32894;
    static constexpr int kTextLeaveFullScreen = 34625;
    // Answers of the notice box; -1 when the box could not be shown.
    static constexpr unsigned kAnswerOk = 1;
    static constexpr unsigned kAnswerYes = 6;
    static constexpr unsigned kAnswerNoBox = static_cast<unsigned>(-1);
    // Messages the page takes and sends.
    static constexpr UINT kFindTextMessage = 2142;
    static constexpr UINT kKeyDeletedMessage = 2155;
    static constexpr UINT kTreeDataChangedMessage = 2182;
    static constexpr UINT kObjectChangedMessage = 2193;
    static constexpr UINT kUpdateLineMessage = 2232;
    static constexpr UINT kUpdateSubTopoMessage = 2234;
    static constexpr UINT kDiscoveryEndedMessage = 2199;
    static constexpr UINT kPageHiddenMessage = 2208;
    static constexpr int kViewTreeCode = 7;
    static constexpr int kToolSetCode = 11;
    static constexpr int kToolBarSender = 6;
    static constexpr const char* kChartBar = "TOOL_TOPOCHART_CLICKE";
    // Extents: boxes widen the document to their edges plus this.
    static constexpr int kExtentMargin = 100;
    // Automatic placement: start offset from the scroll position, step, row height.
    static constexpr int kPlaceLeft = 60;
    static constexpr int kPlaceTop = 50;
    static constexpr int kPlaceStep = 100;
    static constexpr int kPlaceRow = 80;

    CTopoFormView();
    ~CTopoFormView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- The page ----------------------------------------------------------------------------
    // Shows `map` (null: only loads the IP lines when none are held). A modified map shown before
    // is offered for saving first (yes/no). Then the map's objects are loaded when they are not,
    // the chart is rebuilt from the map and the refresh timer restarted.
    void ShowTopology(CTopoly* map);
    // Offers a modified map for saving (OK/Cancel); the flag is cleared either way. Always 1.
    int AskSaveChanges();
    void ShowPreview();
    void ApplyChartDefaults();
    void UpdateDocExtents();
    void HideOnClose() override;

    // ---- CUnsavedTopology ----------------------------------------------------------------------
    bool HasUnsavedChanges() const override;
    bool GetCurrentTopology(std::string& name) const override;
    // Brings the map in line with the chart, writes it and its chart file; false when no NNM
    // key handle could be leased (nothing saved, the flag unchanged).
    bool SaveTopology() override;

    // ---- The chart's load (topo_form_view_chart.cpp) -------------------------------------------
    void LoadChart();
    int LoadChartFile();

    // ---- Boxes (topo_form_view_boxes.cpp) -----------------------------------------------------
    CTopoDevObj* FindNodeByBoxId(int boxId) const;
    // The first node bound with that key (exact).
    CTopoDevObj* FindNodeByKey(const std::string& key) const;
    void BindChartBoxes();
    void PlaceMapObjects();
    void PlaceAllDevices();
    void PlaceHubs(int x, int y);
    void PlaceChildMaps();
    void RemoveHubPlaceholders();
    void RemoveAllBoxes();
    void ClearChart();
    void FreeNodes();
    // Takes `node` (bound to a box) into the node map.
    CTopoDevObj* AddNode(std::unique_ptr<CTopoDevObj> node);
    // The worst state (0..3) of a map's objects and, below it, of its child maps; loads the map
    // when it is not loaded.
    int ComputeMapState(CTopoly& map, CMapKeys& keys);
    // The same over a leased NNM handle; 0 without one.
    int GetChildMapState(CTopoly& map);

    // ---- Lines (topo_form_view_lines.cpp) -----------------------------------------------------
    void BuildLines();
    bool ArrowMatchesLine(const COleDispatchDriver& arrow) const;
    void BindLineToArrow(CIpLine* ipLine, CTopoLine& line);
    void UpdateLineState(CTopoLine& line);
    // The state of an IP line from its interface monitors and dependencies; `in` and `out` get
    // the traffic read (left as they are when none was read).
    int GetIpLineState(const CIpLine& line, double& in, double& out);
    void BindLogicLineState(CTopoLine& line, CLogicLine* mapLine);
    // Draws a line between the boxes of its ends; null (nothing drawn) when either end has no
    // box.
    CTopoLine* AddLineArrow(CIpLine* ipLine, CSubLine* subLine);
    int CountLinesBetween(const std::string& a, const std::string& b) const;
    void SpreadArrowById(int arrowId);
    void SpreadParallelArrows(const COleDispatchDriver& arrow);
    CIpLine* FindIpLine(int number) const;
    // The line an arrow's user data names, when it is one this view holds; else null.
    CTopoLine* LineOfArrow(const COleDispatchDriver& arrow) const;
    const TopoLineList& MapLineObjects() const { return m_mapLineObjects; }
    LineWidthRule& WidthRule() { return m_lineWidthRule; }

    // ---- Live lines (topo_form_view_traffic.cpp) -----------------------------------------------
    // One tick of the refresh timer: a pass over the lines and the child maps, only while the page
    // is visible and no pass runs.
    void RefreshTick();
    void RefreshLineStates();
    void RefreshChildMapStates();
    // The traffic figures of an IP line from its source end's interface monitor, else its
    // destination end's.
    void ComputeLinkTraffic(const CIpLine& line, BandwidthText& record);
    void UpdateIpLineTrafficText(CTopoLine& line);
    void UpdateLogicLineTrafficText(CTopoLine& line);
    void OnShowTraffic();
    void OnShowState();
    void OnShowTrafficAll();
    void OnShowStateAll();
    // Writes the shown map's line display mode into every map below it.
    void SaveShowLineTypeBelow();
    TrafficPositions CurrentTrafficPositions() const;
    // The value positions of the interface monitors; the local copy's unless a test sets them.
    std::function<TrafficPositions()> m_trafficPositions;
    // How many line redraws (2232) the view has handled.
    int m_nLineRedraws = 0;

    // ---- Line commands (topo_form_view_line_commands.cpp) -------------------------------------
    void OnAddLine();
    void OnEditLine();
    // The bandwidth a new line starts with: its ends' interface speeds ("zq_Speed").
    std::int64_t GetLineBandwidth(const CIpLine& line) const;
    // Runs the line dialogs; DoModal unless a test sets another runner.
    std::function<INT_PTR(CTopoLinConfDialog&)> m_runLineDialog;
    std::function<INT_PTR(CTopoLogicLineDialog&)> m_runMapLineDialog;
    std::string ServerAddress() const { return m_strServer; }

    // ---- The link list and the link commands (topo_form_view_link_commands.cpp) ---------------
    // Command 414: the link list, made once (owned by the view, destroyed with it) and filled
    // again on each use; the node search starts again from the first box.
    void OnFindLine();
    CTopoLineFindDlg* LineFindDlg() const { return m_pLineFindDlg.get(); }
    // 388: widths by traffic: the rule dialog, then the rule is applied to every link; else one
    // width for every link (the fixed-width dialog, proposing 2).
    void OnSetLineWidth();
    // 432, 572: one width for the selected links; the map is marked even when none is selected.
    void OnSetSelectedLineWidth();
    // 433, 573: the map's width rule, or notice 33455 when widths do not follow traffic.
    void OnViewLineWidthRule();
    // 473, 474, 475: dash style 1, 0 and 2 for the selected links.
    void OnLineStyleDashed();
    void OnLineStyleSolid();
    void OnLineStyleDotted();
    // 476: swaps the ends of the clicked link's IP line and stores it (notice 33035 for a source
    // interface of 0 or less). The map is not marked: the line is stored already.
    void OnReverseLine();
    // 460, 461: the same for the IP lines of the clicked node's incoming or outgoing links
    // (nothing without an NNM key handle); the map is marked.
    void OnReverseIncomingLines();
    void OnReverseOutgoingLines();
    // The link clicked last: the arrow with the clicked id and tag, from the chart's end
    // (map-line links all have id 0, and an IP line's link may have it too); when none has both,
    // the first arrow with the id (a caller that set the id alone).
    COleDispatchDriver ClickedArrow() const;
    // 447: after an OK, deletes the clicked link: a map line or sub-line is marked deleted for the
    // save; an IP line is unbound from every other link using it, its key deleted and freed.
    void OnDeleteLine();
    // 430, 431: widths by traffic on or off (then 388); 570 switches to the other.
    void OnLineWidthByTraffic();
    void OnLineWidthFixed();
    void OnToggleLineInfo();
    // State, colour and width of every link again.
    void ApplyLineStates();

    // ---- Commands on the whole chart (topo_form_view_view_commands.cpp) -----------------------
    // 412, 546: in the compact frame its parent is asked (2045, 333); else full screen is
    // entered (the zoom kept, the view fitted) or left through the frame's switch.
    void OnFullScreen();
    // 416, 559: a picture file as the chart's background, stretched; 418, 560: none; 417, 561:
    // the background scaled by the boxes or not.
    void OnLoadBackground();
    void OnClearBackground();
    void OnToggleBackScale();
    // 422-426, 563-567: the node label mode (0, 1, 2, 6, 3: 425 stores 6 and 426 stores 3), then
    // every device box is labelled again; hubs, child maps and static devices keep their text.
    void OnLabelModeName();
    void OnLabelModeAddress();
    void OnLabelModeBoth();
    void OnLabelModeNone();
    void OnLabelModeType();
    void RelabelDeviceNodes();
    // 428, 569: direction heads on or off for every link.
    void OnToggleLineDirection();
    // 434, 574: saves; a save that succeeded is told.
    void OnSave();
    // 435, 575: the chart's picture into a file the operator names (the map's label cleaned).
    void OnExportPicture();
    // 438, 576 and 439, 577: one zoom step, the scroll position kept.
    void OnZoomIn();
    void OnZoomOut();
    // 440, 578 and 441, 579: the control's spring and layered layouts, then the last link's
    // pair spread again.
    void OnSpringLayout();
    void OnLayeredLayout();
    // 453, 580: the chart's font and text colour from the font dialog (every box takes the
    // colour); the map's font description takes the choice even when the font cannot be made,
    // and then the chart and the modified flag stay as they were.
    void OnChartFont();
    // A font size in 1/10000 point (its low 32 bits) as a pixel height at 96 dots an inch, and a
    // height (either sign) back.
    static LONG FontHeightOfSize(long long size);
    static long long FontSizeOfHeight(LONG height);
    // Runs the font dialog; DoModal unless a test sets another runner.
    std::function<INT_PTR(CFontDialog&)> m_runFontDialog;
    // The chart's key event: Escape leaves full screen; Shift+arrow resizes every selected box
    // by 1; any key on a selection marks the map modified.
    void OnChartKeyDown(long key, long modifier);
    // The label with each of \ / : * ? " ' < > | made "-", and a label of dots alone all
    // dashes: the export's proposed file name, one file-name component (empty for no label).
    static std::string CleanPictureName(std::string_view label);
    // The item states and captions of the chart bar for the shown map; any name repaints the
    // bars' window, only the chart bar's name changes items.
    void UpdateChartMenu(const std::string& barName);
    // Whether the view is shown on the whole screen.
    int m_bFullScreen = 0;
    // (open, default extension, proposed name, filter text, out path) -> chosen; the file
    // dialog unless a test sets another.
    std::function<bool(bool open, const char* extension, const std::string& name,
                       unsigned filterText, std::string& path)>
        m_chooseFile;
    // The dialogs of the width commands; DoModal unless a test sets another runner.
    std::function<INT_PTR(CLogicLineSetDlg&)> m_runWidthDialog;
    std::function<INT_PTR(CTopoSetLineWidth&)> m_runWidthRuleDialog;
    // Shows a map's width rule; ShowMapWidthRule unless a test sets another.
    std::function<void(const std::string& mapId)> m_showWidthRule;

    // ---- Sub-lines (topo_form_view_sublines.cpp) ----------------------------------------------
    void AddLinesOfDevices(const std::list<std::string>& ids);
    void DeriveSubLines();
    void DeriveSubLinesToDevices(CTopoly& child, const std::unordered_set<std::string>& devices);
    void DeriveSubLinesBetweenChildMaps(CTopoly& first, CTopoly& second);
    bool HasSubLineArrow(const CIpLine& line, const std::string& key) const;
    void PruneSubLineArrows(const std::string& key);
    bool IsSubLineArrowValid(const CTopoly& child, const COleDispatchDriver& arrow) const;

    // ---- Device tables (topo_form_view_device_tables.cpp) --------------------------------------
    static constexpr UINT kCmdInterfaceTable = 462;
    static constexpr UINT kCmdForwardingTable = 463;
    static constexpr UINT kCmdArpTable = 464;
    // The clicked node's table: the request worker has the network-management service read it
    // afresh while a modal wait box runs; the table dialog opens when the box ends with OK. The
    // worker is stopped and joined before the command returns. Nothing for a node without a
    // device.
    void RunDeviceTable(UINT command);
    void OnInterfaceTable();
    void OnForwardingTable();
    void OnArpTable();
    // A table command's caption for the device: its text with the device's address and the name
    // of its tree node.
    static std::string DeviceTableCaption(UINT command, CCommObj& device);
    CCommObj* ClickedDevice() const;
    CNnmRequestWorker& NnmWorker() { return m_nnmWorker; }
    // Command 465: the hosts connected to the clicked device, in CConnectedHostDialog once the
    // service has read its tables (request 28); its caption is text 34961 with the device's
    // address and tree name, and the interfaces of the device's IP lines get no host.
    static constexpr UINT kCmdConnectedHosts = 465;
    static constexpr unsigned kTextHostsCaption = 34961;
    void OnConnectedHosts();
    // The device's interface of every IP line at the clicked box, incoming links first.
    std::vector<int> CollectLinkedInterfaces(const std::string& deviceId) const;
    std::function<INT_PTR(CConnectedHostDialog&)> m_runHostsDialog;
    // The wait box, the table dialog and the time-out notice: DoModal and ShowNoticeBox unless a
    // test sets another.
    std::function<INT_PTR(CWaitDialog&)> m_runWaitBox;
    std::function<INT_PTR(CSnmpDeviceTableView&)> m_runTableView;
    std::function<void(const std::string&)> m_notice;
    // The wait box of the running table command, null otherwise.
    CWaitDialog* m_pNnmWaitBox = nullptr;

    // ---- Device information (topo_form_view_device_info.cpp) ----------------------------------
    static constexpr UINT kCmdNodeStatePopup = 451;
    // 451: the sizable state pop-up of the clicked device's tree node at the last click point;
    // nothing when the device or its tree node is unknown.
    void OnNodeStatePopup();
    void ShowNodeStatePopup();
    // The front panel's peers: for every IP line at the clicked box's key with an interface on
    // that side (not -1) and a known device at the other end, "<interface>" -> "<peer>:<peer
    // interface>".
    void FillPanelPortLinks(std::map<std::string, std::string>& peers) const;
    // The front-panel drawing named for a device: its "zq_relatepanel", else its template's
    // Auto\BaseInfo\sysObjectID (empty when neither is set).
    static std::string PanelNameFor(CCommObj& device);
    // The device's port states from the network-management service (command 16, through its
    // task server, waiting up to m_nPortStateWaitMs under the wait cursor); empty when none
    // came. The request's outcome.
    int QueryPanelPortStates(std::map<std::string, std::string>& states,
                             const std::string& deviceId);
    unsigned m_nPortStateWaitMs = 30000;
    // 458 (topo_form_view_panel_commands.cpp): the front panel of the clicked device, its data
    // read first when not loaded: the drawing PanelNameFor names (none when it cannot be
    // loaded), the port peers and, unless "testnnm" is set, the port states; the window is
    // modeless and deletes itself when closed. 459: the relate dialog for the device, modal.
    static constexpr UINT kCmdShowPanel = 458;
    static constexpr UINT kCmdRelatePanel = 459;
    void OnShowPanel();
    void OnRelatePanel();
    // Opens the panel window; CNetPanelShowDialog::Open unless a test sets another.
    std::function<void(CCommObj& device, const CNetPanel* panel,
                       const std::map<std::string, std::string>& states,
                       const std::map<std::string, std::string>& peers)>
        m_openPanel;
    // Runs the relate dialog; DoModal unless a test sets another runner.
    std::function<INT_PTR(CSelectNetPanelDialog&)> m_runRelateDialog;
    // The key-device anchor of a hosts request for `deviceId`: none when the device is a key
    // device itself, else the device of the last box (from the chart's end) that is one.
    CCommObj* FindKeyDeviceAnchor(const std::string& deviceId) const;
    // The anchor of the running hosts request (null when it has none, and outside one).
    CCommObj* m_pKeyAnchor = nullptr;

    // ---- Remote tools and key devices (topo_form_view_remote_tools.cpp) -----------------------
    // Each tool does nothing without a clicked device or with an empty address. 535 and 538: the
    // ping and trace-route windows (PingRequest, TraceRouteRequest) started at once; 536, 537,
    // 539, 540: Telnet, SSH, remote desktop and the registered browser (remote_tool_launch.h:
    // only an address literal or a host name starts anything).
    static constexpr UINT kCmdPing = 535;
    static constexpr UINT kCmdTelnet = 536;
    static constexpr UINT kCmdSsh = 537;
    static constexpr UINT kCmdTraceRoute = 538;
    static constexpr UINT kCmdRemoteDesktop = 539;
    static constexpr UINT kCmdOpenWebPage = 540;
    static constexpr UINT kCmdSetKeyDevice = 436;
    static constexpr unsigned kTextKeyDeviceSet = 62871;
    void OnPing();
    void OnTelnet();
    void OnSsh();
    void OnTraceRoute();
    void OnRemoteDesktop();
    void OnOpenWebPage();
    // Starts the program of a tool command for the clicked device; false when nothing started.
    bool StartRemoteTool(UINT command);
    // The clicked device's "_target_ip", empty without one.
    std::string ClickedDeviceAddress() const;
    // Appends the ids of NNM\KeyDevices to the key-device list (made views call it once);
    // failures leave the list as it was.
    void LoadKeyDevices();
    // 436: the clicked box's device becomes a key device: its id property (1) written below
    // NNM\KeyDevices (made when missing), then the id appended and text 62871 shown. Any
    // failure ends it silently, the list unchanged.
    void OnSetKeyDevice();
    // Starts a tool's command line; remote_tool::StartToolProcess unless a test records it.
    std::function<bool(const std::string& commandLine)> m_startProcess;

    // ---- Monitors from the map (topo_form_view_add_monitors.cpp) ------------------------------
    // 397-400 (554-557): the ping, run-time, CPU or memory monitor of the network devices'
    // template for every device of the chart with an SNMP type; 396 (553): an interface monitor
    // for both ends of every IP line. A monitor the document has already (same id) is not made
    // again; each new one is stored below its device, kept by the document and announced to the
    // monitor tree pane (2177 each, then 2184 with the list, which the pane frees). Text 33967
    // for each one that could not be added, 33654 when none was made.
    static constexpr UINT kCmdAddInterfaceMonitors = 396;
    static constexpr UINT kCmdAddInterfaceMonitorsToo = 553;
    static constexpr UINT kCmdAddPingMonitor = 397;
    static constexpr UINT kCmdAddPingMonitorToo = 554;
    static constexpr UINT kCmdAddRuntimeMonitor = 398;
    static constexpr UINT kCmdAddRuntimeMonitorToo = 555;
    static constexpr UINT kCmdAddCpuMonitor = 399;
    static constexpr UINT kCmdAddCpuMonitorToo = 556;
    static constexpr UINT kCmdAddMemoryMonitor = 400;
    static constexpr UINT kCmdAddMemoryMonitorToo = 557;
    static constexpr const char* kPingTemplatePath = "Network\\Networkset\\StdDev\\MonitorEx\\Ping";
    static constexpr const char* kRuntimeTemplatePath =
        "Network\\Networkset\\StdDev\\MonitorEx\\runtime";
    static constexpr const char* kCpuTemplatePath = "Network\\Networkset\\StdDev\\MonitorEx\\CPU";
    static constexpr const char* kMemoryTemplatePath =
        "Network\\Networkset\\StdDev\\MonitorEx\\Memory";
    static constexpr unsigned kTextMonitorNotAdded = 33967;
    static constexpr unsigned kTextNoMonitorAdded = 33654;
    static constexpr int kMonitorTreeCode = 6;
    static constexpr UINT kMonitorAddedMessage = 2177;
    static constexpr UINT kMonitorsAddedMessage = 2184;
    // One command's templates by device type: the type's self-get-property template and the
    // group of its "networkinterface" monitor (null: the type has none).
    struct InterfaceTemplateCaches {
        std::map<std::string, std::unique_ptr<EntityTemplateData>> templates;
        std::map<std::string, std::unique_ptr<PropGroup>> groups;
    };
    void OnAddPingMonitor();
    void OnAddRuntimeMonitor();
    void OnAddCpuMonitor();
    void OnAddMemoryMonitor();
    void OnAddInterfaceMonitors();
    void AddTemplateMonitorToDevices(const std::string& templatePath);
    // The definition of the monitor at `templatePath` of the local template cache's
    // EntityTemplate key: null for a device without a type, a missing template or plug-in name,
    // or a template whose "zqtype" is not 0.
    std::unique_ptr<PropGroup> LoadTemplatePropGroup(CCommObj& device,
                                                     const std::string& templatePath,
                                                     void*& templateKey);
    void AddSubMonitorForDevice(CCommObj& device, std::vector<std::unique_ptr<CCommObj>>& made,
                                const std::string& templatePath, int schedule, void*& templateKey,
                                void*& pluginKey);
    // Where a device type's interface template is looked for: the type, then two levels up
    // while two cuts are left (A\B\C\D: A\B\C\D, A\B; A\B\C: A\B\C, A).
    static std::vector<std::string> InterfaceTemplatePaths(const std::string& deviceType);
    void LoadInterfaceTemplate(CCommObj& device, void*& templateKey,
                               InterfaceTemplateCaches& caches);
    void AddInterfaceMonitorsForLines();
    void AddInterfaceMonitor(int interfaceIndex, CCommObj& device, InterfaceTemplateCaches& caches,
                             int schedule, std::vector<std::unique_ptr<CCommObj>>& made,
                             void*& pluginKey);
    // Adds, keeps and announces the monitors made; the notices of the report.
    void ReportAddedMonitors(std::vector<std::unique_ptr<CCommObj>>& made);
    void MonitorNotice(unsigned text);
    // The task schedules read once for the command; the schedule new monitors get.
    int ReadMonitorSchedule();

    // ---- Discovery (topo_form_view_discovery.cpp) ----------------------------------------------
    // 484: after OK in the discovery dialog (ScanMethodRequest), the command record
    // (code 4: reply queue, options ending with "devices=<list queue>", the console's server at
    // 3072 and in single-server mode the task server at 3172) goes to the task server (the
    // console's in single-server mode), after the views pane was sent the listener's start
    // block (2201) and the selected boxes' keys were pushed to the list queue.
    static constexpr UINT kCmdDiscover = 484;
    static constexpr UINT kStartListenerMessage = 2201;
    static constexpr UINT kDeviceDiscoveredMessage = 2194;
    static constexpr UINT kDeviceIdChangedMessage = 2100;
    void OnDiscover();
    // Opens the list queue on the push server (made when missing) and pushes the selected
    // boxes' keys as "devices"; false (nothing pushed) when the queue does not open.
    bool PushDiscoveryDeviceList(const std::string& queue, const std::string& pushServer);
    std::vector<std::string> SelectedBoxKeys() const;
    static std::string MakeDiscoveryReplyQueue();
    static std::string MakeDeviceListQueue();
    // Runs the discovery dialog; RunDialog unless a test sets another runner.
    std::function<INT_PTR(ScanMethodRequest&)> m_runDiscoveryDialog;

    // ---- Clicks on the chart (topo_form_view_clicks.cpp) ----------------------------------------
    // Button 1 opens the pop-up menu of what was clicked, button 0 selects it and has the main
    // window show that menu as its command bar (none in the compact frame), or in the map style
    // 2 shows the information card of a device or IP line; other buttons do nothing on items
    // (the empty chart takes them as 0). Locked items ignore clicks; a click never marks the map.
    static constexpr const char* kDeviceBar = "TOPO_RIGHT_POP";
    static constexpr int kBarRequestCode = 58;
    static constexpr int kBarRequestSender = 7;
    static constexpr int kLinkWidthItem = 432;
    // Empty chart, document point.
    void OnChartClicked(long button, long x, long y);
    // Box and arrow: the point relative to the item's left and top.
    void OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y);
    void ShowBoxMenu(const COleDispatchDriver& box, long x, long y);
    void OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y);
    // The device's CPU and memory figures (-1 when unknown) and its last poll text, from its
    // "NetWorkCPU_", "NetWorkMemory_" (state 1 to 3) and "SnmpLastStringTime_" monitors.
    void GetDeviceLoadFigures(CCommObj& device, double& cpu, double& memory, std::string& lastPoll);
    // The cards: a device's, an IP line's, at a screen point.
    void ShowDeviceCard(CCommObj& device, POINT screen);
    void ShowLineCard(const CIpLine& line, POINT screen);
    // The key devices: their ids in the order read from NNM\KeyDevices or added by 436 (an id
    // set twice stands twice).
    std::list<std::string> m_markedDevices;
    // The node clicked last (a box's node; may be null), the tag of the arrow clicked last, the
    // points of the last box or chart menu (document) and of the last arrow menu (screen).
    CTopoDevObj* m_pClickedNode = nullptr;
    std::string m_strClickedArrowText;
    POINT m_ptPopup{0, 0};
    POINT m_ptArrowPopup{0, 0};
    // The device pop-up of a map line's monitored objects, made by its first use.
    CDevicePopWnd* DevicePopup() const { return m_pDevicePop.get(); }

    // ---- Node commands (topo_form_view_node_commands.cpp) ---------------------------------------
    static constexpr UINT kCmdNodeProperties = 450;
    static constexpr UINT kCmdDeleteNodes = 452;
    static constexpr UINT kCmdOpenChildMap = 444;
    static constexpr UINT kCmdSelectRelated = 467;
    static constexpr UINT kCmdChooseMap = 442;
    static constexpr UINT kCmdChooseMapToo = 550;
    static constexpr UINT kCmdAddDevices = 391;
    static constexpr UINT kCmdAddDevicesToo = 548;
    static constexpr UINT kSelectMapMessage = 2172;
    // 450: a static device's picture and text from its dialog (state 2, has-picture flag, update
    // time by text 185), its box redrawn, the map marked; a device known to the document is
    // reloaded and edited (EditDeviceRequest, title 32835, the Unix dialog for the Unix server
    // types), saved after OK (text 33091 when the save fails) and its box relabelled.
    void OnNodeProperties();
    void EditNodeDevice(CTopoDevObj& node);
    std::function<INT_PTR(EditDeviceRequest&)> m_runEditDevice;
    // 452: after a yes, every selected box from the last: a static device deleted (state 1), a
    // hub's box (on the main map its key too), a device's box unless on the main map; child maps
    // stay. The nodes stay until the next load; the map is not marked.
    void OnDeleteNodes();
    // 444 and the double click on a child-map box: the views tree selects the map (2172 with its
    // tree node), then the view shows it.
    void OnOpenChildMap();
    void OnBoxDoubleClicked(const COleDispatchDriver& box);
    // 442, 550: a map of the tree chosen in its dialog is selected in the views tree and shown.
    void OnChildMapConfig();
    // Sends 2172 with the map's tree node to the views tree and shows the map; false (nothing
    // done) when the tree holds no such map.
    bool SelectAndShowMap(const std::string& id);
    // 391, 548 (topo_form_view_add_devices.cpp): the devices ticked in the object tree's dialog
    // (those on the chart come ticked) get boxes from the placement cursor on, in rows wrapping
    // at the document's width, then their IP lines; unknown ids and devices the chart shows
    // already add nothing. The map is marked after OK.
    void OnAddDevices();
    // Runs the device choice (PickObjectsRequest); RunDialog unless a test sets another runner.
    std::function<INT_PTR(PickObjectsRequest&)> m_runPickDevices;
    // 467: the boxes of the devices the clicked node's IP lines join join the selection.
    void OnSelectRelated();
    // The clicked node, else the node of the clicked item id.
    CTopoDevObj* ClickedNode() const;
    // Runs the static device dialog; DoModal unless a test sets another runner.
    std::function<INT_PTR(CStaticDevDialog&)> m_runStaticDialog;
    std::function<INT_PTR(CSubTopoConfigDialog&)> m_runMapChoiceDialog;

    // ---- Child maps made from the chart (topo_form_view_child_maps.cpp) -------------------------
    static constexpr UINT kCmdNewChildMap = 445;
    static constexpr UINT kChildMapAddedMessage = 2143;
    static constexpr unsigned kTextChildMapName = 34439;
    static constexpr unsigned kTextNodeNotMade = 33848;
    // 445: the selection becomes a new child map named in NewChildMapRequest (proposed: text
    // 34439 with the clicked box's text): every selected box but child-map boxes leaves the chart
    // and its key joins the new map, whose key is made below "<map>.ST"; the views tree is told
    // (2143: wParam the shown map's tree node, lParam the new node), the new map gets its box at
    // the placement cursor and its sub-lines towards the boxes left. Without a key handle or when
    // the key cannot be made the map is not made and the moved boxes come back at the next load.
    void OnNewChildMap();
    // Copies the shown map's settings into `map`, fills its object list with `moved` (child maps
    // left out) and makes its key below `parentKey`; the map then joins the tree below the shown
    // map's node and the views tree is told. The map as held by the tree, or null (not made).
    CTopoly* CreateChildMapKey(std::unique_ptr<CTopoly> map, const std::list<std::string>& moved,
                               const std::string& parentKey);
    // The child map's box at the placement cursor, its state worked out first.
    CTopoDevObj* AddChildMapNode(CTopoly& map);
    // 2143 from the tree: a map made directly below the shown one gets its box. 1.
    LRESULT OnChildMapCreated(WPARAM wParam, LPARAM lParam);
    // Runs the name dialog (NewChildMapRequest); RunDialog unless a test sets another runner.
    std::function<INT_PTR(NewChildMapRequest&)> m_runNewChildMap;
    // Makes a node; an allocation that fails gives null (a test may fail it on purpose).
    std::function<std::unique_ptr<CTopoDevObj>()> m_makeNode;
    std::unique_ptr<CTopoDevObj> MakeNode() const;
    // ---- Chart editing (topo_form_view_chart_edits.cpp) -----------------------------------------
    static constexpr UINT kCmdAddStaticDevice = 402;
    static constexpr UINT kCmdAddContainer = 403;
    static constexpr UINT kCmdDeleteContainer = 404;
    static constexpr UINT kCmdContainerTake = 405;
    static constexpr UINT kCmdContainerRelease = 406;
    static constexpr UINT kCmdAddLogicLine = 393;
    static constexpr UINT kCmdBoxFont = 456;
    static constexpr UINT kCmdLineFont = 455;
    static constexpr UINT kCmdBackgroundColour = 419;
    static constexpr UINT kCmdSelectDeviceImages = 408;
    static constexpr UINT kCmdResetDeviceImages = 409;
    static constexpr UINT kCmdShowStyle1 = 477;
    static constexpr UINT kCmdShowStyle2 = 478;
    static constexpr UINT kCmdParentMap = 437;
    // 402: a static device from its dialog (OK reads "Add"): state 2, picture and name, the
    // stamp by text 185, a 30 x 30 box at the placement cursor; the map marked.
    void OnAddStaticDevice();
    // 403: a 100 x 100 container box keyed "contain" at the pop-up point, the master of a new
    // group with its id, sent to the back.
    void OnAddContainer();
    // 405: the clicked container's group holds exactly the selected boxes (never itself); 406
    // releases them all; 404 deletes the container (its group goes with it, the items stay).
    void OnContainerTakeSelection();
    void OnContainerReleaseAll();
    void OnDeleteContainer();
    COleDispatchDriver ReleaseContainerItems();
    // 393: a map line between two nodes from CTopoLogicLineDialog (the clicked node its first
    // end), put into the map's lines and drawn; the line takes the arrow it draws.
    void OnAddLogicLine();
    // 456: the clicked box's font and text colour; 455: every link's, kept as the map's line
    // font. A font the control cannot have changes no item and leaves the modified flag.
    void OnBoxFont();
    void OnLineFont();
    // 419: the chart's background colour from the colour dialog (full open, any colour).
    void OnBackgroundColour();
    std::function<INT_PTR(CColorDialog&)> m_runColourDialog;
    INT_PTR RunColourDialog(CColorDialog& dialog);
    // 408: the map marked, then the selected objects' picture set (ApplyDeviceImageSet): the
    // picture-set dialog for the selection's devices and child maps (none: no dialog), then a
    // changed record per selected node with the set's format and a stamp in its update.ini, the
    // node drawn again. 409: the selected nodes' records marked for deletion.
    void OnSelectDeviceImages();
    void ApplyDeviceImageSet();
    void OnResetDeviceImages();
    std::function<INT_PTR(CSelectDevImgDialog&)> m_runPictureSetDialog;
    INT_PTR RunPictureSetDialog(CSelectDevImgDialog& dialog);
    // 477, 478: the map style 1 or 2 (nothing when it is that already).
    void OnSetShowStyle1();
    void OnSetShowStyle2();
    void SetShowStyle(int style);
    // 437: the map the shown one was made below (its id without the last two parts) is selected
    // in the views tree and shown; nothing when the tree holds no such map.
    void OnGoToParentMap();

    // Closes the main window (after a node could not be made); posts WM_CLOSE to the main frame
    // unless a test sets another.
    std::function<void()> m_closeMainWindow;

    // ---- State ---------------------------------------------------------------------------------
    CTopoly* CurrentMap() const { return m_pTopoly; }
    const COleDispatchDriver& Chart() const { return m_chartDispatch; }
    HWND ChartWindow() const { return m_chart.m_hWnd; }
    CIpLineList& IpLines() { return m_ipLines; }
    HubList& Hubs() { return m_hubs; }
    TopoLineList& ChartLines() { return m_chartLines; }
    std::size_t NodeCount() const { return m_nodes.size(); }
    CPreviewDlg& Preview() { return m_preview; }
    int m_bModified = 0;
    int m_bBinding = 0;
    int m_bCreated = 0;
    int m_nClickedId = -1;
    int m_nPlaceX = 0;
    int m_nPlaceY = 0;
    int m_nSearchPos = -1;
    short m_nZoom = 100;
    UINT_PTR m_nTimerId = 0;
    int m_bTimerIdle = 1;
    std::list<std::string> m_subTopoKeys;

    // The save questions: (text, type) -> answer. ShowNoticeBox unless a test sets another.
    std::function<unsigned(const std::string& text, int type)> m_ask;
    // The tree of maps child maps are found in; the document's unless a test sets another.
    std::function<CTopoTree*()> m_topoTree;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    // 2199: the lines are read again with the map (1). 2194: the device found (lparam its id
    // text) gets a box at the placement cursor when the main map is shown and the view visible
    // (1). 2100: the IP lines' ends move from the old node's id (wparam) to the new one's
    // (lparam); 0 when either is missing, else 1.
    LRESULT OnDiscoveryFinished(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceDiscovered(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceIdChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredNotice(WPARAM wParam, LPARAM lParam);
    // (topo_form_view_events.cpp)
    LRESULT OnFindNextNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeDataChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateLineArrow(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateSubTopoBox(WPARAM wParam, LPARAM lParam);
    // The request worker's posts (topo_form_view_device_tables.cpp): the answer came (the wait
    // box ends with OK), or none in time (text 34117, then the box ends with Cancel).
    LRESULT OnNnmReplyArrived(WPARAM wParam, LPARAM lParam);
    LRESULT OnNnmReplyTimeout(WPARAM wParam, LPARAM lParam);
    bool NnmWaitBoxReady(UINT message);
    DECLARE_MESSAGE_MAP()

    // Chart events (topo_form_view_events.cpp), called by the event sink on the view's thread.
    friend class CTopoChartSink;
    void OnChartEvent(DISPID event, std::span<const COleVariant> args, COleVariant* result);
    void OnArrowCreated(const COleDispatchDriver& arrow);
    void OnBoxModified(const COleDispatchDriver& box);
    void OnChartModified();
    // Answers a deletion request: refused while no binding pass runs.
    void OnItemDeleting(COleVariant* result);

    void StartRefreshTimer();
    void FireChartMenuEvent();
    // The main window shows bar `name` (nothing in the compact frame or for no name).
    void RequestCommandBar(const std::string& name);
    // The document point of an item's click (its bounds' left and top plus the offsets) and the
    // same point on the screen.
    POINT ItemDocPoint(const COleDispatchDriver& item, DISPID bounds, long x, long y) const;
    POINT ScreenPointOf(POINT doc) const;
    // Clears the selection (unless `keepSelection` and the box or arrow is selected already) and
    // selects `item`.
    void SelectClicked(const COleDispatchDriver& item, bool keepSelection, bool arrow);
    // The bar of a box's node (the device bar's states set by its mask); empty for none.
    std::string PrepareBoxBar(const COleDispatchDriver& box, bool forBar);
    // The bar of an arrow's line (432 checked by LinePerChange); empty when it carries none.
    std::string PrepareLinkBar(const COleDispatchDriver& arrow);
    // Shows a registered bar as a pop-up menu at a screen point, the view its target.
    void TrackBarMenu(const std::string& name, POINT screen, int radioIndex = -1);
    bool InCompactFrame() const;
    INT_PTR RunLineDialog(CTopoLinConfDialog& dialog);
    INT_PTR RunMapLineDialog(CTopoLogicLineDialog& dialog);
    CTopoTree* TopoTree() const;
    // Asks `text` with buttons `type`; the answer.
    unsigned Ask(const std::string& text, int type) const;
    unsigned AskTitled(const std::string& text, const std::string& caption, int type) const;
    INT_PTR RunStaticDialog(CStaticDevDialog& dialog);
    INT_PTR RunMapChoiceDialog(CSubTopoConfigDialog& dialog);
    INT_PTR RunPickDevices(PickObjectsRequest& request);
    INT_PTR RunEditDevice(EditDeviceRequest& request);
    std::string SaveQuestion() const;
    // Saves on an affirmative answer and when no box could be shown (an unanswered question
    // loses no edits).
    static bool AnswerSaves(unsigned answer, unsigned affirmative);
    void FreeChartLines();
    INT_PTR RunWidthDialog(CLogicLineSetDlg& dialog);
    INT_PTR RunWidthRuleDialog(CTopoSetLineWidth& dialog);
    // The fixed-width dialog proposing 2; false when cancelled.
    bool AskFixedWidth(int& width);
    // Pen width of every link of a chart collection (14 all, 52 the selected), last to first.
    void SetArrowsWidth(DISPID arrows, int width);
    void SetSelectedDashStyle(int style);
    void ReverseNodeLines(bool incoming);
    // Every line but `except` bound to `ipLine` loses it (state 0, redrawn).
    void UnbindIpLine(const CIpLine* ipLine, const CTopoLine* except);
    bool ChooseChartFile(bool open, const char* extension, const std::string& name,
                         unsigned filterText, std::string& path);
    void LeaveFullScreen();
    // Keeps the zoom factor and fits the view to the chart's view rectangle.
    void SaveZoomAndFitView();
    // 2078: full screen ended; the kept zoom factor comes back. 1.
    LRESULT OnRestoreZoom(WPARAM wParam, LPARAM lParam);
    void SetDeviceLabelMode(int mode);
    void ZoomStep(bool in);
    void RefreshAfterLayout();
    INT_PTR RunFontDialog(CFontDialog& dialog);
    // Places a device node at the placement cursor and moves the cursor on.
    void PlaceDevice(CCommObj* device);
    void PlaceDeviceNode(std::unique_ptr<CTopoDevObj> node, CCommObj* device);
    void AdvancePlacement(int& x, int& y) const;
    void StartPlacement();
    // Brings the map's object list and map lines in line with the chart before a save.
    void SyncObjectListFromBoxes();
    void SyncMapLinesFromArrows();
    bool ArrowEndKeys(const COleDispatchDriver& arrow, std::string& from, std::string& to) const;
    // Reads the in and out traffic of an interface monitor; false when its device is missing.
    bool ReadLineTraffic(CCommObj& monitor, double& in, double& out);
    // The state-5 rule: the worst shown state 1..3 of the monitor's device's monitors; false
    // when a lookup fails.
    bool DeviceWorstState(CCommObj& monitor, int& state) const;
    // Fetches a monitor's dynamic data once per pass.
    void FetchDynamicOnce(CCommObj& monitor);
    const CIpLine* FrontLine() const;
    void DrawNewSubLine(CIpLine& line, const std::string& source, const std::string& destination);

    LineWidthRule m_lineWidthRule;
    // Set while the view drives the control itself (settings, extents, restored bends): the
    // change events those raise mark nothing modified.
    int m_nSelfEdits = 0;
    struct SelfEdit {
        explicit SelfEdit(CTopoFormView& view) : view_(view) { ++view_.m_nSelfEdits; }
        ~SelfEdit() { --view_.m_nSelfEdits; }
        CTopoFormView& view_;
    };
    std::string m_strServer;
    CTopoly* m_pTopoly = nullptr;
    HubList m_hubs;
    CIpLineList m_ipLines;
    CWnd m_chart;
    COleDispatchDriver m_chartDispatch;
    std::shared_ptr<IDispatch> m_sink;
    // Nodes by box id (owned), and the box ids of each key in binding order.
    std::unordered_map<int, std::unique_ptr<CTopoDevObj>> m_nodes;
    std::unordered_map<std::string, std::vector<int>> m_nodeKeys;
    CPreviewDlg m_preview;
    TopoLineList m_chartLines;
    // The lines of map-line arrows: not chart lines, but freed with them.
    TopoLineList m_mapLineObjects;
    // IP lines by number (follows m_ipLines), and the monitors fetched in the current pass.
    mutable std::unordered_map<int, CIpLine*> m_ipIndex;
    mutable std::size_t m_ipIndexSize = 0;
    mutable const CIpLine* m_ipIndexFront = nullptr;
    std::unordered_set<CCommObj*> m_fetched;
    std::unique_ptr<CDevicePopWnd> m_pDevicePop;
    // The link list, made by its first use.
    std::unique_ptr<CTopoLineFindDlg> m_pLineFindDlg;
    // The next free arrow id while a build draws lines (-1 outside a build: each new arrow then
    // asks the chart).
    int m_nNextArrowId = -1;
    // The next free box id while the build places boxes (-1 outside a placement run: each new
    // box then asks the chart). A run walks the chart's boxes once, not once a box.
    int m_nNextBoxId = -1;
    struct PlacementRun;
    // Moves a placement run's count past the box the node has just got (nothing outside one).
    void CountPlacedBox(const CTopoDevObj& node);
    // Last, so that it is joined before anything else of the view goes.
    CNnmRequestWorker m_nnmWorker;
};
