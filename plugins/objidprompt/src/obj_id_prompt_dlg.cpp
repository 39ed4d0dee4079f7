/*
 * Shows the OIDs of a device's model for editing and stores them on OK. OnInitDialog fills
 * m_strModelId and m_oids, and ShowValues copies m_oids to the controls. OnOK goes the other way
 * through TakeValues and hands the result to WriteModelOids. Both directions walk kOidFields, so a
 * field added there is shown and read back alike.
 */
#include "obj_id_prompt_dlg.h"

#include <utility>

#include "objidprompt_ids.h"
#include "plugins/common/monitor_help_file.h"
#include "plugins/common/plugin_notice.h"

namespace {

struct OidField {
    int control;
    // Pointer to member: the table names a field of ModelOids, and m_oids.*value picks it in the
    // dialog's own copy.
    std::string ModelOids::*value;
};

constexpr OidField kOidFields[] = {
    {IDC_OBJID_CPU, &ModelOids::cpuUsage},
    {IDC_OBJID_MEMORY_USAGE, &ModelOids::memoryUsage},
    {IDC_OBJID_MEMORY_USED, &ModelOids::memoryUsed},
    {IDC_OBJID_MEMORY_FREE, &ModelOids::memoryFree},
    {IDC_OBJID_MEMORY_TOTAL, &ModelOids::memoryTotal},
};

void ShowObjIdMessage(int index) {
    tarvex::plugins::ShowPluginNoticeOnce(ObjIdMessage(index).c_str(), "", 0);
}

}  // namespace

CObjIdPromptDlg::CObjIdPromptDlg(std::string deviceKey, std::string server, CWnd* parent)
    : CDSDialog(IDD_OBJID_PROMPT, parent),
      m_strDeviceKey(std::move(deviceKey)),
      m_strServer(std::move(server)) {}

BOOL CObjIdPromptDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_OBJID_PROMPT, help, m_strServer) == 1)
        m_strHelpFile = help;
    CString caption;
    GetWindowText(caption);
    SetTitleText(caption.GetString());
    int status = ReadModelId(m_strServer, m_strDeviceKey, m_strModelId);
    if (status == kObjIdOk) status = ReadModelOids(m_strServer, m_strModelId, m_oids);
    // A failure doesn't close the dialog. After a failed ReadModelId the model id is empty, so a
    // later OK ends with kObjIdModelUnknown.
    if (status != kObjIdOk) ShowObjIdMessage(status);
    ShowValues();
    return TRUE;
}

void CObjIdPromptDlg::ShowValues() {
    for (const OidField& field : kOidFields)
        SetDlgItemText(field.control, (m_oids.*field.value).c_str());
}

void CObjIdPromptDlg::TakeValues() {
    for (const OidField& field : kOidFields) {
        CString text;
        GetDlgItemText(field.control, text);
        m_oids.*field.value = text.GetString();
    }
}

void CObjIdPromptDlg::OnOK() {
    // The controls are read before the base OnOK, which may end the dialog.
    TakeValues();
    CDSDialog::OnOK();
    // A model that could not be read has no key to write under.
    m_nOutcome = WriteModelOids(m_strServer, m_strModelId, m_oids);
    ShowObjIdMessage(m_nOutcome);
}
