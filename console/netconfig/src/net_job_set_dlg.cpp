#include "console/netconfig/net_job_set_dlg.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/netconfig/net_job_time_add.h"
#include "platform/list_controls.h"

BEGIN_MESSAGE_MAP(CNetJobSetDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnDevicesChosen)
ON_COMMAND(CNetJobSetDlg::kAddTimeCommand, OnAddTime)
ON_COMMAND(CNetJobSetDlg::kRemoveTimesCommand, OnRemoveTimes)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A day the pickers can show: the local date of `time`, when it is a calendar date.
bool LocalDay(vorn::TimeFace time, SYSTEMTIME& st) {
    const int year = time.GetYear();
    const int month = time.GetMonth();
    const int day = time.GetDay();
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    st = SYSTEMTIME{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    return true;
}

}  // namespace

CNetJobSetDlg::CNetJobSetDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent), m_source(std::move(source)), m_cbDevices(m_source) {}

CNetJobSetDlg::~CNetJobSetDlg() = default;

std::string CNetJobSetDlg::RunTimeText(vorn::TimeFace time) {
    return time.FormatPattern("%H:%m:%S");
}

vorn::TimeFace CNetJobSetDlg::Now() const { return m_now ? m_now() : vorn::TimeFace::GetNowTime(); }

void CNetJobSetDlg::Notice(const std::string& text) {
    m_notice ? m_notice(text) : static_cast<void>(ShowNoticeBox(text, std::string(), 0));
}

void CNetJobSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kLabelEdit, m_strLabel);
    DDX_Text(pDX, kCommentsEdit, m_strComments);
    DDX_Check(pDX, kEnabledCheck, m_bEnabled);
    DDX_Control(pDX, kDeviceCombo, m_cbDevices);
    DDX_Control(pDX, kBeginPicker, m_dtBegin);
    DDX_Control(pDX, kEndPicker, m_dtEnd);
}

void CNetJobSetDlg::CreateTimeList() {
    CRect place(10, 120, 200, 220);
    if (CWnd* placeholder = GetDlgItem(kTimeListPlace)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    m_lbTimes.m_bMultiSel = 1;
    m_lbTimes.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_MULTIPLESEL, place, this,
                     kTimeListId);
}

void CNetJobSetDlg::ShowDay(CDateTimeCtrl& picker, const vorn::TimeFace* day) {
    SYSTEMTIME st{};
    if (day != nullptr && LocalDay(*day, st) && picker.SetTime(&st)) return;
    if (LocalDay(Now(), st)) picker.SetTime(&st);
}

void CNetJobSetDlg::AppendRunTime(vorn::TimeFace time) {
    m_times.push_back(time);
    m_lbTimes.AddString(RunTimeText(time).c_str());
}

void CNetJobSetDlg::FillFromJob() {
    const NetConfigJob& job = *m_pJob;
    m_strLabel = job.label.c_str();
    m_strComments = job.comments.c_str();
    ShowDay(m_dtBegin, &job.begin_time);
    ShowDay(m_dtEnd, &job.end_time);
    m_bEnabled = job.enabled != 0 ? 1 : 0;
    for (const auto& [name, time] : job.times) AppendRunTime(time);
    m_deviceIds = job.devices;
}

BOOL CNetJobSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CreateTimeList();
    m_cbDevices.m_pNotifyWnd = this;
    m_cbDevices.m_listPresetIds.clear();
    if (m_pJob != nullptr) {
        FillFromJob();
    } else {
        ShowDay(m_dtBegin, nullptr);
        ShowDay(m_dtEnd, nullptr);
    }
    UpdateData(FALSE);
    m_cbDevices.m_listPresetIds = m_deviceIds;
    m_cbDevices.CreateNetJobDropTree();
    return TRUE;
}

LRESULT CNetJobSetDlg::OnDevicesChosen(WPARAM, LPARAM) {
    // The tree reports once when it first loses the focus it takes while it is built.
    if (!m_bFirstChoiceSeen) {
        m_bFirstChoiceSeen = true;
        return 0;
    }
    m_deviceIds.clear();
    for (TreeData* node : m_cbDevices.m_listDeviceNodes)
        if (node != nullptr && node->m_nType == TreeData::kKindDevice)
            m_deviceIds.push_back(node->GetId().GetString());
    return 0;
}

void CNetJobSetDlg::OnAddTime() {
    vorn::TimeFace time;
    bool chosen = false;
    if (m_pickRunTime) {
        chosen = m_pickRunTime(time);
    } else {
        CNetJobTimeAdd ask(this);
        chosen = ask.DoModal() == IDOK;
        time = ask.m_time;
    }
    if (!chosen) return;
    AppendRunTime(time);
    m_lbTimes.Invalidate(FALSE);
}

void CNetJobSetDlg::OnRemoveTimes() {
    std::vector<int> marked;
    for (int i = 0; i < m_lbTimes.GetCount(); ++i)
        if (m_lbTimes.IsSelected(i)) marked.push_back(i);
    if (marked.empty()) return;
    std::string question = LoadText(kAskDeleteText);
    if (marked.size() == 1)
        question += " " + LoadText(kTimeText) + " " + m_lbTimes.GetText(marked.front());
    else
        question += LoadText(kSeveralText);
    const unsigned answer = m_ask ? m_ask(question) : ShowNoticeBox(question, std::string(), 4);
    if (answer != kAnswerYes) return;
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        m_lbTimes.DeleteString(*it);
        m_times.erase(m_times.begin() + *it);
    }
    m_lbTimes.Invalidate(FALSE);
}

bool CNetJobSetDlg::PickedDay(CDateTimeCtrl& picker, vorn::TimeFace& day) {
    SYSTEMTIME st{};
    if (picker.GetTime(&st) != GDT_VALID) return false;
    day = vorn::TimeFace(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
    return true;
}

void CNetJobSetDlg::OnOK() {
    if (m_times.empty()) {
        Notice(LoadText(kNoRunTimeText));
        return;
    }
    if (!UpdateData(TRUE)) return;
    if (m_deviceIds.empty()) {
        Notice(LoadText(kNoDeviceText));
        return;
    }
    vorn::TimeFace begin;
    vorn::TimeFace end;
    if (!PickedDay(m_dtBegin, begin) || !PickedDay(m_dtEnd, end) || begin > end) {
        Notice(LoadText(kBeginAfterEndText));
        return;
    }
    if (m_pJob == nullptr) {
        m_newJob = std::make_unique<NetConfigJob>();
        m_pJob = m_newJob.get();
    }
    NetConfigJob& job = *m_pJob;
    job.begin_time = begin;
    job.end_time = end;
    job.enabled = m_bEnabled != 0 ? 1 : 0;
    int user = 0;
    if (m_userId) {
        user = m_userId();
    } else {
        const std::string id = GetDataHost().GetUserId();
        std::from_chars(id.data(), id.data() + id.size(), user);
    }
    job.createuser = user;
    job.comments = m_strComments.GetString();
    job.label = m_strLabel.GetString();
    job.create_time = Now();
    job.devices = m_deviceIds;
    job.SetRunTimes(m_times);
    CDSDialog::OnOK();
}

void CNetJobSetDlg::OnDestroy() {
    m_lbTimes.FreeItems();
    CDSDialog::OnDestroy();
}
