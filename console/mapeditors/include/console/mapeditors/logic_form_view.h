// CLogicFormView: the logic (business) map editor, centre page 111. It hosts the flow-chart
// control (child 591) and shows one logic map at a time: every monitored device, monitor value
// (quota), static device and child map of the map is a box bound to a CLogicDevObj node, every
// logical line an arrow carrying a CLogicTopoLine. Boxes whose object id is "contain" are
// containers and have no node. The page keeps a modified flag and writes the map, its lines and
// its chart record back to ZQSE when asked (SaveCurrentMap).
//
// The class is written over several files, one per concern: the page itself (creation, sizing,
// showing a map, the save question, the command bar's items, the two notifications, the message
// table; logic_form_view.cpp), the chart's load, binding, placement and save
// (logic_form_view_chart.cpp), the chart's pointer and key events
// (logic_form_view_events.cpp), the information pop-ups (logic_form_view_popups.cpp) and the
// live state refresh (logic_form_view_refresh.cpp). The commands live in files of their own.
// What can be worked out apart from the window is in logic_form_rules.h.
//
// Ownership: the page owns its nodes (by box tag) and its line objects (by arrow tag); the map
// belongs to the process's tree of logic maps (console/maps/logic_map_tree.h), its chart records
// to the map. Everything runs on the user-interface thread except the refresh worker, which
// reads only a snapshot the page made for it and hands its results back by posting to the page's
// window (see logic_form_view_refresh.cpp).
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/mapeditors/logic_form_rules.h"
#include "console/mapeditors/logic_line_chart.h"
#include "console/mapeditors/logic_refresh_pass.h"
#include "console/maps/interface_traffic.h"
#include "platform/dispatch.h"

class CCommObj;
class CDevicePopWnd;
class CLogicDevObj;
class CLogicLine;
class CLogicMap;
class CLogicTopoLine;
class CLogicTopoTree;
class CMapKeys;
class CMonitorQuota;
class CTopoFile;
class CVisioCollection;
struct TreeData;

// Copies kept by the copy command (boxes and lines).
class CCopyObj;
class CCopyLine;
class CDialog;
struct CMapFont;

class CLogicFormView : public CHqCenterChildView, public CLogicLineChart {
    DECLARE_DYNAMIC(CLogicFormView)
public:
    static constexpr int kPageCode = 111;
    static constexpr UINT kChartId = 591;
    static constexpr UINT kRefreshTimerId = 1;
    // Texts: the save question (with the map's name), the failed save steps.
    static constexpr int kTextSaveQuestion = 33089;
    static constexpr int kTextFullScreen = 32894;
    static constexpr int kTextLeaveFullScreen = 34625;
    static constexpr unsigned kAnswerOk = 1;
    // The notice box's OK / Cancel buttons.
    static constexpr int kAskOkCancel = 1;
    // Messages: a deleted object (lParam its id text), a changed object (lParam its TreeData),
    // and the redraws of a line, quota box or child map's box (lParam the line or node; a pass's
    // own results redraw their lines directly).
    static constexpr UINT kObjectDeletedMessage = 0x86B;
    static constexpr UINT kObjectChangedMessage = 0x886;
    static constexpr UINT kLineRefreshedMessage = 0x8B8;
    static constexpr UINT kQuotaRefreshedMessage = 0x8B9;
    static constexpr UINT kSubMapRefreshedMessage = 0x8BA;
    // Posted by the refresh worker when its results are ready (wParam the pass number).
    static constexpr UINT kRefreshDoneMessage = 0x8BB;
    // The command-bar window's slot, the tool-bar event's source and sender codes.
    static constexpr int kCommandBarsView = 16;
    static constexpr int kToolSetCode = 11;
    static constexpr int kToolBarSender = 6;
    static constexpr const char* kChartMenu = "TOOL_LOGICTOPO_MENU";
    static constexpr const char* kLineMenu = "TOOL_LOGICLINEMENU";
    // The open-child-map command a double click on a child map's box runs.
    static constexpr UINT kCmdOpenChildMap = 444;
    // Texts of the traffic pop-up's first row: the in-rate, and none known.
    static constexpr int kTextTrafficIn = 33908;
    static constexpr int kTextTrafficNoIn = 33009;

