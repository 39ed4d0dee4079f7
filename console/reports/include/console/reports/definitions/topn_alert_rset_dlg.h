// CTopNAlertRSetDlg (template 4137), opened by TopNAlertRSetRequest: a TopN alert report's
// title (4251), how many entries it shows (4252), its order (the sort buttons from 4010), its
// calculation kind (4110: 33279, 33653, 34128) and the objects it covers (a CObjTree in the
// place of 4034, loading children on expansion, the request's objects checked). OK refuses an
// empty title (34199) and an empty count (33040); it accepts no object at all. The request
// changes only after IDOK.
#pragma once

#include <functional>
#include <string>

#include "console/common/requests/topn_alert_rset_request.h"
#include "console/controls/obj_tree.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CTopNAlertRSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4137;
    static constexpr int kTitleEdit = 4251;
    static constexpr int kCountEdit = 4252;
    static constexpr int kFirstSort = 4010;
    static constexpr int kCalcList = 4110;
    static constexpr int kTreePlace = 4034;
    static constexpr int kWarningText = 33279;
    static constexpr int kErrorText = 33653;
    static constexpr int kBothText = 34128;
    static constexpr int kNoTitleText = 34199;
    static constexpr int kNoCountText = 33040;
    static constexpr int kEditOkText = 33158;
    static constexpr int kAddOkText = 34430;

    explicit CTopNAlertRSetDlg(TopNAlertRSetRequest& request);
    ~CTopNAlertRSetDlg() override;

    BOOL OnInitDialog() override;

    // Tells the operator (ShowNoticeBox with an empty caption by default).
    std::function<void(const std::string& text)> m_tell;

    CObjTree m_tree;
    CDSComboBox m_cbCalc;
    CString m_strTitle;
    int m_nCount = 20;
    int m_nSort = 0;
    int m_nCalc = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    TopNAlertRSetRequest& m_request;
};
