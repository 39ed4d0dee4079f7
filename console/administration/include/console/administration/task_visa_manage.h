// CTaskVisaManage: the editor of one range schedule (template 4005): its name (4018), its
// description (4019) and a grid of seven days by 48 half hours (4017, CRangeSchListCtrl, at its
// template place, 590 x 130 or what every day and half hour needs to show), over which an hour
// ruler is drawn. The opener sets the title and, for an edit, the values before
// DoModal and reads them back after IDOK; the dialog never touches the server.
//
// The OK button says "Edit" (33158) when the title is the edit title (34218), else "Add" (34430).
// OK trims the name in place; an empty name is refused (142) and the dialog stays open.
#pragma once

#include <functional>
#include <string>

#include "console/controls/range_sch_list_ctrl.h"
#include "skin/controls/ds_dialog.h"

class CTaskVisaManage : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4005;
    static constexpr int kGrid = 4017;
    static constexpr int kName = 4018;
    static constexpr int kDescription = 4019;
    static constexpr int kNote = 4014;
    static constexpr int kDefaultTitleText = 33382;
    static constexpr int kEditTitleText = 34218;
    static constexpr int kEditButtonText = 33158;
    static constexpr int kAddButtonText = 34430;
    static constexpr int kNoNameText = 142;
    static constexpr int kDayTexts[7] = {34530, 33252, 33497, 34656, 33000, 33132, 34292};
    static constexpr int kGridWidth = 590;
    static constexpr int kGridHeight = 130;
    static constexpr int kDayColumnWidth = 50;
    static constexpr int kSlotWidth = 11;

    explicit CTaskVisaManage(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // Where the hour ruler goes, from the grid's place in the client area: L (the first half
    // hour's left edge) and B (the ruler's baseline, 5 pixels below the grid's top).
    static CPoint RulerOrigin(const CRect& gridInClient);

    // m_grid.m_byMark holds the cells (row d = day d + 1, byte c = half hour c).
    CRangeSchListCtrl m_grid;
    CString m_strName;
    CString m_strDes;
    std::string m_strTitle;
    // The refusal's box (ShowNoticeBox unless a test sets it).
    std::function<int(const std::string& text)> m_notice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PaintBackground(HDC dc) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawRuler(HDC dc);
    void FitGrid();
};
