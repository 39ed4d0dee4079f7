// CPassiveMonitorDlg (template 4189): adds one passive monitor or edits one: its name (4013),
// description (4019) and the interval check (21079) with the interval (4259) and its unit (combo
// 21080: 5 seconds, minutes, hours); the id (4187, read-only, with its label 4188) shows in edit
// mode only. The check enables the interval and the unit. OK refuses an empty name (61425), an
// empty description (34213) or, with the check on, an empty interval (61333), keeping the dialog
// open. Add mode makes the new monitor object on OK (the opener's from then on; the dialog frees
// one never taken); edit mode changes the given object in place. Nothing goes to the server:
// the opener saves. EditPassiveMonitorRequest opens it in edit mode (view-only: OK disabled).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/common/requests/edit_passive_monitor_request.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CPassiveMonitorDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4189;
    static constexpr int kNameEdit = 4013;
    static constexpr int kDescriptionEdit = 4019;
    static constexpr int kIdEdit = 4187;
    static constexpr int kIdLabel = 4188;
    static constexpr int kUnitCombo = 21080;
    static constexpr int kIntervalEdit = 4259;
    static constexpr int kIntervalCheck = 21079;
    static constexpr int kTextEditTitle = 34574;
    static constexpr int kTextAddTitle = 34692;
    // The console's own: 33674 asks for an e-mail sender's name.
    static constexpr int kTextNoName = 61425;
    static constexpr int kTextNoDescription = 34213;
    static constexpr int kTextNoInterval = 61333;

    explicit CPassiveMonitorDlg(CWnd* parent = nullptr);
    explicit CPassiveMonitorDlg(EditPassiveMonitorRequest& request);
    ~CPassiveMonitorDlg() override;

    BOOL OnInitDialog() override;

    // Given by the opener.
    std::string m_strPlugin;
    std::string m_strParentName;
    CCommObj* m_pParent = nullptr;
    CCommObj* m_pMonitor = nullptr;  // null: add
    std::string m_strName;
    std::string m_strDescription;
    std::string m_strInterval;  // taken from the monitor when empty
    std::string m_strUnit;
    bool m_bViewOnly = false;

    // The object OK made in add mode (null before); the caller's once taken.
    std::unique_ptr<CCommObj> TakeCreated() { return std::move(m_pCreated); }
    // Makes the new monitor object (the console's server by default).
    std::function<std::unique_ptr<CCommObj>()> m_newMonitor;
    std::function<void(const std::string& text)> m_refuse;

    CDSComboBox m_cbUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnIntervalCheck();
    DECLARE_MESSAGE_MAP()

private:
    void EnableInterval(BOOL enable);
    void MoveButtonsForAdd();

    std::unique_ptr<CCommObj> m_pCreated;
};
