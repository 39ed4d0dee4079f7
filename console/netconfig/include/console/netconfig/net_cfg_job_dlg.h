// CNetCfgJobDlg: the backup plan of a device's network-configuration monitor (template 21042):
// the absolute schedule it follows (combo 4001, the "Schedule_" keys of ZQ_INI "task"), how
// often it checks the device (edit 4004 in the unit of combo 4002: five-second steps, minutes or
// hours) and after how many failed checks it reports an error (edit 4003).
//
// The caller sets the monitor object (the document's; never freed here) before the dialog runs.
// OK stores, in this order, _distancetime and _distancetime_unit (key "<monitor>.Input.page1"),
// _frequency_sec and zq_plan (the monitor's key), zq_checkerr ("<monitor>.Input.page2") and
// zq_updatedatatime (the monitor's key, then its ancestors), each on the server's ZQSE tree and
// on the object. A write the server refuses stops the store there: the dialog says so (text
// 34301) and stays open, so the caller never tells the task server of a plan it did not take.
//
// The server work goes through a PlanStore (the server's ZQSE and ZQ_INI trees unless the caller
// gives another). User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CNetCfgJobDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21042;
    static constexpr int kScheduleCombo = 4001;
    static constexpr int kUnitCombo = 4002;
    static constexpr int kErrorCountEdit = 4003;
    static constexpr int kIntervalEdit = 4004;
    static constexpr unsigned kUnitTexts[3] = {33943, 33563, 33327};
    static constexpr unsigned kTitleText = 283;
    static constexpr unsigned kNoSchedulesText = 34624;
    static constexpr unsigned kNotStoredText = 34301;

    // What the dialog reads and writes on the server.
    class PlanStore {
    public:
        virtual ~PlanStore() = default;
        // The absolute schedules (id, label) in the server's order; false when unreadable.
        virtual bool ReadSchedules(std::vector<std::pair<int, std::string>>& out) = 0;
        // Starts a store (a key handle leased); false stores nothing.
        virtual bool Begin() = 0;
        // One text property on the key `path` of ZQSE; false when the key or the write failed.
        virtual bool Write(const std::string& path, const std::string& name,
                           const std::string& value) = 0;
        // Stamps the object's update time on its key and its ancestors'.
        virtual bool StampUpdateTime(CCommObj& monitor) = 0;
        // Ends the store (the handle given back).
        virtual void End() = 0;
    };
    // The server's store for the console's server.
    static std::unique_ptr<PlanStore> MakeServerPlanStore();

    explicit CNetCfgJobDlg(CWnd* parent = nullptr, std::unique_ptr<PlanStore> store = nullptr);
    ~CNetCfgJobDlg() override;

    BOOL OnInitDialog() override;

    // The unit text of a unit item ("5seconds", "minute", "hour"; "minute" for any other), the
    // item of a unit text (-1 for none), and an interval in seconds (0 for an unknown unit or an
    // interval that is no number).
    static const char* UnitName(int item);
    static int UnitItem(const std::string& name);
    static long long IntervalSeconds(const std::string& value, const std::string& unit);

    CCommObj* m_pMonitor = nullptr;
    int m_nInterval = 2;
    int m_nErrorCount = 1;
    CDSComboBox m_cbSchedule;
    CDSComboBox m_cbUnit;
    // Where the dialog's messages go (a notice box unless set).
    std::function<void(const std::string& text)> m_notice;
    // The schedules shown, in combo order.
    std::vector<std::pair<int, std::string>> m_schedules;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // Stores the plan; false at the first write the server refused.
    bool StorePlan();
    void Notice(unsigned textId);

    std::unique_ptr<PlanStore> m_store;
};
