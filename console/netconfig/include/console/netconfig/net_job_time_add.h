// CNetJobTimeAdd: asks for one run time of a backup job (template 21034): a time picker (4185).
// OK takes the picker's moment when it holds a valid time and closes with OK either way (the
// chosen time then stays 0). User-interface thread only.
#pragma once

#include "foundation/values/time_face.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"

class CNetJobTimeAdd : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21034;
    static constexpr int kPicker = 4185;

    explicit CNetJobTimeAdd(CWnd* parent = nullptr);

    CDateTimeCtrl& Picker() { return m_picker; }

    vorn::TimeFace m_time;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CDateTimeCtrl m_picker;
};
