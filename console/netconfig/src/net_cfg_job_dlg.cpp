#include "console/netconfig/net_cfg_job_dlg.h"

#include <charconv>
#include <list>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

BEGIN_MESSAGE_MAP(CNetCfgJobDlg, CDSDialog)
END_MESSAGE_MAP()

namespace {

constexpr const char* kUnitNames[3] = {"5seconds", "minute", "hour"};
constexpr long long kUnitSeconds[3] = {5, 60, 3600};

std::string JobText(unsigned id) { return LoadText(id); }

bool ReadNumber(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && at == end;
}

std::string PropText(CCommObj& object, const char* name) {
    return std::string(object.GetPropText(name).GetString());
}

// The server's ZQSE and ZQ_INI trees.
class ServerPlanStore : public CNetCfgJobDlg::PlanStore {
public:
    explicit ServerPlanStore(std::string server) : m_server(std::move(server)) {}
    ~ServerPlanStore() override { End(); }

    bool ReadSchedules(std::vector<std::pair<int, std::string>>& out) override {
        void* key = reinterpret_cast<void*>(-1);
        std::list<std::string> names;
        if (OpenKey(m_server, "ZQ_INI", "task", key, 8) != 1 || SelectSubKeys(key, names) != 1) {
            CloseCTHandle(key);
            return false;
        }
        for (const std::string& name : names) {
            if (name.find("Schedule_") == std::string::npos) continue;
            if (ReopenSubKey(key, "task\\" + name, 8) != 1) continue;
            int id = -1;
            ReadKeyPropertyInt("id", key, id);
            std::string label;
            ReadKeyPropertyString("label", key, label);
            out.emplace_back(id, label);
        }
        CloseCTHandle(key);
        return true;
    }
    bool Begin() override {
        m_lease = std::make_unique<CKeyHandleLease>();
        if (AcquireKeyHandle(m_lease.get(), "ZQSE", m_server) != 1) {
            m_lease.reset();
            return false;
        }
        return ReopenSubKey(m_lease->Key(), "1", 40) == 1;
    }
    bool Write(const std::string& path, const std::string& name,
               const std::string& value) override {
        if (!m_lease || ReopenSubKey(m_lease->Key(), path, 40) != 1) return false;
        vorn::VariableData text;
        text.SetString(value.c_str());
        return EditProperty(m_lease->Key(), name, text) == 1;
    }
    bool StampUpdateTime(CCommObj& monitor) override {
        return m_lease && monitor.SetUpdateTime(m_lease->Key());
    }
    void End() override { m_lease.reset(); }

private:
    std::string m_server;
    std::unique_ptr<CKeyHandleLease> m_lease;
};

}  // namespace

std::unique_ptr<CNetCfgJobDlg::PlanStore> CNetCfgJobDlg::MakeServerPlanStore() {
    return std::make_unique<ServerPlanStore>(GetDataHost().GetServerAddress());
}

CNetCfgJobDlg::CNetCfgJobDlg(CWnd* parent, std::unique_ptr<PlanStore> store)
    : CDSDialog(kTemplate, parent), m_store(std::move(store)) {
    if (!m_store) m_store = MakeServerPlanStore();
}

CNetCfgJobDlg::~CNetCfgJobDlg() = default;

const char* CNetCfgJobDlg::UnitName(int item) {
    return item >= 0 && item < 3 ? kUnitNames[item] : "minute";
}

int CNetCfgJobDlg::UnitItem(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kUnitNames[i]) return i;
    return -1;
}

long long CNetCfgJobDlg::IntervalSeconds(const std::string& value, const std::string& unit) {
    const int item = UnitItem(unit);
    long long count = 0;
    if (item < 0 || !ReadNumber(value, count)) return 0;
    return count * kUnitSeconds[item];
}

void CNetCfgJobDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kScheduleCombo, m_cbSchedule);
    DDX_Control(pDX, kUnitCombo, m_cbUnit);
    DDX_Text(pDX, kIntervalEdit, m_nInterval);
    DDX_Text(pDX, kErrorCountEdit, m_nErrorCount);
}

BOOL CNetCfgJobDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    SetTitleText(JobText(kTitleText).c_str());
    for (unsigned text : kUnitTexts) m_cbUnit.AddString(JobText(text).c_str());
    m_cbUnit.SetCurSel(1);
    m_schedules.clear();
    if (!m_store->ReadSchedules(m_schedules)) {
        m_schedules.clear();
        Notice(kNoSchedulesText);
    }
    for (const auto& [id, label] : m_schedules) m_cbSchedule.AddString(label.c_str());
    if (!m_schedules.empty()) m_cbSchedule.SetCurSel(0);
    if (m_pMonitor != nullptr) {
        long long plan = 0;
        if (ReadNumber(PropText(*m_pMonitor, "zq_plan"), plan))
            for (std::size_t i = 0; i < m_schedules.size(); ++i)
                if (m_schedules[i].first == plan) m_cbSchedule.SetCurSel(static_cast<int>(i));
        long long value = 0;
        if (ReadNumber(PropText(*m_pMonitor, "_distancetime"), value))
            m_nInterval = static_cast<int>(value);
        if (ReadNumber(PropText(*m_pMonitor, "zq_checkerr"), value))
            m_nErrorCount = static_cast<int>(value);
        const int unit = UnitItem(PropText(*m_pMonitor, "_distancetime_unit"));
        if (unit >= 0) m_cbUnit.SetCurSel(unit);
    }
    UpdateData(FALSE);
    return TRUE;
}

bool CNetCfgJobDlg::StorePlan() {
    CCommObj& monitor = *m_pMonitor;
    const std::string id = monitor.m_strId.str();
    const std::string page1 = id + ".Input.page1";
    const std::string page2 = id + ".Input.page2";
    auto store = [&](const std::string& path, const char* page, const char* name,
                     const std::string& value) {
        if (!m_store->Write(path, name, value)) return false;
        monitor.SetProp(page, name, false, PropertyValue(value));
        return true;
    };
    const std::string interval = std::to_string(m_nInterval);
    const std::string unit = UnitName(m_cbUnit.GetCurSel());
    if (!store(page1, "page1", "_distancetime", interval)) return false;
    if (!store(page1, "page1", "_distancetime_unit", unit)) return false;
    const long long seconds = IntervalSeconds(PropText(monitor, "_distancetime"),
                                              PropText(monitor, "_distancetime_unit"));
    if (!store(id, "main", "_frequency_sec", std::to_string(seconds))) return false;
    const int chosen = m_cbSchedule.GetCurSel();
    // Without a schedule on the server the monitor keeps the plan it had.
    if (chosen >= 0 && chosen < static_cast<int>(m_schedules.size()) &&
        !store(id, "main", "zq_plan", std::to_string(m_schedules[std::size_t(chosen)].first)))
        return false;
    if (!store(page2, "page2", "zq_checkerr", std::to_string(m_nErrorCount))) return false;
    const std::string now = vorn::TimeFace::GetNowTime().Format();
    monitor.m_strUpdateTime = now.c_str();
    if (!store(id, "main", "zq_updatedatatime", now)) return false;
    return m_store->StampUpdateTime(monitor);
}

void CNetCfgJobDlg::Notice(unsigned textId) {
    const std::string text = JobText(textId);
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text);
}

void CNetCfgJobDlg::OnOK() {
    if (m_pMonitor != nullptr) {
        if (!UpdateData(TRUE)) return;
        const bool stored = m_store->Begin() && StorePlan();
        m_store->End();
        if (!stored) {
            Notice(kNotStoredText);
            return;
        }
    }
    CDSDialog::OnOK();
}
