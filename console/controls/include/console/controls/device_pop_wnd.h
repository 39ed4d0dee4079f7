// CDevicePopWnd: the small framed pop-up (window class "DEVICTTOTALSTAT") that lists monitored
// objects by state next to a point of a page, in a CDeviceStateTree: state 3 first, then 2, 1,
// 0 and any other, keeping the order given within a state. A device opens into its monitors, a
// monitor into its latest values and thresholds.
//   ShowForObject: objects given by id (the cluster overview, Visio and map editor views); the
//     devices among them and those of the monitors among them are refreshed once each first.
//   ShowSizable: every object below one node (the all-device state view).
// The owning view keeps one CDevicePopWnd, sets m_pOwnerView and calls an entry point; each call
// makes a new pop-up window and tree. The pop-up is a top-most tool window owned by the view; it
// goes when the tree loses the focus, and hides after a monitor double click (2041 to the view).
//
// Size: 200 x 300 while the longest name (its first 127 bytes, never half a character) and a
// 50-pixel margin fit 200 pixels, else that wide up to 400; above the point when 300 pixels do
// not fit below it, left of it when the width does not fit at its right.
//
// The document and the server are the application's unless a test gives others (UseDocument);
// the refresh of a device's state is the document's FetchDynamicData unless one is given.
// User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/device_state_tree.h"
#include "platform/object.h"
#include "platform/wnd.h"

class CHqDataDocoment;
struct TreeData;

// The pop-up's window procedure: WM_SIZE goes on (posted) to the tree; WM_NCPAINT draws a
// 1-pixel frame in RGB(123, 157, 189) with a white one inside it.
LRESULT DeviceStateFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class CDevicePopWnd : public CObject {
public:
    static constexpr const char* kClassName = "DEVICTTOTALSTAT";
    static constexpr UINT kTreeId = 145582;
    static constexpr int kTextRoot = 33393;
    static constexpr int kSmallWidth = 200;
    static constexpr int kHeight = 300;
    static constexpr int kMaxWidth = 400;
    static constexpr int kMaxTextWidth = 600;
    static constexpr int kMargin = 50;
    static constexpr std::size_t kMeasuredBytes = 127;
    using Refresh = std::function<void(const std::string& deviceId)>;

    CDevicePopWnd() = default;
    ~CDevicePopWnd() override;
    CDevicePopWnd(const CDevicePopWnd&) = delete;
    CDevicePopWnd& operator=(const CDevicePopWnd&) = delete;

    void UseDocument(CHqDataDocoment* document, std::string server);
    void UseRefresh(Refresh refresh) { m_refresh = std::move(refresh); }

    void ShowForObject(CWnd* owner, const std::list<std::string>& ids, int x, int y);
    void ShowSizable(CWnd* ownerView, TreeData* node, int x, int y);
    // Destroys the pop-up and its tree, if they are still there (the owner closing).
    void Close();

    // Registers "DEVICTTOTALSTAT" once; false (after "Error Registering Class\n") on failure.
    static bool RegisterPopupClass();
    // The devices to refresh for the objects `ids`: a monitor's device, a device itself, each
    // once (by id).
    std::vector<TreeData*> CollectDevices(const std::list<std::string>& ids);
    // `nodes` in the order of their states into the listing; the counters count each state.
    void SortByState(const std::vector<TreeData*>& nodes);
    // The listing's rows under `parent`, then the pop-up's size and place.
    void AddStateItems(CDSTreeCtrl::Node* parent);
    // Where the pop-up goes for a point, the measured text width and the pop-up's current left.
    static RECT PlacePopup(int x, int y, int textWidth, int currentLeft, const RECT& desktop);

    CHqDataDocoment& Document();
    std::string Server();

    std::unique_ptr<CDeviceStateTree> m_pTree;
    int m_nStateCounts[5] = {0, 0, 0, 0, 0};  // states 3, 2, 1, 0, other
    std::vector<TreeData*> m_listing;
    int m_x = 0;
    int m_y = 0;
    CWnd* m_pOwnerView = nullptr;
    HWND m_hPopup = nullptr;

private:
    HWND CreatePopup(CWnd* owner, const char* title, DWORD style, int x, int y);
    bool CreateTree(DWORD style, int top);
    void RefreshDevice(const std::string& id);
    void ShowTree();

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    Refresh m_refresh;
};
