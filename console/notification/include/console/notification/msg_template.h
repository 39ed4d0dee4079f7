// CMsgTemplate (template 4050): writes one SMS alert template: its name (edit 21013) and text
// (4021, at first text 33852). OK (4263) refuses an empty name (34870) or text (33227) and keeps
// both as typed (not trimmed); Cancel (4262) leaves the opener's values alone; the help button
// (4023) shows or hides the variables beside the dialog, as CEmailTemplate's does.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_edit_ex.h"

class HqHelpDlg;

class CMsgTemplate : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4050;
    static constexpr int kContentEdit = 4021;
    static constexpr int kNameEdit = 21013;
    static constexpr int kOkButton = 4263;
    static constexpr int kCancelButton = 4262;
    static constexpr int kHelpButton = 4023;
    static constexpr int kTextAddCaption = 34757;
    static constexpr int kTextAdd = 34430;
    static constexpr int kTextSave = 33158;
    static constexpr int kTextDefaultContent = 33852;
    static constexpr int kTextNoName = 34870;
    static constexpr int kTextNoContent = 33227;

    explicit CMsgTemplate(CWnd* parent = nullptr);
    ~CMsgTemplate() override;

    BOOL OnInitDialog() override;

    std::string m_strContent;
    std::string m_strName;
    std::string m_strCaption;

    std::function<void(const std::string& text)> m_refuse;
    HqHelpDlg* HelpWindow() const { return m_pHelp.get(); }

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
