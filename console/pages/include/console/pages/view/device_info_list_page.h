// CDeviceInfoListPage: what the maintenance page (37) and the attendant page (38) share: a list
// of devices (number, type label, name, address, then one column per field of a group of the
// common entity template: EntityTemplate _Comm\Property\SelfGetProperty\<group>, titled with
// each field's zqlabel), a search over the groups and devices the operator picks (the object
// chooser of MonitorStatRequest) run by a CDeviceInfoCollector behind a wait box, and the export
// of the list to Excel or a text file. The template columns are added on the first show (2029).
//
// A cancelled search stops and joins the worker and leaves the list empty; a finished one posts
// the page's done message, which closes the wait box, and the page fills the list from the rows.
// User-interface thread only, but for the collector's worker.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/pages/view/device_info_collector.h"
#include "skin/controls/ds_list_ctrl.h"

class CWaitDialog;
struct MonitorStatRequest;

struct DeviceInfoPageHooks {
    // The object chooser; IDOK with the request filled.
    std::function<INT_PTR(MonitorStatRequest& request)> choose;
    // Runs the wait box modally until the done message closes it (IDOK) or the operator cancels.
    std::function<INT_PTR(CWaitDialog& box)> wait;
    std::function<unsigned(const std::string& text)> notice;
    // The text export: asks for the file, writes the list and says so (ExportListToTextFile).
    std::function<void(const std::string& title, CDSListCtrl& list)> text;
    std::function<void(const std::string& title, CDSListCtrl& list)> excel;
    // Worker thread: reloads a device's properties from the server.
    std::function<void(CCommObj& object, const std::string& id)> load;
    // A device's value at a template path ("MaintenanceInfo\\end_date").
    std::function<std::string(CCommObj& object, const std::string& path)> value;
    // The data server's time in seconds; 0 when it cannot be read.
    std::function<std::int64_t()> serverTime;
    // The fields of a template group with their labels (zqlabel), in the store's order; fields
    // without a label are left out.
    std::function<std::vector<std::pair<std::string, std::string>>(const std::string& group)>
        templateFields;
    // A device type's label.
    std::function<std::string(CCommObj& object)> typeLabel;
    // The worker's delay before it starts.
    std::chrono::milliseconds delay{1000};
};

class CDeviceInfoListPage : public CHqCenterChildView {
public:
    static constexpr UINT kShownMessage = 2029;
    static constexpr UINT kSearchCommand = 273;
    static constexpr UINT kTextExportCommand = 277;
    static constexpr UINT kExcelExportCommand = 344;
    static constexpr unsigned kEmptyChoiceText = 34490;
    static constexpr unsigned kEmptyListText = 34557;
    static constexpr unsigned kExportedText = 33265;
    static constexpr int kFixedColumns = 4;

    DeviceInfoPageHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    // The template group's field names, in the order the store lists them.
    const std::vector<std::string>& FieldNames() const { return m_fields; }
    bool ColumnsAdded() const { return m_bColumnsAdded; }
    bool IsSearching() const { return m_collector.IsRunning(); }

protected:
    struct Shape {
        UINT listId;
        unsigned addressTitle;
        int fieldWidth;
        const char* templateGroup;
        const char* menuKey;
        unsigned exportTitle;
        UINT doneMessage;
        int chooserMode;
        bool skipWithoutObject;
    };
    explicit CDeviceInfoListPage(const Shape& shape);
    ~CDeviceInfoListPage() override;

    // What a page adds after the template columns (the maintenance status column).
    virtual void AddExtraColumns() {}
    // Takes what the search dialog gave; false stops the search.
    virtual bool TakeChoice(const MonitorStatRequest& request) = 0;
    // Visits one device on the worker thread.
    virtual bool Visit(const DeviceInfoTarget& target, DeviceInfoRow& row,
                       std::stop_token stop) = 0;
    // The cells after the fixed ones, for a finished row.
    virtual std::vector<std::string> RowCells(const DeviceInfoRow& row) = 0;
    virtual unsigned WaitText() const = 0;

    // The device type's label of the local template, translated; empty when missing.
    static std::string TemplateTypeLabel(CCommObj& object);
    // The labelled fields of `group` in the local template.
    static std::vector<std::pair<std::string, std::string>> LocalTemplateFields(
        const std::string& group);
    // The object's value at <group>\<field> (the value hook).
    std::string TemplateValue(CCommObj& object, const std::string& group, const std::string& field);

    void RecalcTitleLayout() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    Shape m_shape;
    DeviceInfoPageHooks m_hooks;
    std::vector<std::string> m_fields;
    std::list<std::string> m_scope;

private:
    void AddTemplateColumns();
    void Search();
    void Fill(const std::vector<DeviceInfoRow>& rows);
    void ExportText();
    void ExportExcel();

    CDSListCtrl m_list;
    CDeviceInfoCollector m_collector;
    CWaitDialog* m_pWaitBox = nullptr;
    bool m_bColumnsAdded = false;
};
