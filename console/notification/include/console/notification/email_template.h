// CEmailTemplate (template 4051): writes one e-mail alert template: its name (edit 21013),
// subject line (4022, at first text 32841) and body (4021, at first text 33852), in which the
// alert service replaces variables such as %Device%. The opener sets the caption and, for a
// change, the three texts, and reads them back after IDOK. OK (4263) trims the three texts in
// the members and refuses an empty name (34870), subject (33339) or body (33101), keeping the
// dialog open; Cancel (4262) leaves the opener's values alone. The help button (4024) shows or
// hides the list of variables (HqHelpDlg) at the dialog's right edge, 400 x 382 pixels.
// User-interface thread only; the help window is the dialog's and goes with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_edit_ex.h"

class HqHelpDlg;

class CEmailTemplate : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4051;
    static constexpr int kTitleEdit = 4022;
    static constexpr int kContentEdit = 4021;
    static constexpr int kNameEdit = 21013;
    static constexpr int kOkButton = 4263;
    static constexpr int kCancelButton = 4262;
    static constexpr int kHelpButton = 4024;
    static constexpr int kTextAddCaption = 34270;
    static constexpr int kTextAdd = 34430;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextDefaultTitle = 32841;
    static constexpr int kTextDefaultContent = 33852;
    static constexpr int kTextNoName = 34870;
    static constexpr int kTextNoTitle = 33339;
    static constexpr int kTextNoContent = 33101;
    static constexpr int kHelpWidth = 400;
    static constexpr int kHelpHeight = 382;

    explicit CEmailTemplate(CWnd* parent = nullptr);
    ~CEmailTemplate() override;

    BOOL OnInitDialog() override;

    std::string m_strTitle;
    std::string m_strContent;
    std::string m_strName;
    std::string m_strCaption;

    // Shows a refusal (the console's notice box by default).
    std::function<void(const std::string& text)> m_refuse;
    HqHelpDlg* HelpWindow() const { return m_pHelp.get(); }

    CDSEdit m_edTitle;
    CDSEditEx m_edContent;
    CDSEdit m_edName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnOkButton();
    void OnCancelButton();
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<HqHelpDlg> m_pHelp;
};
