// CSelectDevImgDialog: a picture set for map objects (template 4169): edits 4003, 4004, 4005 and
// 4007 hold the green, yellow, red and gray pictures, buttons 4175, 4176, 4009 and 4010 pick each
// (the gray one is also the disable picture). The caller sets the set name (the map's key text)
// and the kind names (the objects' names); OK refuses a picture that is not given or not a file
// (texts 112, 34258, 33334, 33844, in that order) and keeps the dialog, else installs the set
// (dev_img_install.h) and leaves its extension in m_strExtension (kept when the green picture's
// name gives none).
#pragma once

#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"

class CSelectDevImgDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4169;
    static constexpr int kGreenEdit = 4003;
    static constexpr int kYellowEdit = 4004;
    static constexpr int kRedEdit = 4005;
    static constexpr int kGrayEdit = 4007;
    static constexpr int kGreenButton = 4175;
    static constexpr int kYellowButton = 4176;
    static constexpr int kRedButton = 4009;
    static constexpr int kGrayButton = 4010;

    explicit CSelectDevImgDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    CString m_strSetName;
    std::vector<std::string> m_kindNames;
    CString m_strExtension = "jpg";
    CString m_strGreen;
    CString m_strYellow;
    CString m_strRed;
    CString m_strGray;
    CString m_strDisable;
    // Files the last OK copied.
    int m_nCopied = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnGreenButton();
    void OnYellowButton();
    void OnRedButton();
    void OnGrayButton();
    DECLARE_MESSAGE_MAP()

private:
    void PickInto(int edit);
};
