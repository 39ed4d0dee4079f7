// CAlertTestDlg: asks the alert service to test one rule for one monitored object (template
// 4014). The operator picks the object in a drop-down tree (4001, a CMonitorComboEx); OK puts
// "<rule id>:<object id>" on the alert queue as the command "AlertTest" and says whether it went
// out: text 34311 when it was pushed, text 61530 when the queue could not be opened or the push
// failed. The dialog stays open for another object; Cancel ends it.
#pragma once

#include <functional>
#include <string>

#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_dialog.h"

namespace alerts {

class CAlertTestDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4014;
    static constexpr int kObjectCombo = 4001;
    static constexpr int kTextSent = 34311;
    static constexpr int kTextNotSent = 61530;
    static constexpr const char* kCommandLabel = "AlertTest";

    // `source`: where the object tree comes from (the data document's by default).
    explicit CAlertTestDlg(CWnd* parent = nullptr,
                           CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());

    // The command's body: the rule id, ":" and the object id ("12:1.SD.3"; "12:" before any
    // object was chosen).
    static std::string TestBody(int alertId, const std::string& objectId);
    // Sends the test; the text id to show.
    int SendTest();

    BOOL OnInitDialog() override;

    int m_nAlertId = 0;         // in: the rule to test
    std::string m_strObjectId;  // the object chosen
    // Shows the outcome (a notice box by default; tests record it).
    std::function<void(const std::string& text)> m_tell;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnObjectChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CMonitorComboEx m_cbObject;
};

}  // namespace alerts
