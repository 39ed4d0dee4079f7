// HqTemplateView: the alert templates overview (centre page 27): a fixed list (900) of the two
// template pages with what each holds. It reacts to no click.
#pragma once

#include <memory>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class HqTemplateView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqTemplateView)
public:
    static constexpr int kPageCode = 27;
    static constexpr UINT kListId = 900;

    HqTemplateView() = default;
    ~HqTemplateView() override;
    CDSListCtrl& List() { return m_list; }
    void RecalcTitleLayout() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CDSListCtrl m_list;
};
