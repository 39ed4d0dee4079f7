// The common file dialogs: the operator picks a file to open, or names one to save, in a window
// of our own (a folder line, the folder's entries filtered by the chosen file type, a name box, a
// type box, the answer buttons), run modally over the owner. The record and the flags are the
// ones callers fill for any such dialog; the dialog answers in the same record.
//
// Filters: pairs of NUL-terminated texts (shown text, patterns joined by ";"), the list ended by
// an empty text; nFilterIndex picks one from 1 (0 or past the end: the first). A typed name with
// "*" or "?" becomes the listing's pattern; a folder's name opens that folder. On the answer the
// name is made a full path (relative names are taken in the folder shown), the default
// extension is added to a name without one, and the flags are checked: OFN_FILEMUSTEXIST and
// OFN_PATHMUSTEXIST refuse a missing file or folder with a message, OFN_OVERWRITEPROMPT asks
// before an existing file is named for saving. The path goes into lpstrFile (with
// nFileOffset and nFileExtension), the bare name into lpstrFileTitle when given.
//
// OFN_ALLOWMULTISELECT (open only): the listing takes several files (Shift and Ctrl), the name box
// shows them quoted ("a.txt" "b.txt"); each named file is checked as above. One file answers as
// without the flag, its path ended by two NULs; several answer the folder, a NUL, each name
// followed by a NUL, and one more NUL, with nFileOffset at the first name.
//
// Texts of the window follow the calling thread's language (2052 Chinese, else English).
// One thread: the user-interface thread of the owner.
#pragma once

#include "platform/win_types.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// CommDlgExtendedError: 0 after a cancel, else why the dialog gave no answer.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAMEA {
    DWORD lStructSize = sizeof(OPENFILENAMEA);
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;
    // In: the initial name (may be empty or a pattern); out: the chosen full path.
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
};
using OPENFILENAME = OPENFILENAMEA;
using LPOPENFILENAMEA = OPENFILENAMEA*;

// TRUE with the answer in the record; FALSE on Cancel (CommDlgExtendedError 0) or when the
// dialog could not answer (a bad record, a buffer too small for the path).
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);
inline BOOL GetOpenFileName(LPOPENFILENAMEA ofn) { return GetOpenFileNameA(ofn); }
inline BOOL GetSaveFileName(LPOPENFILENAMEA ofn) { return GetSaveFileNameA(ofn); }
// Of the calling thread's last common dialog (file, colour or font).
DWORD CommDlgExtendedError();
