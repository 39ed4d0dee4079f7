// CDevRepBuildTimeDlg (template 21040): the day a device report is built for. One date picker
// (21077) opens on now; OK takes the picker's local date at 00:00:00 as the chosen day (m_tmDate)
// and ends with IDOK. Cancel, Escape and the close box change nothing. The builder works out the
// period holding that day from the definition's kind.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/values/time_face.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"

class CDevRepBuildTimeDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21040;
    static constexpr int kPicker = 21077;

    explicit CDevRepBuildTimeDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // The clock the picker opens on (seconds since 1970); the system's by default.
    std::function<std::int64_t()> m_now;
    // After IDOK: the picked date at midnight, local time.
    vorn::TimeFace m_tmDate;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Takes the picker's date; a picker that names no date keeps the dialog open.
    void OnOK() override;

private:
    CDateTimeCtrl m_picker;
};
