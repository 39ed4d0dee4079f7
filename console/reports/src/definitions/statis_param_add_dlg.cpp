#include "console/reports/definitions/statis_param_add_dlg.h"

#include <cstdlib>
#include <utility>

#include "console/controls/monitor_tree_ex.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/reports/definitions/monitor_returns.h"
#include "console/reports/definitions/standard_colour_choice.h"
#include "platform/dialog_codes.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CStatisParamAddDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kChosenMessage, OnMonitorChosen)
END_MESSAGE_MAP()

CStatisParamAddDlg::Source CStatisParamAddDlg::DocumentSource() {
    Source source;
    source.tree = CMonitorComboEx::DocumentSource();
    source.returns = ReadMonitorReturns;
    source.translate = [](const std::string& label) {
        return CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), label);
    };
    source.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    source.moreColours = [](COLORREF& colour) { return ChooseStandardColour(colour); };
    return source;
}

CStatisParamAddDlg::CStatisParamAddDlg(StatisParamRequest& request, Source source)
    : CDSDialog(kTemplate, nullptr),
      m_cbMonitor(source.tree),
      m_request(request),
      m_source(std::move(source)) {}

CStatisParamAddDlg::~CStatisParamAddDlg() = default;

void CStatisParamAddDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMonitorField, m_cbMonitor);
    DDX_Control(pDX, kParameterList, m_cbParameter);
    DDX_Control(pDX, kScaleList, m_cbScale);
}

BOOL CStatisParamAddDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_btColour.SubclassDlgItem(kColourButton, this);
    m_btColour.m_moreColours = m_source.moreColours;
    m_btColour.m_strMoreText = GetDataHost().LoadText(kMoreColoursText);
    const bool networkInterface = m_request.mode == StatisParamRequest::kNetworkInterface;
    m_cbMonitor.m_strPresetCurrentId = m_request.monitorId.c_str();
    m_cbMonitor.m_pNotifyWnd = this;
    m_cbMonitor.m_strPresetText = m_request.monitorName.c_str();
    if (networkInterface)
        m_cbMonitor.CreateStatisDropTree("networkinterface", 0, 3);
    else
        m_cbMonitor.CreateCheckDropTree(0, 1, 3);
    m_cbMonitor.SetText(m_request.monitorName.c_str());
    if (networkInterface) {
        LayOutNetworkInterfaceMode();
        m_btColour.SetColour(static_cast<COLORREF>(m_request.color));
        return TRUE;
    }
    for (const char* scale : kScales) m_cbScale.AddString(scale);
    m_cbScale.SetCurSel(kScaleOne);
    for (int i = 0; i < 15; ++i)
        if (std::atof(kScales[i]) == m_request.scale) m_cbScale.SetCurSel(i);
    FillParameterList(m_request.monitorId, false);
    if (!m_request.field.empty()) {
        // The parameter by its name, else by the text the page shows for it.
        int chosen = -1;
        for (int i = 0; i < m_cbParameter.GetCount() && chosen < 0; ++i)
            if (auto* d = reinterpret_cast<CReturn*>(m_cbParameter.GetItemData(i)))
                if (d->m_strName.str() == m_request.field) chosen = i;
        if (chosen >= 0)
            m_cbParameter.SetCurSel(chosen);
        else
            m_cbParameter.SetText(m_request.field.c_str());
    }
    if (m_request.mode == StatisParamRequest::kAdd) {
        GetDlgItem(kColourLabel)->ShowWindow(SW_HIDE);
        m_btColour.ShowWindow(SW_HIDE);
    } else {
        SetDlgItemText(IDOK, GetDataHost().LoadText(kEditOkText).c_str());
        m_btColour.SetColour(static_cast<COLORREF>(m_request.color));
    }
    return TRUE;
}

