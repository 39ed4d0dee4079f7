#include "console/controls/hq_event_detail_dlg.h"

#include <cstring>

#include "console/core/operate_action.h"
#include "console/core/operate_log.h"
#include "console/data/data_host.h"
#include "platform/window.h"
#include "skin/controls/ds_list_ctrl.h"

BEGIN_MESSAGE_MAP(HqEventDetailDlg, CDSDialog)
ON_COMMAND(HqEventDetailDlg::kPrevious, OnPrevious)
ON_COMMAND(HqEventDetailDlg::kNext, OnNext)
END_MESSAGE_MAP()

namespace {

// A label and its text: a text id, with a colon after it, or a literal.
struct DetailLabel {
    int id;
    unsigned text;
    bool colon;
    const char* literal;
};

constexpr DetailLabel kAlertLabels[] = {
    {4178, 34919, true, nullptr}, {4182, 32896, true, nullptr}, {4179, 34189, false, nullptr},
    {4180, 33274, true, nullptr}, {4117, 33930, true, nullptr}, {4184, 34433, false, nullptr}};
constexpr DetailLabel kSyslogLabels[] = {{4178, 0, false, "Facility:"},
                                         {4182, 0, false, "IP:"},
                                         {4179, 34305, false, nullptr},
                                         {4117, 33910, false, nullptr}};
constexpr DetailLabel kOperateLabels[] = {
    {4177, 33151, true, nullptr}, {4178, 33391, true, nullptr}, {4182, 33517, true, nullptr},
    {4179, 33266, true, nullptr}, {4180, 33631, true, nullptr}, {4117, 33390, true, nullptr},
    {4184, 34433, true, nullptr}};

constexpr unsigned kKindTitles[] = {205, 206, 205, 207};
constexpr unsigned kTimePatternText = 185;

std::string Text(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// Kind 4's own reading: the core's operation-log record.
bool ReadOperateAction(LPARAM itemData, EventDetailRow& out) {
    const auto* action = reinterpret_cast<const COperateAction*>(itemData);
    if (action == nullptr) return false;
    out.time = action->m_time.FormatPattern(Text(kTimePatternText));
    out.userName = action->m_strUserName;
    out.operateType = GetOperateTypeText(action->m_nOperateType);
    out.pcName = action->m_strPcName;
    out.pcAddress = action->m_strPcAddress;
    out.description = action->m_strDescription;
    out.remark = action->m_strRemark;
    return true;
}

}  // namespace

HqEventDetailDlg::HqEventDetailDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

HqEventDetailDlg::~HqEventDetailDlg() = default;

void HqEventDetailDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < 6; ++i) DDX_Text(pDX, kValueIds[i], m_strValues[i]);
}

unsigned HqEventDetailDlg::StateTextId(int state) {
    switch (state) {
        case 2:
            return 33280;
        case 3:
            return 33929;
        default:
            return kSameStateText;
    }
}

void HqEventDetailDlg::FillValues(int kind, const EventDetailRow& row, CString values[6],
                                  CString& longText) {
    switch (kind) {
        case 1:
            values[0] = row.time.c_str();
            values[1] = Text(StateTextId(row.state)).c_str();
            values[2] = row.alertName.c_str();
            values[3] = row.groupName.c_str();
            values[4] = row.deviceName.c_str();
            values[5] = row.sendTypeText.c_str();
            longText = row.remark.c_str();
            break;
        case 2: {
            values[0] = row.time.c_str();
            values[1] = Text(StateTextId(row.state)).c_str();
            values[2] = row.deviceName.c_str();
            const std::string prefix = Text(kMonitorPrefixText);
            const bool prefixed = !prefix.empty() && row.monitorName.rfind(prefix, 0) == 0;
            values[3] = prefixed ? prefix.c_str() : row.monitorName.c_str();
            values[4] = row.typeLabel.c_str();
            longText = row.remark.c_str();
            break;
        }
        case 3:
            values[0] = row.time.c_str();
            values[1] = row.facility.c_str();
            values[2] = row.sourceIp.c_str();
            values[3] = row.level.c_str();
            longText = row.content.c_str();
            break;
        case 4:
            values[0] = row.time.c_str();
            values[1] = row.userName.c_str();
            values[2] = row.operateType.c_str();
            values[3] = row.pcName.c_str();
            values[4] = row.pcAddress.c_str();
            values[5] = row.description.c_str();
            longText = row.remark.c_str();
            break;
        default:
            break;
    }
}

void HqEventDetailDlg::SetLabels() {
    auto apply = [this](const DetailLabel* labels, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const DetailLabel& label = labels[i];
            std::string text = label.literal != nullptr ? label.literal : Text(label.text);
            if (label.colon) text += ":";
            SetDlgItemText(label.id, text.c_str());
        }
    };
    auto show = [this](int id, bool shown) {
        if (HWND child = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(child, shown ? SW_SHOW : SW_HIDE);
    };
    switch (m_nKind) {
        case 1:
            apply(kAlertLabels, std::size(kAlertLabels));
            show(4184, true);
            show(4185, true);
            m_rcLongText.OffsetRect(0, 20);
            break;
        case 2:
            show(4184, false);
            show(4185, false);
            break;
        case 3:
            apply(kSyslogLabels, std::size(kSyslogLabels));
            show(4180, false);
            show(4184, false);
            show(4185, false);
            m_rcLongText.OffsetRect(0, -20);
            break;
        case 4:
            apply(kOperateLabels, std::size(kOperateLabels));
            show(4184, true);
            show(4185, true);
            m_rcLongText.OffsetRect(0, 20);
            break;
        default:
            break;
    }
}

BOOL HqEventDetailDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (HWND place = ::GetDlgItem(m_hWnd, kLongTextPlace)) {
        ::GetWindowRect(place, &m_rcLongText);
        ScreenToClient(&m_rcLongText);
        ::ShowWindow(place, SW_HIDE);
    }
    SetLabels();
    m_editLong.Create("", WS_CHILD | WS_VISIBLE | ES_MULTILINE, m_rcLongText, this, kLongTextId);
    ShowCurrentRow();
    return TRUE;
}

void HqEventDetailDlg::ShowCurrentRow() {
    if (m_pList == nullptr || m_pList->GetSafeHwnd() == nullptr || m_nRow < 0 ||
        m_nRow >= m_pList->GetItemCount())
        return;
    const LPARAM data = m_pList->GetItemData(m_nRow);
    EventDetailRow row;
    const bool read = data != 0 && (m_nKind == 4 ? ReadOperateAction(data, row)
                                                 : m_readRow && m_readRow(data, m_nKind, row));
    if (read) {
        CString longText;
        FillValues(m_nKind, row, m_strValues, longText);
        if (m_nKind == 2) m_strRemark = longText;
        if (m_editLong.GetSafeHwnd() != nullptr) m_editLong.SetWindowText(longText.GetString());
    }
    m_pList->SelectItem(m_nRow);
    const unsigned title = m_nKind >= 1 && m_nKind <= 4 ? kKindTitles[m_nKind - 1] : 0;
    if (title != 0) SetTitleText(Text(title).c_str());
    UpdateData(FALSE);
}

void HqEventDetailDlg::OnPrevious() {
    if (m_nRow > 0) --m_nRow;
    ShowCurrentRow();
}

void HqEventDetailDlg::OnNext() {
    if (m_nRow < m_nRowCount - 1) ++m_nRow;
    ShowCurrentRow();
}
