#include "console/notification/email_template.h"

#include "console/controls/hq_help_dlg.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/notification/template_help_window.h"

namespace {

std::string TrimmedTemplateText(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string EmailEditorText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CEmailTemplate, CDSDialog)
ON_BN_CLICKED(CEmailTemplate::kOkButton, OnOkButton)
ON_BN_CLICKED(CEmailTemplate::kCancelButton, OnCancelButton)
ON_BN_CLICKED(CEmailTemplate::kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CEmailTemplate::CEmailTemplate(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_strTitle(GetDataHost().LoadText(kTextDefaultTitle)),
      m_strContent(GetDataHost().LoadText(kTextDefaultContent)),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CEmailTemplate::~CEmailTemplate() {
    if (m_pHelp && m_pHelp->m_hWnd != nullptr) m_pHelp->DestroyWindow();
    m_pHelp.reset();
    if (m_hWnd != nullptr) DestroyWindow();
}

void CEmailTemplate::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTitleEdit, m_edTitle);
    DDX_Control(pDX, kContentEdit, m_edContent);
    DDX_Control(pDX, kNameEdit, m_edName);
}

BOOL CEmailTemplate::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    SetTitleText(m_strCaption.c_str());
    const bool adding = m_strCaption == host.LoadText(kTextAddCaption);
    SetDlgItemText(kOkButton, host.LoadText(adding ? kTextAdd : kTextSave).c_str());
    m_pHelp = notification_templates::MakeTemplateHelp(*this);
    SetDlgItemText(kTitleEdit, m_strTitle.c_str());
    SetDlgItemText(kContentEdit, m_strContent.c_str());
    SetDlgItemText(kNameEdit, m_strName.c_str());
    CenterWindow(GetParent());
    return TRUE;
}

void CEmailTemplate::OnOK() {
    m_strTitle = TrimmedTemplateText(EmailEditorText(*this, kTitleEdit));
    m_strContent = TrimmedTemplateText(EmailEditorText(*this, kContentEdit));
    m_strName = TrimmedTemplateText(EmailEditorText(*this, kNameEdit));
    CDataHost& host = GetDataHost();
    if (m_strName.empty()) {
        m_refuse(host.LoadText(kTextNoName));
        return;
    }
    if (m_strTitle.empty()) {
        m_refuse(host.LoadText(kTextNoTitle));
        return;
    }
    if (m_strContent.empty()) {
        m_refuse(host.LoadText(kTextNoContent));
        return;
    }
    EndDialog(IDOK);
}

void CEmailTemplate::OnOkButton() { OnOK(); }

void CEmailTemplate::OnCancelButton() { OnCancel(); }

void CEmailTemplate::OnHelpButton() {
    notification_templates::ToggleTemplateHelp(*this, m_pHelp.get());
}
