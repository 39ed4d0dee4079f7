// The trackbar's state and what its files share: the window procedure, geometry, mouse and
// keys in trackbar.cpp, painting in trackbar_paint.cpp, the TBM_ messages in
// trackbar_messages.cpp.
#pragma once

#include <vector>

#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/window.h"

namespace tarvex::controls::trackbar {

using support::StyleOf;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 100;
constexpr int kThumbWidth = 11;   // along the channel
constexpr int kThumbLength = 21;  // across it
constexpr int kMargin = 8;        // channel ends from the control's edges
constexpr int kChannelThickness = 4;
constexpr int kSelChannelThickness = 8;  // with TBS_ENABLESELRANGE, room for the selection
constexpr int kMinThumbLength = 4;
constexpr size_t kMaxAutoTicks = 4096;  // a larger count thins the automatic ticks out

struct TrackState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    int ticFreq = 1;
    std::vector<int> tics;  // the inner ticks, ascending (TBM_GETPTICS hands out their storage)
    int selStart = -1;      // -1: no selection
    int selEnd = -1;
    HWND buddies[2] = {nullptr, nullptr};  // left (top) and right (bottom) ends
    int thumbLength = kThumbLength;
    bool dragging = false;
    int grabOffset = 0;
    int pageDirection = 0;  // -1 / +1 while the channel is held
    POINT lastPoint{0, 0};
    bool keyMoved = false;
};

// ---- trackbar.cpp ------------------------------------------------------------------------
bool Vertical(HWND hwnd);
RECT ChannelRect(HWND hwnd);
int PixelOf(HWND hwnd, const TrackState& s, int pos);
RECT ThumbRect(HWND hwnd, const TrackState& s);
void RebuildTicks(HWND hwnd, TrackState& s);
void PlaceBuddies(HWND hwnd, const TrackState& s);
int ClampSel(const TrackState& s, int v);
void Redraw(HWND hwnd);

// ---- trackbar_paint.cpp ------------------------------------------------------------------
void Paint(HWND hwnd, HDC dc, const TrackState& s);

// ---- trackbar_messages.cpp ---------------------------------------------------------------
LRESULT OnSetPos(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT OnSetRange(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT OnSetPageSize(TrackState* s, LPARAM lp);
LRESULT OnSetLineSize(TrackState* s, LPARAM lp);
LRESULT OnSetTicFreq(TrackState* s, HWND hwnd, WPARAM wp);
LRESULT OnSetTic(TrackState* s, HWND hwnd, LPARAM lp);
LRESULT OnGetTic(TrackState* s, WPARAM wp);
LRESULT OnGetTicPos(TrackState* s, HWND hwnd, WPARAM wp);
LRESULT OnGetNumTics(TrackState* s, HWND hwnd);
LRESULT OnClearTics(TrackState* s, HWND hwnd, WPARAM wp);
LRESULT OnSetSel(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT OnSetSelStart(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT OnClearSel(TrackState* s, HWND hwnd, WPARAM wp);
LRESULT OnSetBuddy(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp);
LRESULT OnSetThumbLength(TrackState* s, HWND hwnd, WPARAM wp);
LRESULT OnGetThumbRect(TrackState* s, HWND hwnd, LPARAM lp);
LRESULT OnGetChannelRect(HWND hwnd, LPARAM lp);

}  // namespace tarvex::controls::trackbar
