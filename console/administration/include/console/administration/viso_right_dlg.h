// CVisoRightDlg: the Visio-view rights page (template 4126, tab title 33256): rights of category
// "visoview" over the views of the console's Visio collection, stored under "Viso_" of the group
// record. It also holds the box 21049 for the function right "VisioUpload": the group dialog
// sets `m_bUpload` before the page is made (the box starts from it), a click on the box enables
// Apply, and Apply stores the box's state back into `m_bUpload`, which the group dialog reads at
// OK.
#pragma once

#include <utility>

#include "console/administration/object_right_dlg.h"
#include "console/administration/right_object_sources.h"

class CVisoRightDlg : public CObjectRightDlg {
public:
    static constexpr ObjectRightRow kRow = {4126,  33256,   "visoview", "visio",
                                            33256, nullptr, nullptr,    "Viso_"};
    static constexpr UINT kUploadBox = 21049;
    static constexpr RECT kUploadRect = {320, 310, 500, 335};

    explicit CVisoRightDlg(RightObjectSource source = &VisioRightObjects)
        : CObjectRightDlg(kRow, std::move(source)) {}

    bool m_bUpload = false;

protected:
    void LoadPage() override;
    bool OnApplyCommand(UINT id) override;
};
