// CLogicMGDialog: the name of a new logic map group or of a container (template 4168): the
// caller sets the title and the text beside the name (static 4168); edit 4003 holds the name.
// The OK button reads "Add" (text 34430) when the title is the new-group title (text 33987),
// "Edit" (text 33158) otherwise, an empty title included. After OK m_strName holds what was
// entered; OK takes any name, an empty one too.
#pragma once

#include "skin/controls/ds_dialog.h"

class CLogicMGDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4168;
    static constexpr int kNameEdit = 4003;
    static constexpr int kLabelStatic = 4168;
    static constexpr int kTextNewGroupTitle = 33987;
    static constexpr int kTextAddCaption = 34430;
    static constexpr int kTextEditCaption = 33158;

    explicit CLogicMGDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strLabel;
    CString m_strTitle;
    CString m_strName;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
