// CWDTaskPlanView: the task-plan overview (centre page 23): a fixed three-row list naming the
// kinds of plan and setting the administration pages keep, each with its description: range
// schedules (34487, 33292), absolute-time schedules (34734, 34689) and the system settings
// (34895, 33045). No commands and no messages of its own besides creation and resizing.
#pragma once

#include <memory>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CWDTaskPlanView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CWDTaskPlanView)
public:
    static constexpr int kPageCode = 23;
    static constexpr UINT kListId = 900;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kDesColumnText = 34433;
    struct Row {
        int name;
        int description;
    };
    static constexpr Row kRows[3] = {{34487, 33292}, {34734, 34689}, {34895, 33045}};

    CWDTaskPlanView() = default;
    ~CWDTaskPlanView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    CDSListCtrl& List() { return m_list; }
    void RecalcTitleLayout() override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CDSListCtrl m_list;
};
