// CMyViewCompactPane: what the my-view page asks of a compact view (a pane showing one of the
// view's windows: a monitor-view group, a management-view group, a logic map or a Visio view).
// The area owning the compact view derives its pane window from CWnd and from this class and
// registers its maker for PaneKind::kCompactView (pane_factory.h). A pane window that does not
// derive from it (the empty pane) is a compact slot that never holds content.
//
// Besides these calls the pane follows the pane protocol: 2054 lets the operator choose its
// content (1 when something was chosen), 2050 clears it, and 2053 goes to the page when the
// content handled a right click itself. User-interface thread only.
#pragma once

#include <string>

#include "platform/win_types.h"

struct MyViewWindow;
struct TreeData;

class CMyViewCompactPane {
public:
    virtual ~CMyViewCompactPane() = default;

    // Shows the view `window` describes (the page's view keeps the record).
    virtual void SetContent(const MyViewWindow& window) = 0;
    // The record shown, null when the pane is empty.
    virtual const MyViewWindow* GetContent() const = 0;
    // The view window the pane holds (the refresh timer 2 of a Visio view goes to it), or null.
    virtual HWND GetContentWindow() const = 0;
    // Hands a tree node whose state changed to the view window the pane holds, if any.
    virtual void ForwardStateChange(TreeData* node) = 0;
    // The name of what the pane shows (the page title's second half); empty when empty.
    virtual std::string GetPaneName() const = 0;
};
