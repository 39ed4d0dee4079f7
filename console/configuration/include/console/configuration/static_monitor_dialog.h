// CStaticMonitorDialog: how many devices of each device type and monitors of each monitor type
// the console knows (template 4092, opened by the main window's command 508). Read-only: it
// counts the data document's objects when it opens and shows two lists, each with its total
// below; it offers no command of its own.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "console/configuration/object_statistics.h"
#include "console/configuration/tpl_count.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_static.h"

// Texts of the dialog.
constexpr int kTextStatDeviceType = 33175;
constexpr int kTextStatMonitorType = 33395;
constexpr int kTextStatCount = 33785;
constexpr int kTextStatMonitorTotal = 33528;  // takes the total as "%d"
constexpr int kTextStatDeviceTotal = 34565;   // takes the total as "%d"

class CStaticMonitorDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4092;
    static constexpr UINT kCommand = 508;
    static constexpr int kDeviceList = 900;
    static constexpr int kMonitorList = 901;
    static constexpr int kDeviceTotal = 4157;
    static constexpr int kMonitorTotal = 4156;

    // Where the objects come from: a copy of the document's object map, and the template label
    // of a device type.
    struct Source {
        std::function<void(std::unordered_map<std::string, CCommObj*>&)> objects;
        TemplateLabelLookup labelOf;
    };

    // Counts the console's data document.
    CStaticMonitorDialog();
    explicit CStaticMonitorDialog(Source source);
    ~CStaticMonitorDialog() override = default;

    BOOL OnInitDialog() override;

    // "%d" of a total text replaced by the number (the text comes from the text table and is
    // never used as a format).
    static std::string FormatTotal(const std::string& text, int total);
    // The data document of the running console (no objects without one).
    static Source DocumentSource();

    CDSListCtrl m_listDevice;
    CDSListCtrl m_listMonitor;
    CDSStatic m_stDeviceTotal;
    CDSStatic m_stMonitorTotal;
    CTplCountMap m_monitorCounts;
    CTplCountMap m_deviceCounts;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool MakeList(CDSListCtrl& list, int id, const RECT& rect, const std::string& heading);
    static void FillList(CDSListCtrl& list, const CTplCountMap& counts);
    Source m_source;
};
