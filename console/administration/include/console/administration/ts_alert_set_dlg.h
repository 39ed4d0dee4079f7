// CTsAlertSetDlg (template 21048): how the task servers report their own failures. Three kinds,
// each switched by its box: sound (box 21087; address 21086, text 21090), e-mail (21088; the
// receiver combo 21091, text 21092) and SMS (21094; combo 21093, text 4011). A box enables its
// two controls exactly when it is ticked.
//
// The record (TsAlertProp) is the server's: the dialog fetches it when it opens
// ("GetTsAlertProp" over a pooled command connection of the console's server and web port) and
// stores it on OK ("SaveTsAlertProp"), each request sent a second time when the first fails.
// The combos list the choices the server sends, in key order; OK sends both lists back empty
// and a choice whose entry has no key as 0. A failed save shows 34301 and the dialog stays
// open. A failed fetch shows the defaults, and OK then refuses (34987) rather than store them
// over the server's record: the operator closes and opens the dialog again.
//
// The record is owned by the dialog (created when it opens, when none was given).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "console/administration/ts_alert_prop.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CTsAlertSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21048;
    static constexpr int kSoundBox = 21087;
    static constexpr int kEmailBox = 21088;
    static constexpr int kSmsBox = 21094;
    static constexpr int kEmailCombo = 21091;
    static constexpr int kSmsCombo = 21093;
    static constexpr int kSoundAddressEdit = 21086;
    static constexpr int kSoundTextEdit = 21090;
    static constexpr int kEmailTextEdit = 21092;
    static constexpr int kSmsTextEdit = 4011;
    static constexpr int kSaveFailedText = 34301;
    static constexpr int kNotLoadedText = 34987;

    explicit CTsAlertSetDlg(CWnd* parent = nullptr);

    // Fetches the record from the server: 1 when read whole; 5001 when the payload ends before
    // the next value (the fields read stay); 0 without a connection or a payload; otherwise the
    // exchange's result (n of "error=n", -1 when the transport failed).
    int LoadTsAlertProp(const std::string& server, int port);
    // Stores the record: 1 when the server took it, otherwise the exchange's result.
    int SaveTsAlertProp(const std::string& server, int port);

    TsAlertProp* Prop() const { return m_pProp.get(); }
    bool Loaded() const { return m_bLoaded; }
    CDSComboBox& EmailChoices() { return m_cbEmail; }
    CDSComboBox& SmsChoices() { return m_cbSms; }

    // The record the dialog starts from instead of a new one (tests; the fetch still runs).
    std::unique_ptr<TsAlertProp> m_pProp;
    // Shows a refusal (a notice box unless set).
    std::function<void(const std::string&)> m_notice;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSoundBoxClicked();
    void OnEmailBoxClicked();
    void OnSmsBoxClicked();
    DECLARE_MESSAGE_MAP()

    void ShowChoices(CDSComboBox& combo, const std::map<std::int32_t, std::string>& choices,
                     std::int32_t chosen, std::map<int, std::int32_t>& keys);
    void EnablePair(int box, int first, int second);
    static std::int32_t ChosenKey(const CDSComboBox& combo,
                                  const std::map<int, std::int32_t>& keys);
    void Notice(const std::string& text);

    CDSComboBox m_cbEmail;
    CDSComboBox m_cbSms;
    std::map<int, std::int32_t> m_emailKeys;  // combo index -> choice key
    std::map<int, std::int32_t> m_smsKeys;
    bool m_bLoaded = false;
};
