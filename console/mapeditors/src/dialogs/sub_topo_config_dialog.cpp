#include "console/mapeditors/sub_topo_config_dialog.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/maps/topoly.h"

void CSubTopoConfigDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMapCombo, m_cbMaps);
}

BOOL CSubTopoConfigDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    for (CTopoly* map : m_maps) {
        if (map == nullptr || map->m_bMainTopo != 0) continue;
        const int item = m_cbMaps.AddString(map->m_strLabel.c_str());
        if (item >= 0) m_cbMaps.SetItemData(item, reinterpret_cast<DWORD_PTR>(map));
    }
    if (m_cbMaps.GetCount() > 0 && m_cbMaps.GetCurSel() < 0) m_cbMaps.SetCurSel(0);
    CenterWindow();
    UpdateData(FALSE);
    return TRUE;
}

void CSubTopoConfigDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int chosen = m_cbMaps.GetCurSel();
    if (chosen >= 0)
        if (auto* map = reinterpret_cast<CTopoly*>(m_cbMaps.GetItemData(chosen)))
            m_strMapId = map->m_strId;
    if (m_strMapId.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoMap), std::string(), 0);
        return;
    }
    CDSDialog::OnOK();
}
