#include "console/controls/wait_dialog.h"

#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_colour.h"

BEGIN_MESSAGE_MAP(CWaitDialog, CDSDialog)
ON_WM_PAINT()
ON_COMMAND(CWaitDialog::kCancelButton, OnCancelButton)
END_MESSAGE_MAP()

CWaitDialog::CWaitDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CWaitDialog::~CWaitDialog() = default;

void CWaitDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIconButton, m_btnIcon);
}

BOOL CWaitDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CenterWindow();
    const char* const images[4] = {kIconImage, kIconImage, kIconImage, kIconImage};
    m_btnIcon.m_bDrawText = 0;
    m_btnIcon.SetImageKeys(images, 4, TRUE);
    if (!m_strMessage.empty()) SetDlgItemText(kMessageStatic, m_strMessage.c_str());
    UpdateData(FALSE);
    return TRUE;
}

void CWaitDialog::OnOK() { EndDialog(IDOK); }

void CWaitDialog::OnCancelButton() { EndDialog(IDCANCEL); }

void CWaitDialog::Draw(CDSBufferDC& buffer, int width, int height) {
    const std::uint32_t back = skin::SkinColour(skin::kDialogBackColour);
    buffer.FillRect(RECT{0, 0, width, height}, back);
    buffer.m_clrPen = back;
    buffer.m_nFillStyle = 1;
    buffer.DrawRectTransformed(RECT{1, 1, width - 1, height - 1});
}

void CWaitDialog::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}
