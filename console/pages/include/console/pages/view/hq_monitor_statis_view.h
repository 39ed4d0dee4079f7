// CHqMonitorStatisView: centre page 36, the monitors of one monitor type (plug-in) under the
// groups and devices the operator picks: device, monitor, type label, statistics interval and the
// two threshold texts (list id 905, six sortable columns of 150 pixels).
//
// The reports tree shows the page and sends 2123; the first 2123 starts a CMonitorTypeCollector
// that gathers the document's monitor types for the chooser (MonitorStatRequest, mode 4) and
// posts 2123 back when done, which marks the collection done. The worker is stopped and joined
// before the page goes. Search (273) lists the chosen type's monitors in the chosen scope; the
// exports are 277 (text file) and 344 (Excel, refused for an empty list with 34557); 904 says
// 33044 while the types are being collected. User-interface thread only, but for the worker.
#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/pages/view/monitor_type_collector.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;
struct MonitorStatRequest;

// The statistics interval cell: v with text 33563 for minutes or 33327 for hours (a space between
// them where the unit is written in Latin letters: "3 hours", "3小时"), else 34850 with v x 5;
// empty without a value or a unit.
std::string StatisIntervalText(const std::string& value, const std::string& unit);

struct MonitorStatisHooks {
    std::function<INT_PTR(MonitorStatRequest& request)> choose;
    std::function<unsigned(const std::string& text)> notice;
    std::function<void(const std::string& title, CDSListCtrl& list)> text;
    std::function<void(const std::string& title, CDSListCtrl& list)> excel;
    // Reloads a monitor's properties from the server.
    std::function<void(CCommObj& object, const std::string& id)> load;
    // Whether the local plug-in records can be read (nothing is listed otherwise).
    std::function<bool()> pluginsReadable;
    // The type label, second and first threshold texts of a monitor.
    std::function<std::vector<std::string>(CCommObj& object)> objectTexts;
    // The worker's waits and lookups (labels bounded by `types.retries`).
    MonitorTypeHooks types;
};

class CHqMonitorStatisView : public CHqCenterChildView {
public:
    static constexpr int kPageCode = 36;
    static constexpr UINT kListId = 905;
    static constexpr UINT kStartMessage = 2123;
    static constexpr UINT kSearchCommand = 273;
    static constexpr UINT kTextExportCommand = 277;
    static constexpr UINT kExcelExportCommand = 344;
    static constexpr UINT kTypesCommand = 904;
    static constexpr unsigned kCollectingText = 33044;
    static constexpr unsigned kEmptyListText = 34557;
    static constexpr unsigned kExportedText = 33265;
    static constexpr unsigned kExportTitle = 33814;
    static constexpr int kChooserMode = 4;

    CHqMonitorStatisView();
    ~CHqMonitorStatisView() override;

    MonitorStatisHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    const std::list<std::string>& Scope() const { return m_scope; }
    int CollectState() const { return m_types.State(); }
    bool CollectDone() const { return m_bDone; }
    std::vector<MonitorInfo> MonitorTypes() const { return m_types.Types(); }

protected:
    void RecalcTitleLayout() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Found {
        CCommObj* object;
        std::string id;
        std::string device;
    };
    void OnStart();
    void OnSearch();
    void OnTextExport();
    void OnExcelExport();
    void OnTypesCommand();
    void OnListRClick();
    void Fill(const std::string& plugin);
    void FillRow(int row, const Found& found);

    MonitorStatisHooks m_hooks;
    CDSListCtrl m_list;
    CMonitorTypeCollector m_types;
    std::list<std::string> m_scope;
    bool m_bDone = false;
    int m_nClickedRow = -1;
};
