// CDeviceComNameDlg: the name and description of a common device (template 4155), asked for
// when a device type is kept among the common devices and when one is renamed. OK refuses an
// empty name or description (33305) and a name of 30 bytes or more (34583).
#pragma once

#include <string>

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"

class CDeviceComNameDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4155;
    static constexpr int kName = 4013;
    static constexpr int kDescription = 4019;
    static constexpr int kTextEmpty = 33305;
    static constexpr int kTextNameTooLong = 34583;
    static constexpr std::size_t kNameLimit = 30;  // bytes of the code page, the limit refused

    explicit CDeviceComNameDlg(CWnd* parent = nullptr);

    // The text id refusing the pair, 0 when it is taken.
    static int CheckNames(const std::string& name, const std::string& description);

    BOOL OnInitDialog() override;

    CString m_strName;
    CString m_strDescription;
    std::string m_strCaption;  // replaces the title when not empty
    std::string m_strOkText;   // replaces the OK button's text when not empty

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
