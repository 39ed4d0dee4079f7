// The drawing viewer's window state, made on WM_NCCREATE and freed on WM_NCDESTROY: the export
// shown, the host's event sink and the scroll position. The user-interface thread owns it; the
// automation objects find it again through the window handle at every call, so an object kept
// after the window went answers an error instead of touching freed state.
#pragma once

#include <memory>
#include <string>

#include "platform/dispatch.h"
#include "platform/win_types.h"
#include "vml_display_list.h"
#include "vml_export.h"

struct VmlViewerState {
    explicit VmlViewerState(HWND viewer, std::string root)
        : window(viewer), model(std::move(root)) {}

    HWND window;
    CVmlExport model;
    vml::DisplayList list;  // of the shown page, made again at each change of it
    std::shared_ptr<IDispatch> sink;
    int width = 0;
    int height = 0;
    int scrollX = 0;
    int scrollY = 0;
    HWND tip = nullptr;    // the tooltip showing the title of the shape under the mouse
    std::string tipTitle;  // UTF-8; empty while no title shows
    bool trackingLeave = false;
};

// The state of a viewer window; null for any other window or one already gone.
VmlViewerState* VmlViewerStateOf(HWND window);

// The control's automation object (Navigate, Document).
std::shared_ptr<IDispatch> MakeVmlViewerDispatch(HWND viewer);

// Raises BeforeNavigate2 for `target` (UTF-8); true when the host cancelled it.
bool RaiseVmlBeforeNavigate(VmlViewerState& state, const std::string& target);

// The model changed what is shown: a new display list, scrolled to the top, new scroll bars,
// painted again.
void VmlViewerShowChanged(VmlViewerState& state);
