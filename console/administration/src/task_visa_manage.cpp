#include "console/administration/task_visa_manage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "platform/dc.h"

namespace {

constexpr DWORD kVisaGridStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT;
constexpr int kVisaRulerSteps = 12;
constexpr int kVisaHourPixels = 44;  // four half-hour columns

}  // namespace

BEGIN_MESSAGE_MAP(CTaskVisaManage, CDSDialog)
END_MESSAGE_MAP()

CTaskVisaManage::CTaskVisaManage(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_strTitle(GetDataHost().LoadText(kDefaultTitleText)),
      m_notice([](const std::string& text) {
          return static_cast<int>(ShowNoticeBox(text, std::string(), 0));
      }) {}

void CTaskVisaManage::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kDescription, m_strDes);
}

CPoint CTaskVisaManage::RulerOrigin(const CRect& gridInClient) {
    return CPoint(gridInClient.left + kDayColumnWidth, gridInClient.top + 5);
}

BOOL CTaskVisaManage::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetWindowText(m_strTitle.c_str());
    SetTitleText(m_strTitle.c_str());
    const bool editing = m_strTitle == GetDataHost().LoadText(kEditTitleText);
    const std::string okText =
        editing ? GetDataHost().LoadText(kEditButtonText) : GetDataHost().LoadText(kAddButtonText);
    SetDlgItemText(IDOK, okText.c_str());
    if (CWnd* note = GetDlgItem(kNote)) note->ShowWindow(SW_HIDE);

    // The grid takes the template's place for it: moved nowhere, sized 590 x 130.
    CRect place(10, 40, 10 + kGridWidth, 40 + kGridHeight);
    if (CWnd* placeholder = GetDlgItem(kGrid)) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    place.right = place.left + kGridWidth;
    place.bottom = place.top + kGridHeight;
    BYTE marks[CRangeSchListCtrl::kDays][CRangeSchListCtrl::kSlots];
    memcpy(marks, m_grid.m_byMark, sizeof marks);
    if (m_grid.Create(kVisaGridStyle, place, this, kGrid)) {
        memcpy(m_grid.m_byMark, marks, sizeof marks);
        m_grid.SetExtendedStyle(LVS_EX_FLATSB | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES |
                                LVS_EX_GRIDLINES);
        m_grid.InsertColumn(0, "", LVCFMT_LEFT, kDayColumnWidth);
        for (int c = 1; c <= CRangeSchListCtrl::kSlots; ++c)
            m_grid.InsertColumn(c, "", LVCFMT_LEFT, kSlotWidth);
        for (int d = 0; d < CRangeSchListCtrl::kDays; ++d)
            m_grid.InsertItem(d, GetDataHost().LoadText(kDayTexts[d]).c_str());
        FitGrid();
    }
    UpdateData(FALSE);
    RebuildBackground();  // the ruler follows the grid's place
    return TRUE;
}

void CTaskVisaManage::FitGrid() {
    // 590 x 130 holds the week where rows are 15 pixels high; taller rows (this platform's fonts)
    // get the height they need, so that every day shows without a scroll bar.
    CRect window, client, lastDay;
    m_grid.GetWindowRect(&window);
    m_grid.GetClientRect(&client);
    if (!m_grid.GetItemRect(CRangeSchListCtrl::kDays - 1, &lastDay, LVIR_BOUNDS)) return;
    const int frameX = window.Width() - client.Width();
    const int frameY = window.Height() - client.Height();
    const int width =
        std::max(kGridWidth, kDayColumnWidth + CRangeSchListCtrl::kSlots * kSlotWidth + frameX);
    const int height = std::max(kGridHeight, lastDay.bottom + frameY);
    m_grid.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CTaskVisaManage::PaintBackground(HDC dc) {
    CDSDialog::PaintBackground(dc);
    DrawRuler(dc);
}

void CTaskVisaManage::DrawRuler(HDC dc) {
    if (m_grid.m_hWnd == nullptr) return;
    CRect grid;
    m_grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    const CPoint origin = RulerOrigin(grid);
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        oldFont = ::SelectObject(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i <= kVisaRulerSteps; ++i) {
        const int x = origin.x + kVisaHourPixels * i;
        ::MoveToEx(dc, x, origin.y, nullptr);
        ::LineTo(dc, x, origin.y - 15);
        CRect label(x - 20, origin.y - 32, x + 20, origin.y - 12);
        char text[16];
        std::snprintf(text, sizeof text, "%d:00", 2 * i);
        ::DrawText(dc, text, -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i < kVisaRulerSteps) {
            ::MoveToEx(dc, x + 24, origin.y, nullptr);
            ::LineTo(dc, x + 24, origin.y - 9);
        }
    }
    ::SetBkMode(dc, oldMode);
    if (oldFont != nullptr) ::SelectObject(dc, oldFont);
}

void CTaskVisaManage::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strName.Trim();
    SetDlgItemText(kName, m_strName.GetString());
    if (m_strName.IsEmpty()) {
        if (m_notice) m_notice(GetDataHost().LoadText(kNoNameText));
        return;
    }
    CDSDialog::OnOK();
}
