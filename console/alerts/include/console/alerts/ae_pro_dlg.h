// CAEProDlg: one alert event of a list at a time (template 4122): its times, level, device,
// monitor, monitor type, remark, confirmer, confirmation time and remark, and the monitor's path
// from the tree's root. Previous (4148) and Next (4001) page through the opener's list (nothing
// before the first or after the last row), selecting the row shown. An open event shows the
// confirm button (4217) and a writable remark; a confirmed one hides the button and shows the
// remark read-only. Confirm writes the row's record with the operator, the remark and the time,
// then announces it on "alertmq"; a write that fails restores the row, announces nothing and
// says so (a failure text, never "confirmed").
//
// The opener owns the list and its rows (each row's data is its AlertEventRow) and the user
// names; the dialog only points at them. Runs modally on the user-interface thread; the
// confirmation blocks it.
#pragma once

#include <functional>
#include <string>

#include "console/alerts/alert_event_row.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_static.h"

class CDSListCtrl;

namespace alerts {

// The texts shown for one event, in the order of the controls 4218 to 4228.
struct AEProTexts {
    std::string begin, update, level, device, monitor, type, remark, confirmer, confirmTime,
        confirmContent, path;
    bool found = false;  // the monitor's node was found (device, monitor and path are set)
};
AEProTexts AlertEventTexts(const AlertEventRow& row, const AlertUserNames* userNames);

class CAEProDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4122;
    static constexpr int kFirstField = 4218;  // nine fields, 4218 to 4226
    static constexpr int kConfirm = 4217;
    static constexpr int kRemarkEdit = 4227;
    static constexpr int kPathField = 4228;
    static constexpr int kPrevious = 4148;
    static constexpr int kNext = 4001;
    enum class ConfirmResult { kNoDatabase, kWritten, kWriteFailed };

    explicit CAEProDlg(CWnd* parent = nullptr);
    ~CAEProDlg() override;
    BOOL OnInitDialog() override;

    CDSListCtrl* m_pList = nullptr;
    HWND m_hOpener = nullptr;  // repainted after a confirmation
    AlertUserNames* m_pUserNames = nullptr;
    int m_nRow = 0;
    std::string m_strRemark;
    bool m_bConfirmed = false;  // an event was confirmed while the dialog ran

    // ---- Seams (the console's by default) ----
    // Writes the confirmed row's record and announces it.
    std::function<ConfirmResult(AlertEventRow& row)> m_confirm;
    std::function<void(const std::string& text)> m_notice;
    std::function<vorn::TimeFace()> m_now;
    std::function<std::string()> m_userId;

    AlertEventRow* CurrentRow();
    void ShowCurrentRow();
    void OnPrevious();
    void OnNext();
    void OnConfirm();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CDSStatic m_fields[9];
    CDSStatic m_path;
    CDSButton m_btnConfirm;
    CDSEdit m_editRemark;
};

}  // namespace alerts
