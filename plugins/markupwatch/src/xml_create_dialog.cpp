/*
 * Adds the encoding choice to the base create page and runs its XML test. Each override calls its
 * base version and adds the combo's part: PutControls shows m_nEncodingLine, TakeControls reads
 * the combo into m_strEncoding, and FillRecord copies that into the record RunTestXml reads.
 */
#include "xml_create_dialog.h"

#include "markupwatch/xml_monitor_tpl.h"
#include "markupwatch/xml_test_run.h"
#include "markupwatch_ids.h"
#include "platform/list_controls.h"
#include "querywatch/sql_test_run.h"
#include "querywatch_ids.h"

namespace markupwatch {

void CXmlCreateDialog::DoDataExchange(CDataExchange* pDX) {
    CMonitorCtreateDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MW_ENCODING, m_encoding);
}

BOOL CXmlCreateDialog::OnInitDialog() {
    CMonitorCtreateDialog::OnInitDialog();
    HWND combo = ::GetDlgItem(m_hWnd, IDC_MW_ENCODING);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    // GB2312 (451) is in the texts but not offered.
    for (UINT id : {IDS_MW_AUTOMATIC, IDS_MW_GBK, IDS_MW_UTF8}) {
        CString text;
        text.LoadString(id);
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    // Emptying the combo dropped its selection, so the line is chosen again once the texts are in.
    PutControls();
    return TRUE;
}

void CXmlCreateDialog::ResetForm() {
    m_nEncodingLine = 0;
    CMonitorCtreateDialog::ResetForm();
}

void CXmlCreateDialog::PutControls() {
    CMonitorCtreateDialog::PutControls();
    if (m_hWnd == nullptr || m_nEncodingLine < 0) return;
    ::SendMessage(::GetDlgItem(m_hWnd, IDC_MW_ENCODING), CB_SETCURSEL,
                  static_cast<WPARAM>(m_nEncodingLine), 0);
}

void CXmlCreateDialog::TakeControls() {
    CMonitorCtreateDialog::TakeControls();
    // The chosen line's text, or what was typed when no line is chosen.
    HWND combo = ::GetDlgItem(m_hWnd, IDC_MW_ENCODING);
    const LRESULT line = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when no line is chosen; the length is then -1 too and the typed text
    // is read below.
    const LRESULT length = line >= 0 ? ::SendMessage(combo, CB_GETLBTEXTLEN, line, 0) : -1;
    if (length >= 0) {
        // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, hence the extra
        // byte.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        ::SendMessage(combo, CB_GETLBTEXT, line, reinterpret_cast<LPARAM>(text.data()));
        // Assigning through c_str() stops at the terminator, so the extra byte does not end up in
        // the encoding.
        m_strEncoding = text.c_str();
        return;
    }
    CString typed;
    GetDlgItemText(IDC_MW_ENCODING, typed);
    m_strEncoding = typed.GetString();
}

void CXmlCreateDialog::FillRecord() {
    CMonitorCtreateDialog::FillRecord();
    // A record of another type has no encoding field and is left as the base filled it.
    if (auto* record = dynamic_cast<CXmlMonitorTpl*>(m_pRecord))
        record->m_strEncoding = m_strEncoding;
}

tarvex::plugins::TaskCallResult CXmlCreateDialog::RunTestXml() {
    const auto* record = dynamic_cast<const CXmlMonitorTpl*>(m_pRecord);
    if (record == nullptr || m_pBuffer == nullptr) return tarvex::plugins::TaskCallResult::kNoReply;
    return RunXmlTestRun(*record, m_strServer, m_strTaskServer, m_settings, m_nWebPort, m_pBuffer,
                         querywatch::kResultBufferSize, &m_cancel);
}

tarvex::plugins::TaskCallResult CXmlCreateDialog::RunTestCall(CHqUObject*) { return RunTestXml(); }

}  // namespace markupwatch
