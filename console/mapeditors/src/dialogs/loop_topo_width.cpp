#include "console/mapeditors/loop_topo_width.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/server_map_keys.h"

namespace {

void SetItem(CWnd& dialog, int id, const std::string& text) {
    if (CWnd* item = dialog.GetDlgItem(id)) item->SetWindowText(text.c_str());
}

}  // namespace

BOOL CLookSetWhenByWidth::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetItem(*this, 4134, m_view.low);
    SetItem(*this, 4136, m_view.lowWidth);
    SetItem(*this, 4138, m_view.aboveWidth);
    return TRUE;
}

bool CLoopTopoWidth::LoadRule() {
    const auto notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) {
        notice(GetDataHost().LoadText(kTextNoRule));
        return false;
    }
    CServerMapKeys keys(lease.Key());
    m_view = WidthRuleView::Read(keys, m_strMapId);
    switch (m_view.result) {
        case WidthRuleView::Result::kGroup:
            notice(GetDataHost().LoadText(kTextGroup));
            return false;
        case WidthRuleView::Result::kTraffic:
            return true;
        case WidthRuleView::Result::kBandwidth:
            if (m_view.complete) {
                if (m_showBandwidthRule) {
                    m_showBandwidthRule(m_view);
                } else {
                    CLookSetWhenByWidth look(GetParent());
                    look.m_view = m_view;
                    look.DoModal();
                }
            }
            return false;
        case WidthRuleView::Result::kNone:
            break;
    }
    notice(GetDataHost().LoadText(kTextNoRule));
    return false;
}

BOOL CLoopTopoWidth::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::string label = m_view.kind == "output" ? GetDataHost().LoadText(kTextOutput)
                                                      : GetDataHost().LoadText(kTextInput);
    for (int id : {4141, 4142, 4143}) SetItem(*this, id, label);
    SetItem(*this, 4134, m_view.low);
    SetItem(*this, 4136, m_view.lowWidth);
    SetItem(*this, 4135, m_view.middle);
    SetItem(*this, 4137, m_view.middleWidth);
    SetItem(*this, 4138, m_view.aboveWidth);
    return TRUE;
}

void ShowMapWidthRule(CWnd* owner, const std::string& server, const std::string& mapId) {
    CLoopTopoWidth dialog(owner);
    dialog.m_strServer = server;
    dialog.m_strMapId = mapId;
    if (dialog.LoadRule()) dialog.DoModal();
}
