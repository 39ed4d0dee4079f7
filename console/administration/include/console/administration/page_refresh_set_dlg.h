// CPageRefreshSetDlg (template 21014): this workstation's automatic page refresh, kept in
// config.ini's section ShowSetting as UpdateTimer (seconds, -1 none, 120 when missing). The box
// 4007 switches it; the label 4215 and the interval combo 4010 ("30", "60", "120"; another
// stored value stands as free text) follow the box.
//
// Unticking writes -1 at once (Cancel keeps it); ticking shows 120 and writes nothing yet. OK
// with the box on writes the chosen item, else the shown text when it is a positive number of
// seconds, else 120. A write that fails shows 34301; on OK the dialog then stays open.
#pragma once

#include <functional>
#include <string>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CPageRefreshSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21014;
    static constexpr int kRefreshBox = 4007;
    static constexpr int kIntervalLabel = 4215;
    static constexpr int kIntervalCombo = 4010;
    static constexpr int kSaveFailedText = 34301;

    explicit CPageRefreshSetDlg(CWnd* parent = nullptr);

    // config.ini of the program folder unless set.
    std::string m_strIniFile;
    std::function<void(const std::string&)> m_notice;

    CDSComboBox& Interval() { return m_cbInterval; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnRefreshBoxClicked();
    DECLARE_MESSAGE_MAP()

    void EnableInterval(bool on);
    bool Write(const std::string& value);

    CDSComboBox m_cbInterval;
};
