// CDeviceTreeCtrl: the tree of the monitored-objects pane (control id 301), a CMonitorTreeCtrl
// whose items carry an expand mark: a childless item marked 0 draws the collapsed expand button
// ("COMMON_FOLD_NOR"), as its children are loaded only when it is opened; an item marked 1 (a
// monitor, the loading line) or without a mark (a device without a task server) draws none until
// it has children. A press of the left button on an item takes its mark away before the base
// tree selects it, so an item opened once that stays empty shows no button again.
//
// The mark lives in the item itself, so it goes with the item: no table outlives a deleted item.
// User-interface thread only.
#pragma once

#include "console/navigation/monitor_tree_ctrl.h"

class CDeviceTreeCtrl : public CMonitorTreeCtrl {
public:
    // The marks; kNoMark reads back for an item that has none.
    static constexpr int kNoMark = -1;
    static constexpr int kShowsButton = 0;
    static constexpr int kNoButton = 1;

    // Inserts an item showing its text and image (`data` its node, `user1`/`user2` the caller's
    // words) after `insertAfter` under `parent`, and gives it `mark`. Null when the tree made none.
    Node* InsertDeviceItem(void* data, const char* imageKey, Node* parent, Node* insertAfter,
                           const char* text, const char* tip, int mark, int user1 = 0,
                           int user2 = 0);
    // Sets (kShowsButton, kNoButton) or takes away (kNoMark) the item's mark.
    static void SetExpandMark(Node* item, int mark);
    static int GetExpandMark(const Node* item);

    void DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                  int bottom) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
