// CMorePassiveDlg (template 4207): adds a number (edit 4193) of passive monitors of one plug-in
// at once, named by text 33297 with their number (1, 2, ...) through the core's checked
// formatter, each with a 10-minute interval in "page1" and the interval check on. A count below
// 1 does nothing; a count above the cap (m_nMaxCount, 1,000 unless set) is refused with text
// 61423, so that a typing slip cannot make a million objects; text that is no number is
// refused with text 61424. After IDOK the opener takes the monitors (AddPassiveMonitorsRequest
// receives them); nothing goes to the server here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/add_passive_monitors_request.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CMorePassiveDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4207;
    static constexpr int kCountEdit = 4193;
    static constexpr int kTextName = 33297;
    static constexpr int kTextTooMany = 61423;
    static constexpr int kTextNotANumber = 61424;
    static constexpr int kDefaultMaxCount = 1000;

    explicit CMorePassiveDlg(CWnd* parent = nullptr);
    explicit CMorePassiveDlg(AddPassiveMonitorsRequest& request);
    ~CMorePassiveDlg() override;

    std::string m_strPlugin;
    std::string m_strParentName;
    CCommObj* m_pParent = nullptr;
    int m_nCount = 0;
    int m_nMaxCount = kDefaultMaxCount;
    std::vector<std::unique_ptr<CCommObj>> m_monitors;

    std::function<std::unique_ptr<CCommObj>()> m_newMonitor;
    std::function<void(const std::string& text)> m_refuse;

protected:
    void OnOK() override;

private:
    AddPassiveMonitorsRequest* m_pRequest = nullptr;
};
