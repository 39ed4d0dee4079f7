// CRequestFileNameDlg: asks for the name under which an edited configuration (or a command
// script) is saved; skinned dialog template 21049, edit 21096. OK takes the edit's text as it
// stands (blanks too); an empty name is told ("信息输入不能为空!") and the dialog stays. As for
// every skinned dialog, OK and Cancel end it only when its template gave it a caption.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_dialog.h"

class CRequestFileNameDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21049;
    static constexpr int kNameEdit = 21096;
    static constexpr char kEmptyNameText[] = "信息输入不能为空!";

    explicit CRequestFileNameDlg(CWnd* parent = nullptr);

    void OnOK() override;

    // The entered name, read after the dialog ended with OK.
    std::string m_strName;
    // Where the dialog's message goes (the message box unless set).
    std::function<void(const std::string& text)> m_notice;
};