void CStatisParamAddDlg::LayOutNetworkInterfaceMode() {
    CRect scale;
    CRect parameter;
    CRect parameterLabel;
    m_cbScale.GetWindowRect(&scale);
    m_cbParameter.GetWindowRect(&parameter);
    GetDlgItem(kParameterLabel)->GetWindowRect(&parameterLabel);
    ScreenToClient(&scale);
    ScreenToClient(&parameter);
    ScreenToClient(&parameterLabel);
    for (int id : {kScaleList, kParameterList, kParameterLabel, kScaleLabel})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    m_btColour.MoveWindow(&parameter);
    GetDlgItem(kColourLabel)->MoveWindow(&parameterLabel);
    for (int id : {IDOK, IDCANCEL}) {
        CWnd* button = GetDlgItem(id);
        CRect place;
        button->GetWindowRect(&place);
        ScreenToClient(&place);
        button->MoveWindow(place.left, scale.top, place.Width(), place.Height());
    }
    SetDlgItemText(IDOK, GetDataHost().LoadText(kEditOkText).c_str());
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), scale.bottom + 50,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CStatisParamAddDlg::FillParameterList(const std::string& monitorId, bool selectFirst) {
    for (int i = 0; i < m_cbParameter.GetCount(); ++i) m_cbParameter.SetItemData(i, 0);
    m_cbParameter.ResetContent(FALSE);
    m_returns.clear();
    std::vector<std::unique_ptr<CReturn>> made;
    if (m_source.returns) m_source.returns(monitorId, m_returns, made);
    for (auto& definition : made) m_returns.push_back(definition.get());
    for (CReturn* definition : m_returns) {
        const std::string label = m_source.translate
                                      ? m_source.translate(definition->m_strLabel.str())
                                      : definition->m_strLabel.str();
        const int at =
            m_cbParameter.AddString(ReturnItemText(label, definition->m_strUnit.str()).c_str());
        if (at >= 0) m_cbParameter.SetItemData(at, reinterpret_cast<DWORD_PTR>(definition));
    }
    for (auto& definition : made) m_made.push_back(std::move(definition));
    if (selectFirst && m_cbParameter.GetCount() > 0) m_cbParameter.SetCurSel(0);
}

LRESULT CStatisParamAddDlg::OnMonitorChosen(WPARAM, LPARAM lParam) {
    const char* id = reinterpret_cast<const char*>(lParam);
    if (m_request.mode != StatisParamRequest::kNetworkInterface)
        FillParameterList(id != nullptr ? id : "", true);
    return 0;
}

CReturn* CStatisParamAddDlg::SelectedDefinition() const {
    const int chosen = m_cbParameter.GetCurSel();
    return chosen >= 0 ? reinterpret_cast<CReturn*>(m_cbParameter.GetItemData(chosen)) : nullptr;
}

void CStatisParamAddDlg::OnOK() {
    const bool networkInterface = m_request.mode == StatisParamRequest::kNetworkInterface;
    CReturn* definition = SelectedDefinition();
    if (!networkInterface && definition == nullptr) {
        if (m_source.notice) m_source.notice(GetDataHost().LoadText(kNoParameterText));
        return;
    }
    if (!networkInterface) {
        m_request.field = definition->m_strName.str();
        m_request.scale = std::atof(m_cbScale.GetText().GetString());
    }
    CMonitorTreeEx* tree = m_cbMonitor.GetTree();
    if (TreeData* node = tree != nullptr ? tree->m_pChosenNode : nullptr) {
        m_request.monitorId = node->GetId().str();
        m_request.monitorName = m_cbMonitor.GetText().str();
    }
    if (m_request.mode != StatisParamRequest::kAdd)
        m_request.color = static_cast<int>(m_btColour.GetColour());
    if (m_request.mode == StatisParamRequest::kAdd && m_request.page != nullptr) {
        const HWND self = m_hWnd;
        ::SendMessage(m_request.page, kStatisParamChosenMessage, 0,
                      reinterpret_cast<LPARAM>(&m_request));
        if (!::IsWindow(self)) return;
        return;
    }
    EndDialog(IDOK);
}
