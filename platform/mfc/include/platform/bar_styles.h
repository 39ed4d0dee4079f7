// The values control bars and their frames share: bar styles (CBRS_*) and layout modes of
// CalcDynamicLayout (LM_*).
#pragma once

#include "platform/messages.h"
#include "platform/win_types.h"

// ---- Bar styles (m_dwStyle; the low word and bit 22 of a bar's creation style) ----------------
constexpr DWORD CBRS_NOALIGN = 0x00000000;
constexpr DWORD CBRS_FLOATING = 0x00000001;      // the bar floats in a mini frame
constexpr DWORD CBRS_SIZE_FIXED = 0x00000002;    // keeps its size whatever its orientation
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x00000004;  // asked for its size by length (dynamic layout)
constexpr DWORD CBRS_HIDE_INPLACE = 0x00000008;
constexpr DWORD CBRS_TOOLTIPS = 0x00000010;
constexpr DWORD CBRS_FLYBY = 0x00000020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x00000040;  // shares its floating frame with other bars
constexpr DWORD CBRS_BORDER_3D = 0x00000080;
constexpr DWORD CBRS_BORDER_LEFT = 0x00000100;
constexpr DWORD CBRS_BORDER_TOP = 0x00000200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x00000400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x00000800;
constexpr DWORD CBRS_BORDER_ANY = 0x00000F00;
constexpr DWORD CBRS_ALIGN_LEFT = 0x00001000;
constexpr DWORD CBRS_ALIGN_TOP = 0x00002000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x00004000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x00008000;
constexpr DWORD CBRS_ALIGN_ANY = 0x0000F000;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_ORIENT_ANY = CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT;
// A side with the border towards the frame's centre.
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;    // 0x1400
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;     // 0x2800
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;   // 0x4100
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;  // 0x8200
// Every bit a bar keeps of its creation style.
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// ---- Layout modes of CalcDynamicLayout ------------------------------------------------------
constexpr DWORD LM_STRETCH = 0x01;   // stretch across the whole free length
constexpr DWORD LM_HORZ = 0x02;      // horizontal (else vertical)
constexpr DWORD LM_MRUWIDTH = 0x04;  // the most recently used floating size
constexpr DWORD LM_HORZDOCK = 0x08;  // docked at the top or bottom
constexpr DWORD LM_VERTDOCK = 0x10;  // docked at the left or right
constexpr DWORD LM_LENGTHY = 0x20;   // the length given is a height (else a width)
constexpr DWORD LM_COMMIT = 0x40;    // keep the size computed as the floating size

// The floating-status message (WM_FLOATSTATUS, FS_* flags) is the window system's
// (platform/messages.h).

// Placeholders in a dock bar's list are control ids below this value; real entries are bars.
constexpr UINT_PTR AFX_DOCKBAR_PLACEHOLDER_LIMIT = 0x10000;
