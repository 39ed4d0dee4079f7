// Message boxes: a text, an optional caption and a row of buttons, run modally. The box is
// drawn by the framework itself (no standard controls): Tab and the arrow keys move between
// the buttons, Space or Enter press the focused one (Enter the default one), Escape answers
// IDCANCEL when the box has a Cancel button (IDOK for a lone OK button), a click on a button
// presses it.
#pragma once

#include "platform/dialog.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_TOPMOST = 0x00040000;

// The id of the button pressed; 0 when the box could not be shown. The caption and the text are
// also written to standard error as one line "caption: text".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// With the application's name as caption and its main window as owner.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is string `promptId` of the resources (empty when absent).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