    CLogicFormView();
    ~CLogicFormView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- The page (logic_form_view.cpp) -------------------------------------------------------
    // Makes `map` the page's map and shows it: the map shown so far is offered for saving, the
    // map is read from the server when only its label is known, its current chart record found
    // or made (and read), the chart loaded and bound, the refresh timer restarted.
    void ShowLogicMap(CLogicMap* map);
    // Writes the map shown and its chart to the server. Every write step's result is checked:
    // true when all succeeded; else the modified flag stays and the first failed step is named
    // in the status bar and the client log (LastSaveFailure).
    bool SaveCurrentMap();
    // The save question for a modified map (OK/Cancel; OK saves); the flag is cleared whatever
    // the answer. Always 1.
    int PromptSaveIfModified();
    // The centre page's hide-on-close: the save question, then the page hidden.
    void HideOnClose() override;
    void HidePage() { HideOnClose(); }
    // The items of TOOL_LOGICTOPO_MENU in line with the chart record (only that key changes
    // items); the command-bar window repainted.
    void UpdateLogicMenu(const std::string& key);
    // Asks the command-bar window to show TOOL_LOGICTOPO_MENU (not in the compact frame).
    void ShowLogicToolBar();
    // The chart's document size from the record and the boxes.
    void UpdateChartExtent();
    void ApplyChartBehaviour();
    bool InCompactFrame() const;

    // ---- The chart (logic_form_view_chart.cpp) ------------------------------------------------
    // CLogicLineChart.
    const COleDispatchDriver& Chart() override { return m_chartDispatch; }
    CLogicDevObj* FindNodeByBoxId(int boxId) override;
    CLogicDevObj* FindNodeByLabel(const std::string& label) const;
    void ClearNodeAndLineMaps();
    void ClearChartBoxes();
    void LoadCurrentChart();
    // Fetches the record's "fcs", takes its chart member and loads it into the control; false
    // (the control keeps what it shows) when any step fails.
    bool LoadChartFile();
    void BindChartBoxes();
    void PlaceSubMaps();
    void AddSubMapNode(CLogicMap* child);
    void PlaceMissingDevices();
    void BindChartArrows();
    void BindLineObject(CLogicTopoLine& line, CLogicLine* modelLine);
    // The line's end nodes from its arrow's end boxes.
    void BindLineEnds(CLogicTopoLine& line);
    void SyncLineEndLabels();
    // The line's traffic label from its first interface monitor in state 1-3 (empty without).
    void UpdateLineTrafficLabel(CLogicTopoLine& line);
    // The value positions of the interface monitors; the local copy's unless a test sets them.
    std::function<TrafficPositions()> m_trafficPositions;
    TrafficPositions CurrentTrafficPositions() const;
    // The worst state (0..3) of a child map: its members' tree states and, below it, its own
    // child maps', the unloaded ones read from `cache` first.
    int ChildMapState(CLogicMap& map, CMapKeys* cache);
    // The ids whose states make a child map's state, the map's own and its child maps'.
    void CollectChildMapIds(CLogicMap& map, CMapKeys* cache, std::vector<std::string>& ids);
    // The worst state (0..3) of the monitors a model line depends on.
    static int DependencyState(const CLogicLine& line);
    // The tree of logic maps child maps are found in: the process's unless a test sets another.
    CLogicTopoTree* LogicTree() const;
    std::function<CLogicTopoTree*()> m_logicTree;
    // The save question: (text, type) -> answer. ShowNoticeBox unless a test sets another.
    std::function<unsigned(const std::string& text, int type)> m_ask;
    // The step of the last save that failed; empty after a save that succeeded.
    const std::string& LastSaveFailure() const { return m_lastSaveFailure; }

