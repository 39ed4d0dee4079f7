// CDeviceTreeCtrl: the tree of the monitored-objects pane (control id 301), a CMonitorTreeCtrl
// whose items carry an expand mark: a childless item marked 0 draws the collapsed expand button
// ("COMMON_FOLD_NOR"), as its children are loaded only when it is opened; an item marked 1 (a
// monitor, the loading line) or without a mark (a device without a task server) draws none until
// it has children. A press of the left button on an item takes its mark away before the base
// tree selects it, so an item opened once that stays empty shows no button again.
//
// Resting the pointer on a monitor item shows the monitor's tip (MonitorTip): its name, latest
// values, thresholds and state times, fetched from the server once per hovered item (the tip
// item is remembered until the tree loses the focus) and never when the console works over a
// wide-area network. Other items, and monitors the document has no object for, show their own
// tip text. A missing device, log database server or a template load still running leave the
// shown tip as it is.
//
// The mark lives in the item itself, so it goes with the item: no table outlives a deleted item.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "console/navigation/monitor_tree_ctrl.h"

class CCommObj;
class CHqDataDocoment;
struct TreeData;

class CDeviceTreeCtrl : public CMonitorTreeCtrl {
public:
    // The marks; kNoMark reads back for an item that has none.
    static constexpr int kNoMark = -1;
    static constexpr int kShowsButton = 0;
    static constexpr int kNoButton = 1;
    // The texts of the monitor tip.
    static constexpr unsigned kTextFirstThreshold = 34536;   // put before the first set
    static constexpr unsigned kTextSecondThreshold = 34422;  // put before the second set
    static constexpr unsigned kTextStateSpan = 33902;        // "%s": how long the state lasts
    static constexpr unsigned kTextLatestRecord = 34055;     // "%s": the latest record's time
    // The document the tips read and the server they ask, looked up when a tip is built; null
    // (or no source): every item shows its own tip text.
    using DocumentSource = std::function<CHqDataDocoment*()>;
    void SetTipSource(DocumentSource document, std::function<std::string()> server);

    // Inserts an item showing its text and image (`data` its node, `user1`/`user2` the caller's
    // words) after `insertAfter` under `parent`, and gives it `mark`. Null when the tree made none.
    Node* InsertDeviceItem(void* data, const char* imageKey, Node* parent, Node* insertAfter,
                           const char* text, const char* tip, int mark, int user1 = 0,
                           int user2 = 0);
    // Sets (kShowsButton, kNoButton) or takes away (kNoMark) the item's mark.
    static void SetExpandMark(Node* item, int mark);
    static int GetExpandMark(const Node* item);

    // As the base draws it, but the selected item with the hover background.
    void DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                  int bottom) override;
    // Called on a hover with the hovered item's tip text: see the top of this file.
    void SetTipText(const char* text) override;
    // The item the tip was last built for (compared only, never read: it may be gone).
    const Node* GetTipItem() const { return m_pTipItem; }
    // The text the tip control holds now, and the control's window (null before the first paint).
    std::string GetShownTip() const;
    HWND GetTipWindow() const { return m_toolTip.m_hWnd; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    bool OnUnopenedButton(Node* item, CPoint point);
    void OnKillFocus(CWnd* newWindow);
    DECLARE_MESSAGE_MAP()

private:
    // The tip of a monitor item, false when the shown tip is to stay as it is.
    bool BuildMonitorTip(CHqDataDocoment& document, const std::string& server, const TreeData& node,
                         CCommObj& monitor, std::string& tip);

    DocumentSource m_documentSource;
    std::function<std::string()> m_serverSource;
    const Node* m_pTipItem = nullptr;
};
