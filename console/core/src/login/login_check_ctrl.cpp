#include "console/core/login_check_ctrl.h"

#include "platform/common_controls.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CLoginCheckCtrl, CDSButton)

namespace {

using skin::SkinColour;

const char* const kLoginImages[12] = {
    "LOGIN_CHECKBOX_UNCHECK_NOR",  "LOGIN_CHECKBOX_UNCHECK_OVER",
    "LOGIN_CHECKBOX_UNCHECK_DOWN", "LOGIN_CHECKBOX_UNCHECK_DISABLE",
    "LOGIN_CHECKBOX_CHECKED_NOR",  "LOGIN_CHECKBOX_CHECKED_OVER",
    "LOGIN_CHECKBOX_CHECKED_DOWN", "LOGIN_CHECKBOX_CHECKED_DISABLE",
    "LOGIN_CHECKBOX_MIXED_NOR",    "LOGIN_CHECKBOX_MIXED_OVER",
    "LOGIN_CHECKBOX_MIXED_DOWN",   "LOGIN_CHECKBOX_MIXED_DISABLE"};

}  // namespace

void CLoginCheckCtrl::UseLoginImages() {
    UseLoginCheckImages();
    SetImageKeys(kLoginImages, 12, TRUE);
    m_bLoginImages = true;
}

int CLoginCheckCtrl::ImageIndex() {
    const int state = !IsWindowEnabled() ? 3 : (m_nState >= 0 && m_nState <= 3 ? m_nState : 0);
    const int check = m_nCheck == 1 ? 1 : (m_nCheck == 2 ? 2 : 0);
    return 4 * check + state;
}

void CLoginCheckCtrl::SetMouseState(int state) {
    m_nState = state >= 0 && state <= 2 ? state : 0;
    RepaintNow();
}

void CLoginCheckCtrl::Paint(HDC dc) {
    const DWORD type = ButtonType();
    if (type == BS_GROUPBOX) {  // a group box paints as the base button does
        CDSButton::Paint(dc);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    int imageWidth = 0;
    if (!m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
            if (GetStyle() & kTransparentStyle)
                skin::CaptureParentBackground(this, buffer.GetPixels());
            else
                buffer.FillRect(RECT{0, 0, w, h}, m_clrBack);
            const int index = ImageIndex();
            if (index < GetImageCount()) {
                skin::DSSkinImage* image = GetImageAlt(index);
                if (image != nullptr) {
                    imageWidth = image->width;
                    const int top = (h - image->height) / 2;
                    skin::DrawSkinImage(&buffer, GetImage(index), image, 0, top, image->width,
                                        top + image->height);
                }
            }
        }))
        return;

    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) return;
    HGDIOBJ oldFont = SelectObject(
        dc, m_hFont ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const std::uint32_t colour = IsWindowEnabled() ? SkinColour("COLOR_STATIC_TEXT", 0)
                                                   : SkinColour("COLOR_TEXT_DISABLE", 0xFF808080);
    const COLORREF oldColour = SetTextColor(dc, colour & 0xFFFFFF);
    const bool checkLike = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                           type == BS_RADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE ||
                           type == BS_AUTORADIOBUTTON;
    if (checkLike) {
        RECT r{m_bLoginImages ? 20 : imageWidth + 5, 0, w, h};
        ::DrawText(dc, text.GetString(), text.GetLength(), &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    } else {
        RECT r{0, 0, w, h};
        ::DrawText(dc, text.GetString(), text.GetLength(), &r,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}
