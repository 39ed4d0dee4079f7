// CDynTreeCtrl: the check-box tree inside the task-server picker's drop-down (CDynComboBox).
// Each item carries the task-server record it shows. Losing the focus closes the choice: the
// combo rebuilds its text and selection from the ticks, then the combo and its owner window get
// 2117 (wParam and lParam 0).
#pragma once

#include "skin/controls/ds_tree_ctrl.h"

class CDynComboBox;

class CDynTreeCtrl : public CDSTreeCtrl {
public:
    static constexpr UINT kClosedMessage = 2117;

    CDynTreeCtrl() = default;
    ~CDynTreeCtrl() override = default;

    CDynComboBox* m_pCombo = nullptr;

protected:
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};
