/*
 * Lets the user pick one device of the URL type from a drop-down list and keeps its id and name
 * for the caller. Source supplies the objects and their node names, by default from the
 * application's document, though a caller can pass its own. OnInitDialog fills the combo, storing
 * the object as item data and the id in m_ids under the same index; OnOK reads both back through
 * the selected index.
 */
#include "console/configuration/url_device_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

CUrlDeviceDlg::Source CUrlDeviceDlg::DocumentSource() {
    Source source;
    source.objects = [](std::vector<std::pair<std::string, CCommObj*>>& out) {
        // Without an application instance the list stays empty, and the dialog then shows its
        // no-device notice.
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) app->GetDataDocument().CopyCommObjs(out);
    };
    source.nodeName = [](const std::string& id) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return std::string();
        TreeData* node = app->GetDataDocument().LookupTreeData(id.c_str());
        return node != nullptr ? std::string(node->GetName().GetString()) : std::string();
    };
    return source;
}

CUrlDeviceDlg::CUrlDeviceDlg(CWnd* parent) : CUrlDeviceDlg(DocumentSource(), parent) {}

CUrlDeviceDlg::CUrlDeviceDlg(Source source, CWnd* parent)
    : CDSDialog(kTemplate, parent), m_source(std::move(source)) {}

void CUrlDeviceDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDeviceCombo, m_cbDevices);
}

BOOL CUrlDeviceDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::vector<std::pair<std::string, CCommObj*>> objects;
    if (m_source.objects) m_source.objects(objects);
    for (const auto& [id, object] : objects) {
        if (object == nullptr || object->m_nType != 2) continue;
        std::string type;
        if (!object->GetDeviceTypeString(type) || type.find(kUrlTypeMark) == std::string::npos)
            continue;
        const std::string name = m_source.nodeName ? m_source.nodeName(id) : std::string();
        const int at = m_cbDevices.AddString(name.c_str());
        if (at < 0) continue;
        // The combo holds a bare pointer that OnOK dereferences, so the object has to outlive the
        // dialog.
        m_cbDevices.SetItemData(at, reinterpret_cast<DWORD_PTR>(object));
        // The id list grows to reach the returned index: index 2 with two ids held makes it three
        // long.
        if (static_cast<std::size_t>(at) >= m_ids.size()) m_ids.resize(at + 1);
        m_ids[at] = id;
    }
    // A drop-down list shows only its items: the notice is an item of its own, without object.
    if (m_cbDevices.GetCount() == 0) {
        const std::string none = GetDataHost().LoadText(kTextNoDevice);
        if (m_cbDevices.AddString(none.c_str()) == 0) m_cbDevices.SetCurSel(0);
    }
    UpdateData(FALSE);
    CenterWindow(GetParent());
    return TRUE;
}

void CUrlDeviceDlg::OnOK() {
    const int chosen = m_cbDevices.GetCurSel();
    if (chosen >= 0) {
        auto* object = reinterpret_cast<CCommObj*>(m_cbDevices.GetItemData(chosen));
        // The notice item carries no object, so confirming it closes the dialog with id and name
        // left as they were.
        if (object != nullptr && static_cast<std::size_t>(chosen) < m_ids.size()) {
            m_strDeviceId = m_ids[chosen];
            m_strDeviceName = object->m_strName.ToCString().GetString();
        }
    }
    CDSDialog::OnOK();
}
