#include "console/reports/chart/sel_handtailor.h"

#include <utility>

#include "console/controls/monitor_tree_ex.h"
#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/reports/definitions/monitor_returns.h"
#include "console/reports/definitions/standard_colour_choice.h"
#include "datalane/datalane.h"
#include "platform/dc.h"
#include "platform/dialog_codes.h"

BEGIN_MESSAGE_MAP(CSelHandtailor, CDSDialog)
ON_WM_PAINT()
ON_MESSAGE(CMonitorComboEx::kChosenMessage, OnMonitorChosen)
END_MESSAGE_MAP()

namespace {

// The stored data type of a monitor's parameter: the monitor's plug-in from ZQSE, then the
// output's "zqdatatype" below PluginData\<plug-in>\Output.
std::string StoredDataType(const std::string& monitorId, const std::string& field) {
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    std::string plugin;
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", server) != 1) return {};
        if (ReopenSubKey(lease.Key(), monitorId, 8) != 1) return {};
        if (!GetKeyPropertyText("zqpluginname", lease.Key(), plugin) || plugin.empty()) return {};
    }
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "PluginData", server) != 1) return {};
    const std::string outputs = plugin + "\\Output";
    if (ReopenSubKey(lease.Key(), outputs, 8) != 1) return {};
    std::list<std::string> names;
    if (SelectSubKeys(lease.Key(), names) != 1) return {};
    for (const std::string& name : names) {
        if (name != field) continue;
        if (ReopenSubKey(lease.Key(), outputs + "\\" + name, 8) != 1) return {};
        std::string type;
        GetKeyPropertyText("zqdatatype", lease.Key(), type);
        return type;
    }
    return {};
}

}  // namespace

CSelHandtailor::Source CSelHandtailor::DocumentSource() {
    Source source;
    source.tree = CMonitorComboEx::DocumentSource();
    source.returns = ReadMonitorReturns;
    source.translate = [](const std::string& label) {
        return CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(), label);
    };
    source.dataType = StoredDataType;
    source.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    source.chooseColour = [](COLORREF& colour) { return ChooseStandardColour(colour); };
    return source;
}

CSelHandtailor::CSelHandtailor(CWnd* parent, Source source)
    : CDSDialog(kTemplate, parent), m_cbMonitor(source.tree), m_source(std::move(source)) {
    m_monitorId = GetDataHost().LoadText(kNoMonitorText).c_str();
    m_unit = GetDataHost().LoadText(kNoUnitText).c_str();
}

CSelHandtailor::~CSelHandtailor() = default;

int CSelHandtailor::RunOver(int windowNumber, CHandtaillor& values) {
    m_windowNumber = windowNumber;
    m_addMode = values.MonitorID.empty() && values.Field.empty();
    if (!m_addMode) {
        m_monitorId = values.MonitorID.c_str();
        m_fieldLabel = values.FieldLabel.c_str();
        m_field = values.Field.c_str();
        m_color = values.Color;
        m_preRead = values.PreReadData;
        m_timeSpan = values.timeSpan;
        m_showLabel = values.ShowLabel.c_str();
        m_title = values.ShowLabel2.c_str();
        m_unit = values.FieldUnit.c_str();
        m_unitVar = values.FiledUnitVar.c_str();
        m_dataType = values.m_strDataType.c_str();
    }
    const int answer = static_cast<int>(DoModal());
    if (answer != IDOK) return answer;
    if (m_addMode && (m_monitorId.IsEmpty() || m_field.IsEmpty())) return answer;
    values.MonitorID = m_monitorId.str();
    values.Field = m_field.str();
    values.FieldLabel = m_fieldLabel.str();
    values.m_strDataType = m_dataType.str();
    values.FieldUnit = m_unit.str();
    values.FiledUnitVar = m_unitVar.str();
    values.ShowLabel = m_showLabel.str();
    values.ShowLabel2 = m_title.IsEmpty() ? m_showLabel.str() : m_title.str();
    values.Color = m_color;
    values.timeSpan = m_timeSpan;
    if (m_addMode)
        values.TChartType = 1;
    else
        values.PreReadData = m_preRead;
    return answer;
}

