/*
 * Offers the C-style open and save dialog calls on top of CFileDialog: both check the caller's
 * record, run the dialog modally, copy the record back and leave an error code for
 * CommDlgExtendedError.
 */
#include "platform/common_file_dialogs.h"

#include "mfc_internal.h"
#include "platform/file_dialog.h"

namespace {

// Kept per thread, so a dialog on one thread doesn't overwrite the error another is about to read.
thread_local DWORD g_lastFileDialogError = 0;

BOOL RunFileDialog(LPOPENFILENAMEA ofn, bool open) {
    g_lastFileDialogError = 0;
    if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAMEA)) {
        g_lastFileDialogError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
        g_lastFileDialogError = CDERR_INITIALIZATION;
        return FALSE;
    }
    CFileDialog dialog(open ? TRUE : FALSE);
    // The caller's record is the dialog's: its buffers receive the answer directly.
    dialog.m_ofn = *ofn;
    // A cancelled dialog returns FALSE with the error still 0; only -1 sets a code.
    const INT_PTR result = dialog.DoModal();
    *ofn = dialog.m_ofn;
    if (result == IDOK) return TRUE;
    if (result == -1)
        g_lastFileDialogError =
            dialog.AnswerDidNotFit() ? FNERR_BUFFERTOOSMALL : CDERR_INITIALIZATION;
    return FALSE;
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, true); }

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return RunFileDialog(ofn, false); }

DWORD CommDlgExtendedError() { return g_lastFileDialogError; }

void tarvex::mfc::set_common_dialog_error(DWORD error) { g_lastFileDialogError = error; }