    // ---- Pointer and key events (logic_form_view_events.cpp) ---------------------------------
    // Empty chart (document point), box and arrow (offsets from the item's left and top);
    // button 1 opens menus, 0 selects. In the view mode button 0 shows the pop-ups.
    void OnBackgroundClick(long button, long x, long y);
    void OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y);
    void OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y);
    void OnBoxDoubleClicked(const COleDispatchDriver& box);
    // A drawn arrow: the chart is modified, the arrows between its two boxes spread.
    void OnArrowEvent(const COleDispatchDriver& arrow);
    void OnChartChanged();
    // The control's deletion queries: refused outside binding and the refresh pass.
    void OnItemQuery(COleVariant* result);
    // Arrow keys: modifier 0 moves the selected arrows (20 and 21 both 0), 1 resizes the
    // selected boxes; a selection of boxes marks the chart modified whatever the key.
    void OnKeyEvent(long key, long modifier);
    // The clicked box's menu key (the device menu's items marked for the mode); empty for none.
    std::string GetBoxMenuKey(const COleDispatchDriver& box);
    void SpreadParallelArrows(const COleDispatchDriver& arrow);
    void CollectParallelArrows(const COleDispatchDriver& arrow,
                               std::vector<COleDispatchDriver>& list);
    static LogicNodeKind KindOf(const CLogicDevObj* node);
    // The pop-ups (logic_form_view_popups.cpp).
    void ShowQuotaPopup(const CMonitorQuota& quota, POINT screen);
    void ShowDevicePopup(const std::string& id, POINT screen);
    void ShowTrafficPopup(CCommObj& monitor, POINT screen);
    void GetSnmpDeviceLoad(CCommObj& device, double& cpu, double& memory, std::string& lastTime);
    void ShowInfoPopup(const std::vector<std::string>& rows, POINT screen);
    // How menus, pop-ups, the device pop-up and a device's page are shown: the real windows
    // unless a test sets another.
    std::function<void(const std::string& key, POINT screen, int radioIndex)> m_showMenu;
    std::function<void(const std::vector<std::string>& rows, POINT screen)> m_showPopup;
    std::function<void(const std::list<std::string>& ids, POINT screen)> m_showDevices;
    std::function<void(TreeData* device)> m_openDevice;

    // ---- Live state refresh (logic_form_view_refresh.cpp) -------------------------------------
    // Starts a pass on a snapshot of the chart unless one runs or no map is shown; true when
    // one started.
    bool StartRefreshPass();
    LogicRefreshSnapshot TakeRefreshSnapshot();
    bool RefreshRunning() const { return m_refreshRunning; }
    // Passes started and passes whose results were applied; line redraws handled.
    int m_refreshStarted = 0;
    int m_refreshApplied = 0;
    int m_lineRedraws = 0;

    // ---- Commands (logic_form_view_commands.cpp: the command table) --------------------------
    // Messages of the commands: a confirmed quota (lParam the quota dialog), a search of the find
    // dialog (lParam its text), a child map made by the tree (lParam the map), full screen ended.
    static constexpr UINT kQuotaAddedMessage = 0x855;
    static constexpr UINT kFindTextMessage = 0x85E;
    static constexpr UINT kMapCreatedMessage = 0x197;
    static constexpr UINT kRestoreZoomMessage = 0x81E;
    // The commands' modal dialogs run through this (DoModal unless a test sets it).
    std::function<INT_PTR(CDialog& dialog)> m_runModal;
    // The nodes the commands make (a plain node unless a test sets it; null: none could be had,
    // the console closes).
    std::function<std::unique_ptr<CLogicDevObj>()> m_makeNode;
    std::function<void()> m_closeMainWindow;
    // The find dialog last opened (it frees itself; the window may be gone).
    HWND FindDialogWindow() const { return m_findDialog; }

    // Objects (logic_form_view_object_commands.cpp).
    void OnAddDevices();
    void OnAddQuota();
    LRESULT OnQuotaAdded(WPARAM wParam, LPARAM lParam);
    void OnAddStaticDevice();
    void OnAddLine();
    void OnEditObject();
    void OnDeviceStatePopup();
    void OnDeleteBoxes();
    void OnBoxFont();
    void OnEditLine();
    void OnDeleteLine();
    void OnLineStyle(UINT command);
    // The clicked line's arrow and model line turn round together.
    void OnReverseLine();
    // Picture sets and the linked Visio drawing (logic_form_view_picture_commands.cpp).
    void OnChooseImage();
    void OnResetImage();
    void OnLinkVisio();
    void OnGotoVisio();
    // View, display and save (logic_form_view_view_commands.cpp).
    void OnSaveMap();
    void OnFullScreen();
    void OnFind();
    LRESULT OnFindNext(WPARAM wParam, LPARAM lParam);
    void OnSetBackground();
    void OnClearBackground();
    void OnToggleBackScale();
    void OnDeviceLabelMode(UINT command);
    void OnToggleLineLabels();
    void OnZoomIn();
    void OnZoomOut();
    void OnSpringLayout();
    void OnLayeredLayout();
    void OnChartFont();
    // Containers, copy and paste, moves between maps (logic_form_view_clipboard.cpp).
    void OnNewContainer();
    void OnFillContainer();
    void OnEmptyContainer();
    void OnDeleteContainer();
    // Only device boxes move into the new map, and only once its key was made.
    void OnCollectIntoMap();
    void OnCopy();
    void OnPaste();
    void OnOpenSubMap();
    void OnGoUp();
    void OnGotoDevice();
    LRESULT OnMapCreated(WPARAM wParam, LPARAM lParam);
    void ClearCopyLists();
    // Lines and display (logic_form_view_line_commands.cpp).
    void OnQuickAddLine();
    void OnReverseOutLines();
    void OnReverseInLines();
    // Style and width of the selected (387) or of all lines (388); the ends stay.
    void OnSelectedLinesStyle();
    void OnAllLinesStyle();
    void OnLineFont();
    void OnShowTraffic();
    void OnShowTrafficAll();
    void OnHideLineInfo();
    void OnHideLineInfoAll();
    void ApplyLineTypeToSubMaps(CLogicMap& map, CMapKeys& keys, int lineType);
    void OnEditMode();
    void OnViewMode();
    void OnDocumentSize();
    void OnBackgroundColour();
    LRESULT OnRestoreZoom(WPARAM wParam, LPARAM lParam);
    void OnSaveAsPicture();

    // ---- State --------------------------------------------------------------------------------
    CLogicMap* CurrentMap() const { return m_pMap; }
    CTopoFile* CurrentRecord() const { return m_pTopoFile; }
    HWND ChartWindow() const { return m_chart.m_hWnd; }
    const std::map<int, std::unique_ptr<CLogicDevObj>>& Nodes() const { return m_nodes; }
    const std::map<int, std::unique_ptr<CLogicTopoLine>>& Lines() const { return m_lines; }

    int m_placeX = 0;
    int m_placeY = 0;
    int m_loading = 0;
    int m_clickedId = -1;
    int m_findIndex = -1;
    int m_popupX = 0;
    int m_popupY = 0;
    int m_created = 0;
    int m_timerOn = 0;
    std::string m_serverAddress;
    int m_modified = 0;
    int m_linkChosen = 0;
    // Set by the full-screen command while the page is shown on the whole screen.
    int m_fullScreen = 0;
    CVisioCollection* m_pVisio = nullptr;
    std::list<CCopyObj*> m_copyObjects;
    std::list<CCopyLine*> m_copyLines;
    short m_savedZoom = 100;
    std::string m_mapName;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnObjectDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectChanged(WPARAM wParam, LPARAM lParam);
    // The refresh (logic_form_view_refresh.cpp): the worker's results are ready (wParam the
    // pass); a line, a quota box and a child map's box redrawn (lParam the line or node, taken
    // only when the page holds it).
    LRESULT OnRefreshDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineRefreshed(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuotaRefreshed(WPARAM wParam, LPARAM lParam);
    LRESULT OnSubMapRefreshed(WPARAM wParam, LPARAM lParam);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    // Chart events, called by the event sink on the page's thread.
    void OnChartEvent(DISPID event, std::span<const COleVariant> args, COleVariant* result);

    unsigned Ask(const std::string& text, int type) const;
    void StartRefreshTimer();
    // Enters a node bound to a box under its tag (a node without a box is dropped).
    CLogicDevObj* AddNode(std::unique_ptr<CLogicDevObj> node);
    // The placement position: from the scroll position plus (60, 50), in steps of 100 on rows
    // 80 apart that wrap at the document's width, places a box covers passed.
    void AdvancePlacement();
    void StartPlacement();
    void StepPlacement();
    void SkipTakenPlaces();
    // The save's failed step, told in the status bar and the client log.
    void ReportSaveFailure(const std::string& step);
    POINT ScreenPointOf(POINT doc) const;
    // The screen point of a click at offsets (x, y) from an item's bounds (member `bounds`).
    POINT PopupPointOf(const COleDispatchDriver& item, DISPID bounds, long x, long y) const;
    bool CommandBarShown() const;
    // The command-bar window shows `key`'s commands (not in the compact frame).
    void RequestToolBar(const std::string& key);
    void ShowMenu(const std::string& key, POINT screen, int radioIndex = -1);
    bool HoldsLine(const CLogicTopoLine* line) const;
    // A line the page holds drawn with its new state (and traffic label).
    void RedrawRefreshedLine(CLogicTopoLine& line);
    CLogicMap* ChildMapOfTree(const CLogicMap* map) const;
    bool HoldsNode(const CLogicDevObj* node) const;
    // Asks a running worker to stop and joins it; its results are dropped.
    void StopRefreshWorker();

    CWnd m_chart;
    COleDispatchDriver m_chartDispatch;
    std::shared_ptr<IDispatch> m_sink;
    CLogicMap* m_pMap = nullptr;
    CTopoFile* m_pTopoFile = nullptr;
    std::map<int, std::unique_ptr<CLogicDevObj>> m_nodes;
    std::map<int, std::unique_ptr<CLogicTopoLine>> m_lines;
    std::unique_ptr<CDevicePopWnd> m_devicePopup;
    std::string m_lastSaveFailure;
    // The commands' helpers.
    INT_PTR RunModal(CDialog& dialog);
    unsigned AskCaptioned(const std::string& text, const std::string& caption, int type) const;
    std::unique_ptr<CLogicDevObj> MakeNode();
    void CloseForNoNode();
    COleDispatchDriver ClickedContainerGroup();
    void RefillContainer(bool attachSelected);
    // Keeps a map the page made: in the process's tree of maps, else the page's own list.
    void AdoptLogicMap(std::unique_ptr<CLogicMap> map);
    // The node of that label whose box is on the chart (a deleted box's node stays until the
    // next load and stands for nothing).
    CLogicDevObj* FindBoxedNodeByLabel(const std::string& label);
    void ReverseNodeLines(DISPID collection);
    bool RunLineStyleDialog(const COleDispatchDriver* preset, int& style, int& width);
    void RestyleLine(CLogicTopoLine& line, int style, int width);
    CMapFont ChartFontNow() const;
    void ApplyLineTypeBelow(int lineType);
    void SetChartMode(int mode);
    void SaveZoomAndFit();
    void RelabelDeviceNodes();
    void ZoomStep(bool in);
    std::vector<CLogicDevObj*> SelectedNodes();
    CCommObj* ClickedDevice();
    HWND m_findDialog = nullptr;
    std::vector<std::unique_ptr<CLogicMap>> m_ownMaps;

    // The refresh: one pass at a time, its number (results of an earlier one are dropped),
    // the worker and where it leaves its results. The worker is last, so that it is joined
    // before anything else of the page goes.
    bool m_refreshRunning = false;
    int m_refreshPass = 0;
    std::shared_ptr<LogicRefreshMailbox> m_refreshResults = std::make_shared<LogicRefreshMailbox>();
    std::jthread m_refreshWorker;
};