void CSelHandtailor::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMonitorField, m_cbMonitor);
    DDX_Control(pDX, kParameterList, m_cbParameter);
    DDX_Control(pDX, kSpanList, m_cbSpan);
    DDX_Control(pDX, kColourLabel, m_stColour);
    DDX_Check(pDX, kPreRead, m_preRead);
    DDX_Text(pDX, kTitleEdit, m_title);
}

BOOL CSelHandtailor::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(
        IDOK,
        (m_addMode ? GetDataHost().LoadText(kAddText) : GetDataHost().LoadText(kEditText)).c_str());
    m_cbMonitor.SetText(m_monitorId.GetString());
    SetDlgItemText(kWindowNumber, std::to_string(m_windowNumber).c_str());
    CDataHost& host = GetDataHost();
    for (const std::string& span : {host.LoadText(kSpan1HourText), host.LoadText(kSpan2HoursText),
                                    host.LoadText(kSpan4HoursText), host.LoadText(kSpan12HoursText),
                                    host.LoadText(kSpan24HoursText)})
        m_cbSpan.AddString(span.c_str());
    m_cbSpan.SetCurSel(m_timeSpan >= 0 && m_timeSpan < 5 ? m_timeSpan : -1);
    m_cbSpan.ShowWindow(SW_SHOW);
    m_cbParameter.AddString(m_fieldLabel.GetString());
    m_cbParameter.SetItemData(0, 0);
    m_cbParameter.SetCurSel(0);
    UpdateData(FALSE);
    m_cbMonitor.m_pNotifyWnd = this;
    // The monitor's place in the tree; a new window keeps the request to choose one.
    m_cbMonitor.m_strInitialText = m_showLabel.IsEmpty() ? m_monitorId : m_showLabel;
    m_cbMonitor.CreateDropTree();
    m_btColour.SubclassDlgItem(kColourButton, this);
    m_btColour.SetColour(static_cast<COLORREF>(m_color));
    m_btColour.m_strMoreText = GetDataHost().LoadText(kMoreColoursText);
    if (m_source.chooseColour)
        m_btColour.m_moreColours = [choose = m_source.chooseColour](COLORREF& colour) {
            colour = RGB(0, 0, 0);
            return choose(colour);
        };
    CenterWindow();
    FillParameterList(m_monitorId.str());
    m_cbParameter.SetText(m_fieldLabel.GetString());
    return TRUE;
}

void CSelHandtailor::FillParameterList(const std::string& monitorId) {
    m_returns.clear();
    std::vector<std::unique_ptr<CReturn>> made;
    if (m_source.returns) m_source.returns(monitorId, m_returns, made);
    for (auto& definition : made) m_returns.push_back(definition.get());
    for (CReturn* definition : m_returns) {
        const std::string label = m_source.translate
                                      ? m_source.translate(definition->m_strLabel.str())
                                      : definition->m_strLabel.str();
        const std::string text = ReturnItemText(label, definition->m_strUnit.str());
        const int at = m_cbParameter.AddString(text.c_str());
        if (at >= 0) m_cbParameter.SetItemData(at, reinterpret_cast<DWORD_PTR>(definition));
    }
    // The list points at the new definitions only once the old ones are no longer listed.
    for (auto& definition : made) m_made.push_back(std::move(definition));
}

void CSelHandtailor::OnMonitorPicked(const std::string& monitorId) {
    for (int i = 0; i < m_cbParameter.GetCount(); ++i) m_cbParameter.SetItemData(i, 0);
    m_cbParameter.ResetContent(FALSE);
    if (monitorId != m_monitorId.str()) {
        m_title.Empty();
        UpdateData(FALSE);
    }
    FillParameterList(monitorId);
    if (m_cbParameter.GetCount() > 0) m_cbParameter.SetCurSel(0);
}

