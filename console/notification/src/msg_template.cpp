#include "console/notification/msg_template.h"

#include "console/controls/hq_help_dlg.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/notification/template_help_window.h"

namespace {

std::string MsgEditorText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CMsgTemplate, CDSDialog)
ON_BN_CLICKED(CMsgTemplate::kOkButton, OnOkButton)
ON_BN_CLICKED(CMsgTemplate::kCancelButton, OnCancelButton)
ON_BN_CLICKED(CMsgTemplate::kHelpButton, OnHelpButton)
END_MESSAGE_MAP()

CMsgTemplate::CMsgTemplate(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_strContent(GetDataHost().LoadText(kTextDefaultContent)),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CMsgTemplate::~CMsgTemplate() {
    if (m_pHelp && m_pHelp->m_hWnd != nullptr) m_pHelp->DestroyWindow();
    m_pHelp.reset();
    if (m_hWnd != nullptr) DestroyWindow();
}

void CMsgTemplate::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kContentEdit, m_edContent);
    DDX_Control(pDX, kNameEdit, m_edName);
}

BOOL CMsgTemplate::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    SetTitleText(m_strCaption.c_str());
    const bool adding = m_strCaption == host.LoadText(kTextAddCaption);
    SetDlgItemText(kOkButton, host.LoadText(adding ? kTextAdd : kTextSave).c_str());
    m_pHelp = notification_templates::MakeTemplateHelp(*this);
    SetDlgItemText(kContentEdit, m_strContent.c_str());
    SetDlgItemText(kNameEdit, m_strName.c_str());
    CenterWindow(GetParent());
    return TRUE;
}

void CMsgTemplate::OnOK() {
    m_strContent = MsgEditorText(*this, kContentEdit);
    m_strName = MsgEditorText(*this, kNameEdit);
    CDataHost& host = GetDataHost();
    if (m_strName.empty()) {
        m_refuse(host.LoadText(kTextNoName));
        return;
    }
    if (m_strContent.empty()) {
        m_refuse(host.LoadText(kTextNoContent));
        return;
    }
    EndDialog(IDOK);
}

void CMsgTemplate::OnOkButton() { OnOK(); }

void CMsgTemplate::OnCancelButton() { OnCancel(); }

void CMsgTemplate::OnHelpButton() {
    notification_templates::ToggleTemplateHelp(*this, m_pHelp.get());
}
