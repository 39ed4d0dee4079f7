// CSmsLibConfigDlg: one SMS sending library's values (template 21012): label, library file,
// name and parameter. For an edit it loads the stored library from the web service first. It
// edits a copy of the form and writes it back only on an OK whose check passes. Read-only (a
// library the user may not manage): the values show and OK is disabled. The dialog opens
// collapsed; the details box (4024) grows it to show the hint box (4002).
#pragma once

#include <string>

#include "console/configuration/toggle_dialog_details.h"
#include "console/notification/sms_library_form.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSmsLibConfigDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21012;
    static constexpr int kLabel = 4013, kDllName = 21010, kName = 21011, kParam = 4019,
                         kHint = 4002;
    static constexpr int kTextDllNameHint = 61523;
    static constexpr int kTextNameHint = 61524;
    // The window sizes the details box switches between, from the client area at the start.
    static constexpr int kFullExtra = 20, kCollapsedLess = 55;

    // `server`, `webPort`: where an edit loads the library `form.idText` from.
    CSmsLibConfigDlg(SmsLibraryForm& form, bool editMode, bool readOnly, std::string server,
                     int webPort, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // What OK does with the values, apart from the windows: 0, the refusal's text id (the form
    // unchanged), or -1 when read-only.
    int Accept(const SmsLibraryForm& values);
    const DialogDetailSizes& DetailSizes() const { return m_sizes; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDetails();
    void OnLabelFocus();
    void OnDllNameFocus();
    void OnNameFocus();
    void OnParamFocus();
    DECLARE_MESSAGE_MAP()

private:
    SmsLibraryForm& m_result;
    SmsLibraryForm m_form;
    bool m_bEditMode;
    bool m_bReadOnly;
    std::string m_strServer;
    int m_nWebPort;
    CDSEdit m_edits[4];
    CDSEdit m_edHint;
    DialogDetailSizes m_sizes;
};
