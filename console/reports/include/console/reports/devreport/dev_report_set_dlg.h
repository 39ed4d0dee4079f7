// CDevReportSetDlg (template 61275): a device report definition written or changed: its title
// (61277), description (61276), period kind (61278: 61329 daily, 61330 weekly, 61331 monthly)
// and the devices it covers, ticked in a tree of the document's objects down to devices (a
// CObjTree in the place of 61279, children loaded on expansion, the preset ids ticked).
//
// OK refuses an empty title ("请输入标题！") and then an empty description ("请输入相关描述！")
// and stays open; otherwise the fields are read back, the ticked objects collected in tree
// order, the period kind taken from the combo, and the dialog ends with IDOK. Nothing the caller
// passed changes before that.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "console/controls/obj_tree.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

struct TreeData;

class CDevReportSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 61275;
    static constexpr int kDescriptionEdit = 61276;
    static constexpr int kTitleEdit = 61277;
    static constexpr int kPeriodList = 61278;
    static constexpr int kTreePlace = 61279;
    static constexpr unsigned kDailyText = 61329;
    static constexpr unsigned kWeeklyText = 61330;
    static constexpr unsigned kMonthlyText = 61331;
    static constexpr const char* kNoTitleText = "请输入标题！";
    static constexpr const char* kNoDescriptionText = "请输入相关描述！";

    CDevReportSetDlg();
    ~CDevReportSetDlg() override;

    BOOL OnInitDialog() override;

    // Tells the operator (ShowNoticeBox with an empty caption by default).
    std::function<void(const std::string& text)> m_tell;

    CObjTree m_tree;
    CString m_strTitle;
    CString m_strDescription;
    CDSComboBox m_cbPeriod;
    std::list<std::string> m_presetIds;  // the devices shown ticked
    std::list<TreeData*> m_checked;      // the objects ticked on OK
    int m_nType = 0;
    int m_bEdit = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
