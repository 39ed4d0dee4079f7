#include "console/configuration/modify_ts_dlg.h"

#include <utility>
#include <vector>

#include "console/configuration/batch_tree.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "hubclient/hubclient.h"

namespace {
constexpr int kTsTreeInsetLeft = 30, kTsTreeInsetRight = 25, kTsTreeInsetTop = 70,
              kTsTreeInsetBottom = 60;
}  // namespace

BEGIN_MESSAGE_MAP(CModifyTsDlg, CDSDialog)
END_MESSAGE_MAP()

CModifyTsDlg::CModifyTsDlg() : CModifyTsDlg(BatchDialogSource::DocumentSource()) {}

CModifyTsDlg::CModifyTsDlg(BatchDialogSource source)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(source)) {
    if (m_source.taskServers != nullptr) m_cbServer.m_pSource = m_source.taskServers;
}

void CModifyTsDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kServerCombo, m_cbServer);
    DDX_Control(pDX, kLoadCheck, m_btnLoad);
}

BOOL CModifyTsDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CWaitCursor wait;
    CRect client;
    GetClientRect(&client);
    const CRect rect(client.left + kTsTreeInsetLeft, client.top + kTsTreeInsetTop,
                     client.right - kTsTreeInsetRight, client.bottom - kTsTreeInsetBottom);
    if (m_tree.Create(kBatchTreeStyle, rect, this, kBatchTreeId)) {
        if (CDSTreeCtrl::Node* top = ResetBatchTree(m_tree, m_source)) {
            FillBatchTree(m_tree, top, BatchNodeOf(top), m_source, nullptr, false);
            m_tree.Expand(top, 2);
        }
    }
    m_cbServer.CreateDropTree();
    m_cbServer.m_pOwner = this;
    m_cbServer.LoadTaskServers();
    CenterWindow();
    return TRUE;
}

std::string CModifyTsDlg::ServerText(const CString& selection) {
    const std::string text = selection.GetString();
    return text == CDynComboBox::kAutoText ? std::string() : text;
}

BatchParamRecord CModifyTsDlg::MakeRecord(bool loadWhileAbsent, const std::string& servers,
                                          const std::list<std::string>& ids) {
    BatchParamRecord record;
    record.AddEntry("main", "zq_canbeloadwhilenofixserver", loadWhileAbsent ? "1" : "0");
    record.AddEntry("main", "zq_fixtsserver", servers);
    for (const std::string& id : ids) record.AddId(id);
    return record;
}

void CModifyTsDlg::OnOK() {
    m_strServer = ServerText(m_cbServer.m_strSelection);
    m_ids.clear();
    std::list<TreeData*> devices;
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem())
        CollectTickedOfKind(top->pChild, TreeData::kKindDevice, devices);
    for (TreeData* node : devices) m_ids.push_front(node->GetId().GetString());
    const bool load = m_btnLoad.GetCheck() == BST_CHECKED;
    // Sent also without a ticked device: the server then changes nothing.
    const std::vector<std::uint8_t> payload =
        MakeRecord(load, m_strServer, m_ids).Build(BatchParamRecord::kFixServerSpare);
    bool connected = false;
    const int result = m_source.send ? m_source.send("BatchModifyFrequnce", payload, connected) : 0;
    if (connected && result == 1) {
        for (const std::string& id : m_ids)
            if (CCommObj* object = m_source.Find(id))
                object->SetProp("main", "zq_fixtsserver", false, PropertyValue(m_strServer));
        PushTrackNotices(m_ids, "ENTITY:UPDATE", m_source.Server(), m_source.push);
    }
    const int outcome = connected ? result : 0;
    ShowNoticeBox(GetDataHost().LoadText(BatchOutcomeTextId(outcome)), std::string(),
                  BatchOutcomeBoxType(outcome));
    CDSDialog::OnOK();
}
