// Accelerator tables: key combinations that become WM_COMMAND messages.
#pragma once

#include "platform/resources.h"
#include "platform/window.h"

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
using LPACCEL = ACCEL*;

// The ACCELERATORS resource `name` of `instance` (NULL: the resource search order); NULL when
// absent. Tables live until DestroyAcceleratorTable.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `size` entries (all when `entries` is null: the count is returned).
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int size);
// When msg is a key press (WM_KEYDOWN/WM_SYSKEYDOWN for virtual-key entries, WM_CHAR/WM_SYSCHAR
// for character entries) matching an entry with the current Shift/Ctrl/Alt state, sends
// WM_COMMAND (command, 1) to `window` and returns TRUE.
int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg);
