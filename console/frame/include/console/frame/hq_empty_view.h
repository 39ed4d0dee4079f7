// HqEmptyView: the empty centre page (page 124): the page base's title strip (the title comes
// with the showing event) above an empty, light grey icon list that fills the body and follows
// the page's size. The page never fills the list. User-interface thread only.
#pragma once

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_img_list_ctrl.h"

class HqEmptyView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqEmptyView)
public:
    static constexpr UINT kListId = 900;
    static constexpr std::uint32_t kListBack = 0xFFE9E9E9;

    HqEmptyView();
    ~HqEmptyView() override;

    CDSImgListCtrl& List() { return m_list; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CDSImgListCtrl m_list;
};
