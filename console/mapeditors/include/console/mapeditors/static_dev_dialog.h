// CStaticDevDialog: a static device of a map (template 4181): edit 4003 holds its picture path
// (button 4175 picks a picture file), edit 4004 its name, check 4007 the flag. The caller may
// preset the name through m_pPresetName, shown in place of m_strName; m_nCaptionFlag picks the
// OK button's text: 1 (the default) text 33158, 0 text 34430 (adding a new device). After OK
// the members hold what was entered.
#pragma once

#include "skin/controls/ds_dialog.h"

class CStaticDevDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4181;
    static constexpr int kPictureEdit = 4003;
    static constexpr int kNameEdit = 4004;
    static constexpr int kFlagCheck = 4007;
    static constexpr int kPictureButton = 4175;
    static constexpr int kTextEditCaption = 33158;
    static constexpr int kTextAddCaption = 34430;

    explicit CStaticDevDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    const CString* m_pPresetName = nullptr;
    CString m_strPicture;
    CString m_strName;
    int m_nFlag = 0;
    int m_nCaptionFlag = 1;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPictureButton();
    DECLARE_MESSAGE_MAP()
};
