// CDockState: the docking layout of a frame's bars (CFrameWnd::GetDockState / SetDockState),
// kept in the application profile (LoadState / SaveState, through CWinApp's profile calls).
//
// One CControlBarInfo per bar or dock bar: its id, whether it is visible, floating and
// horizontal, where it is (a floating frame's top-left corner, or a docked bar's top-left corner
// in its dock bar), its most recent docked and floating places, and for a dock bar the ids of
// the bars it holds in row order (0 separates rows; placeholders are ids too).
//
// Profile layout: section "<name>-Summary" holds "Bars" (the number of entries) and "ScreenCX",
// "ScreenCY"; section "<name>-Bar<i>" holds the entry's values ("BarID", "Visible", "Horz",
// "Floating", "XPos", "YPos", "MRUWidth", "Docking", "MRUDockID", "MRUDockLeftPos",
// "MRUDockTopPos", "MRUDockRightPos", "MRUDockBottomPos", "MRUFloatStyle", "MRUFloatXPos",
// "MRUFloatYPos", "Bars", "Bar#<j>"). Values at their defaults are not written.
//
// The profile is outside input: LoadState takes at most kMaxBars entries of at most
// kMaxBarIds ids each, keeps positions and widths in -32767..32767 (widths 0..32767), and a
// count it cannot believe (negative, past the bound) loads nothing of that list.
#pragma once

#include "platform/collections.h"
#include "platform/geometry.h"

class CControlBar;

class CControlBarInfo {
public:
    CControlBarInfo() = default;

    // Writes this entry to section "<name>-Bar<nIndex>" (the section is emptied first).
    BOOL SaveState(LPCSTR lpszProfileName, int nIndex);
    // Reads it back; FALSE when the section has no bar id.
    BOOL LoadState(LPCSTR lpszProfileName, int nIndex);

    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    BOOL m_bHorz = FALSE;
    BOOL m_bDockBar = FALSE;  // the entry is a dock bar (m_arrBarID holds its rows)
    CPoint m_pointPos{-1, -1};
    UINT m_nMRUWidth = 32767;
    BOOL m_bDocking = FALSE;  // the bar has a drag context: the MRU values apply
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
    CPtrArray m_arrBarID;           // ids as pointer-sized values, 0 between rows
    CControlBar* m_pBar = nullptr;  // filled by SetDockState

    static constexpr int kMaxBarIds = 1024;
};

class CDockState {
public:
    CDockState() = default;
    ~CDockState();
    CDockState(const CDockState&) = delete;
    CDockState& operator=(const CDockState&) = delete;

    // Entries are CControlBarInfo*, owned.
    CPtrArray m_arrBarInfo;

    BOOL LoadState(LPCSTR lpszProfileName);
    BOOL SaveState(LPCSTR lpszProfileName);
    void Clear();
    // The screen size the state was saved on; positions scale when it differs at SetDockState.
    CSize m_sizeScreen;

    static constexpr int kMaxBars = 1024;
};
