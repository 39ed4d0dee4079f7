// CFaultReportDlg: one fault report definition (template 4075): its label (4022), the mail's
// recipients (4013, read-only while "send report" (4009) is clear), the schedule's period (4110:
// day, week, month), hour (4108) and minute (4002), "make report" (4107), the shortest fault in
// minutes (4109, any text: "abc" is 0) and its categories, checked in a list of the document's
// categories (1000). OK checks, in this order, the label (33947), the recipients while sending
// (33543), the minutes (33054, the focus goes there) and that a category is checked (32802).
//
// The dialog edits a copy: the definition handed in is never written; after IDOK `m_result`
// holds the edited definition (the handed one's id, or -1 for a new one) for the caller to store
// and take over only once stored. An hour or minute with no item of its own (a stored -1) stays
// as the combo's free text and is stored again as it is.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/alerts/fault_data.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace alerts {

class CFaultCategoryCollection;

class CFaultReportDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4075;
    static constexpr int kTypeCombo = 4110;
    static constexpr int kHourCombo = 4108;
    static constexpr int kMinuteCombo = 4002;
    static constexpr int kLabelEdit = 4022;
    static constexpr int kEmailEdit = 4013;
    static constexpr int kMinutesEdit = 4109;
    static constexpr int kMakeCheck = 4107;
    static constexpr int kSendCheck = 4009;
    static constexpr UINT kTreeId = 1000;

    explicit CFaultReportDlg(CWnd* parent = nullptr);

    // The refusal OK gives for these values (a text id), 0 to accept them.
    static int Check(const std::string& label, const std::string& email, bool send,
                     const std::string& minutes, const std::vector<int>& categories);

    BOOL OnInitDialog() override;

    const CFaultData* m_pDefinition = nullptr;  // in: the definition edited; null for a new one
    CFaultData m_result;                        // out after IDOK
    // The categories offered (the document's when null).
    const CFaultCategoryCollection* m_pCategories = nullptr;
    std::function<void(const std::string& text)> m_refuse;

    CDSTreeCtrl& Tree() { return m_tree; }
    CDSComboBox& TypeCombo() { return m_cbType; }
    CDSComboBox& HourCombo() { return m_cbHour; }
    CDSComboBox& MinuteCombo() { return m_cbMinute; }
    // The ids of the checked categories, in list order.
    std::vector<int> CheckedCategories() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSendReportClicked();

private:
    void CreateCategoryTree();

    CDSComboBox m_cbType;
    CDSComboBox m_cbHour;
    CDSComboBox m_cbMinute;
    CDSEdit m_edLabel;
    CDSEdit m_edEmail;
    CDSEdit m_edMinutes;
    CDSButton m_btMake;
    CDSButton m_btSend;
    CDSTreeCtrl m_tree;
};

}  // namespace alerts