LRESULT CSelHandtailor::OnMonitorChosen(WPARAM, LPARAM lParam) {
    const char* id = reinterpret_cast<const char*>(lParam);
    OnMonitorPicked(id != nullptr ? id : "");
    return 0;
}

BOOL CSelHandtailor::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kMonitorField && (code == CBN_CLOSEUP || code == CBN_DBLCLK)) {
        OnMonitorPicked("");
        return TRUE;
    }
    if (id == kPreRead && code == BN_CLICKED) {
        UpdateData(TRUE);
        return TRUE;
    }
    if (id == kSpanList && code == CBN_CLOSEUP) {
        UpdateData(TRUE);
        UpdateData(FALSE);
        return TRUE;
    }
    if (id == kColourButton && code == CFODropColorButton::kColourChosen) {
        m_color = static_cast<std::int32_t>(m_btColour.GetColour());
        Invalidate(FALSE);
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

CRect CSelHandtailor::SampleRect() {
    CRect label;
    CRect button;
    CRect span;
    m_stColour.GetWindowRect(&label);
    m_btColour.GetWindowRect(&button);
    m_cbSpan.GetWindowRect(&span);
    ScreenToClient(&label);
    ScreenToClient(&button);
    ScreenToClient(&span);
    const int middle = (button.top + button.bottom) / 2;
    const int top = middle - label.Height() / 2 - 1;
    return CRect(span.left, top, button.left - 15, top + label.Height() + 2);
}

void CSelHandtailor::OnPaint() {
    CDSDialog::OnPaint();
    if (m_stColour.m_hWnd == nullptr || m_btColour.m_hWnd == nullptr) return;
    CClientDC dc(this);
    CRect sample = SampleRect();
    dc.FillSolidRect(&sample, kSampleEdge);
    sample.DeflateRect(1, 1);
    dc.FillSolidRect(&sample, static_cast<COLORREF>(m_color));
}

void CSelHandtailor::OnOK() {
    if (m_cbParameter.GetText().IsEmpty()) {
        if (m_source.notice) m_source.notice(GetDataHost().LoadText(kNoParameterText));
        return;
    }
    UpdateData(TRUE);
    m_timeSpan = m_cbSpan.GetCurSel();
    const int chosen = m_cbParameter.GetCurSel();
    if (chosen >= 0) {
        if (auto* definition = reinterpret_cast<CReturn*>(m_cbParameter.GetItemData(chosen))) {
            m_field = definition->m_strName;
            m_fieldLabel = definition->m_strLabel;
            m_dataType = definition->m_strDataType;
            if (!definition->m_strUnit.IsEmpty()) m_unit = definition->m_strUnit;
            m_unitVar = definition->m_strVar;
        }
    }
    std::string storedType;
    CMonitorTreeEx* tree = m_cbMonitor.GetTree();
    if (TreeData* node = tree != nullptr ? tree->m_pChosenNode : nullptr) {
        m_monitorId = node->GetId();
        std::string path = GetDataHost().LoadText(kTreeTopText);
        std::vector<const TreeData*> chain;
        for (const TreeData* at = node; at != nullptr && at->m_pParent != nullptr;
             at = at->m_pParent)
            chain.push_back(at);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            path += ":" + (*it)->GetName().str();
        const std::size_t colon = path.find(':');
        m_showLabel = colon == std::string::npos ? "" : path.substr(colon + 1).c_str();
        if (m_source.dataType) storedType = m_source.dataType(m_monitorId.str(), m_field.str());
    }
    if (m_title.IsEmpty()) m_title = m_showLabel;
    if (storedType == "text") {
        if (m_source.notice) m_source.notice(GetDataHost().LoadText(kTextParameterText));
        return;
    }
    EndDialog(IDOK);
}
