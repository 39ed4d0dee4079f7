/*
 * Draws and runs one skinned control that can be a push button, check box, radio button,
 * three-state box or group box, as its window style says at the time. The style picks a table of
 * image keys, and painting indexes that table by check value and mouse state. The mouse handlers
 * change the state and repaint straight away instead of waiting for WM_PAINT. A release over a
 * pressed button first updates the check, then sends BN_CLICKED to the parent, which may destroy
 * the button in its handler.
 */
#include "skin/controls/ds_button.h"

#include <cstring>

#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSButton, CDSControl)

BEGIN_MESSAGE_MAP(CDSButton, CDSControl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_MESSAGE(BM_SETCHECK, OnSetCheck)
ON_MESSAGE(BM_GETCHECK, OnGetCheck)
ON_WM_ENABLE()
ON_WM_SIZE()
ON_WM_GETDLGCODE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

using skin::SkinColour;

// Each key table is read in rows of four, one row per check value: normal, hover, pressed,
// disabled. Paint relies on this layout, so a new state or a shorter row would shift every later
// image.
const char* const kPushKeys[] = {"PUSHBUTTON_NOR", "PUSHBUTTON_OVER", "PUSHBUTTON_DOWN",
                                 "PUSHBUTTON_DIS"};
const char* const kCheckKeys[] = {"CHECKBOX_UNCHECKED_NOR", "CHECKBOX_UNCHECKED_OVER",
                                  "CHECKBOX_UNCHECKED_NOR", "CHECKBOX_UNCHECKED_DIS",
                                  "CHECKBOX_CHECKED_NOR",   "CHECKBOX_CHECKED_OVER",
                                  "CHECKBOX_CHECKED_NOR",   "CHECKBOX_CHECKED_DIS"};
const char* const kRadioKeys[] = {
    "RADIO_UNCHECKED_NOR", "RADIO_UNCHECKED_OVER", "RADIO_UNCHECKED_NOR", "RADIO_UNCHECKED_DIS",
    "RADIO_CHECKED_NOR",   "RADIO_CHECKED_OVER",   "RADIO_CHECKED_NOR",   "RADIO_CHECKED_DIS"};
// Three rows for the check values 0, 1 and 2. The last two rows hold the same keys, so the third
// state looks like the checked one.
const char* const kThreeStateKeys[] = {
    "CHECKBOX_UNCHECKED", "CHECKBOX_UNCHECKED", "CHECKBOX_UNCHECKED", "CHECKBOX_UNCHECKED",
    "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED",
    "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED",   "CHECKBOX_CHECKED"};
const char* const kLoginKeys[] = {"LOGIN_CHECKBOX_UNCHECK_NOR",  "LOGIN_CHECKBOX_UNCHECK_OVER",
                                  "LOGIN_CHECKBOX_UNCHECK_OVER", "LOGIN_CHECKBOX_UNCHECK_OVER",
                                  "LOGIN_CHECKBOX_CHECKED_NOR",  "LOGIN_CHECKBOX_CHECKED_OVER",
                                  "LOGIN_CHECKBOX_CHECKED_OVER", "LOGIN_CHECKBOX_CHECKED_OVER"};

// The button type is one value under BS_TYPEMASK and not a set of flags, so these tests compare
// for equality; testing single bits would mix up the types.
bool IsPush(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON ||
           type == BS_OWNERDRAW;
}
bool IsCheckBox(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheckOrRadio(DWORD type) { return IsCheckBox(type) || IsRadio(type); }
bool IsThreeState(DWORD type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

}  // namespace

CDSButton::CDSButton() {
    m_clrBack = SkinColour(skin::kDialogBackColour);
    m_clrText = SkinColour(skin::kStaticTextColour);
}

CDSButton::~CDSButton() = default;

// Without a window there is no style to read, and the control counts as a push button.
DWORD CDSButton::ButtonType() const { return m_hWnd ? GetStyle() & BS_TYPEMASK : BS_PUSHBUTTON; }

BOOL CDSButton::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Set before the window exists, so that messages sent during its creation already find the
    // flag.
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSButton, text, style, rect, parent, id);
}

BOOL CDSButton::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSButton);
}

int CDSButton::AttachControl(CWnd* source, int ownerValue) {
    // A refused source returns 0 here, before the base class has begun to take the window over.
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

int CDSButton::SetImageAt(int index, const char* key, BOOL erase) {
    return CDSControl::SetImageAt(index, key, erase);
}

int CDSButton::SetImageKeys(const char* const* keys, int count, BOOL erase) {
    return CDSControl::SetImageKeys(keys, count, erase);
}

void CDSButton::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    // Without CS_DBLCLKS the second of two quick presses arrives as a plain WM_LBUTTONDOWN and
    // counts as a click of its own; as a double-click it would end in the empty OnLButtonDblClk.
    // The style belongs to the window class, so the change reaches every window of that class in
    // the process.
    SetClassLongPtr(m_hWnd, GCL_STYLE,
                    static_cast<LONG_PTR>(GetClassLongPtr(m_hWnd, GCL_STYLE) & ~CS_DBLCLKS));
    CDSControl::AdaptStyles();
}

int CDSButton::InitControl() {
    const DWORD type = ButtonType();
    // A standard button taken over keeps the check it was given: a dialog's data exchange sets
    // its radio buttons and check boxes before the base dialog skins them.
    if ((IsCheckOrRadio(type) || IsThreeState(type)) && m_pfnOriginal != nullptr &&
        m_pfnOriginal != &::DefWindowProc)
        m_nCheck = static_cast<int>(::CallWindowProc(m_pfnOriginal, m_hWnd, BM_GETCHECK, 0, 0));
    // The type chooses both the table and its length. A group box matches no branch and gets no
    // images, as Paint draws it from text and lines.
    if (IsPush(type))
        SetImageKeys(kPushKeys, 4, FALSE);
    else if (IsCheckBox(type))
        SetImageKeys(kCheckKeys, 8, FALSE);
    else if (IsRadio(type))
        SetImageKeys(kRadioKeys, 8, FALSE);
    else if (IsThreeState(type))
        SetImageKeys(kThreeStateKeys, 12, FALSE);
    SetFontKey("FONT_COMMOM");
    // Comes after the keys are set, because the layout is measured from image 0.
    OnImagesChanged();
    m_bInitialised = 1;
    return 1;
}

void CDSButton::UseLoginCheckImages() { SetImageKeys(kLoginKeys, 8, TRUE); }

// Fits window and image to each other, taking image 0 as the measure for the whole set. A push
// button takes over the image's height and keeps its own width, while the other types keep their
// window size. Nothing happens for a group box, without a window or while image 0 is missing.
void CDSButton::OnImagesChanged() {
    const DWORD type = ButtonType();
    if (type == BS_GROUPBOX || m_hWnd == nullptr || GetImageCount() == 0) return;
    skin::DSSkinImage* image = GetImageAlt(0);
    if (image == nullptr) return;
    if (IsPush(type)) {
        CRect window;
        GetWindowRect(&window);
        // Resizing sends WM_SIZE, whose handler calls this method again. The nested call finds the
        // height already equal and goes no deeper.
        if (window.Height() != image->height)
            SetWindowPos(nullptr, 0, 0, window.Width(), image->height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect client;
    GetClientRect(&client);
    if (IsCheckOrRadio(type)) {
        // The check image sits at the left edge, centred in height: a 13 pixel image in a 21 pixel
        // client starts at 4.
        int top = client.top + (client.Height() - image->height) / 2;
        m_rcImage = RECT{client.left, top, client.left + image->width, top + image->height};
    } else {
        m_rcImage = client;
    }
}

// Estimates the lines by dividing the width of the unwrapped text by the client width, rounded up:
// 250 pixels of text in a 100 pixel client give (250 + 99) / 100 = 3. Word breaks are not
// considered, so wrapped text can need more lines than this.
int CDSButton::GetTextLineCount() {
    CRect client;
    GetClientRect(&client);
    // Also keeps the division below from dividing by zero.
    if (client.Width() <= 0) return 1;
    CString text;
    GetWindowText(text);
    HDC dc = ::GetDC(m_hWnd);
    // A DC fresh from GetDC carries the system font, so the control's own font must be selected
    // for the measure to match what is painted.
    HGDIOBJ old = SelectObject(
        dc, m_hFont ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    if (size.cx <= client.Width()) return 1;
    return (size.cx + client.Width() - 1) / client.Width();
}

void CDSButton::SetCheck(int check, BOOL notifyGroup) {
    // An unchanged value ends here, without a repaint and without messages to the group.
    if (check == m_nCheck) return;
    m_nCheck = check;
    if (m_hWnd) Invalidate(notifyGroup);
    // Only checking a radio button clears the others of its group: unchecking one leaves the
    // group as it is (it never checks every other button).
    if (!notifyGroup || ButtonType() != BS_AUTORADIOBUTTON || check == 0 || m_hWnd == nullptr)
        return;
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr) return;
    // GetNextDlgGroupItem wraps round at the end of the group, so the walk is over when it comes
    // back to this button.
    for (HWND item = GetNextDlgGroupItem(parent, m_hWnd, FALSE); item != nullptr && item != m_hWnd;
         item = GetNextDlgGroupItem(parent, item, FALSE)) {
        const DWORD type = static_cast<DWORD>(::GetWindowLongPtr(item, GWL_STYLE)) & BS_TYPEMASK;
        // The dialog code also finds radio buttons whose style bits do not say so; the style test
        // covers those that do not answer the message that way.
        bool radio = (::SendMessage(item, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) || IsRadio(type);
        // The lParam of 1 tells OnSetCheck to leave the group alone. With 0 each button cleared
        // would be treated as a change made by an ordinary caller.
        if (radio) ::SendMessage(item, BM_SETCHECK, 0, 1);
    }
}

// Draws through a DC of its own, so a press or hover look appears at once, even if the thread does
// not get back to its message loop for a while.
void CDSButton::RepaintNow() {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    Paint(dc);
    ::ReleaseDC(m_hWnd, dc);
}

// Serves both WM_PAINT and RepaintNow, so it takes any DC for the client area and covers the whole
// client for the buffered types. The group box branch draws on the DC directly and therefore puts
// back the objects, colours and modes it changes.
void CDSButton::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const DWORD type = ButtonType();
    CString text;
    GetWindowText(text);
    if (type == BS_GROUPBOX) {
        HGDIOBJ old = SelectObject(
            dc, m_hFont ? static_cast<HGDIOBJ>(m_hFont) : GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        std::uint32_t colour = SkinColour(skin::kStaticTextColour);
        COLORREF oldColour = SetTextColor(dc, colour & 0xFFFFFF);
        RECT r{10, 0, 10 + size.cx, size.cy};
        ::DrawText(dc, text.GetString(), text.GetLength(), &r, DT_SINGLELINE | DT_NOCLIP);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
        SelectObject(dc, old);
        // The group box is a caption with a rule under it, not a frame: two one-pixel lines lie
        // directly below the text, at 13 and 14 for a caption 13 pixels high.
        const std::pair<skin::SkinColourKey, int> lines[] = {{skin::kGroupBoxDeepColour, 0},
                                                             {skin::kGroupBoxShallowColour, 1}};
        for (const auto& [colour, offset] : lines) {
            HPEN pen = CreatePen(PS_SOLID, 1, SkinColour(colour) & 0xFFFFFF);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            MoveToEx(dc, 0, size.cy + offset, nullptr);
            LineTo(dc, w, size.cy + offset);
            // The pen has to leave the DC first, since DeleteObject fails for a pen that is still
            // selected.
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
        return;
    }
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        if (GetStyle() & kTransparentStyle)
            skin::CaptureParentBackground(this, buffer.GetPixels());
        else
            buffer.FillRect(RECT{0, 0, w, h}, m_clrBack);
        int lines = GetTextLineCount();
        RECT image = m_rcImage;
        if (lines > 1) image.top /= lines;
        // The enabled flag is asked for at each paint, so a button that was disabled before it was
        // skinned, and got no WM_ENABLE since, still looks disabled.
        if (!IsWindowEnabled()) m_nState = 3;
        int state = m_nState >= 0 && m_nState <= 3 ? m_nState : 0;
        // A checked box under the cursor gives 4 * 1 + 1 = 5, the hover image of the second row.
        int index = 4 * m_nCheck + state;
        // A push button has four images, so with a check value of 1 its index starts at 4 and it
        // is drawn without an image.
        if (index < GetImageCount())
            skin::DrawSkinImage(&buffer, GetImage(index), GetImageAlt(index), image.left, image.top,
                                image.right, image.bottom);
        if (m_bDrawText && !text.IsEmpty()) {
            buffer.SelectFont(m_hFont);
            buffer.m_clrText = m_nState == 3 ? SkinColour(skin::kDisabledTextColour) : m_clrText;
            buffer.m_clrBk = m_clrBack;
            buffer.m_nBkMode = 1;
            if (IsCheckOrRadio(type)) {
                int imageWidth = image.right - image.left;
                RECT r{imageWidth + 5, 0, w, h};
                // DT_VCENTER works only together with DT_SINGLELINE, so wrapped text starts at the
                // top of the rectangle.
                UINT format = lines == 1 ? (DT_LEFT | DT_SINGLELINE | DT_VCENTER)
                                         : (DT_WORDBREAK | DT_EDITCONTROL);
                buffer.DrawText(text.GetString(), text.GetLength(), &r, format, FALSE);
            } else {
                SIZE size = buffer.GetTextExtent(text.GetString(), text.GetLength());
                int cx = w / 2, cy = h / 2;
                // The rectangle is 4 pixels wider than the text and twice as high, centred on the
                // client. For a client 100 wide and text 40 wide it runs from 28 to 72.
                RECT r{cx - (size.cx + 4) / 2, cy - size.cy, cx - (size.cx + 4) / 2 + size.cx + 4,
                       cy + size.cy};
                buffer.DrawText(text.GetString(), text.GetLength(), &r,
                                DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
            }
        }
    });
}

void CDSButton::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

// Claims the erase as done; a background drawn separately before the buffered picture would
// flicker.
BOOL CDSButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSButton::OnLButtonDown(UINT, CPoint point) {
    if (ButtonType() != BS_GROUPBOX) {
        // With the capture the button also gets the release when the cursor has left it, which
        // OnLButtonUp needs to cancel the click.
        if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point)) {
            m_bPressed = 1;
            m_nState = 2;
            RepaintNow();
        }
    }
    Default();
}

void CDSButton::OnMouseMove(UINT, CPoint point) {
    if (ButtonType() != BS_GROUPBOX) {
        CRect client;
        GetClientRect(&client);
        bool inside = client.PtInRect(point) != FALSE;
        // While pressed, the button shows the pressed look inside and the hover look outside; when
        // not pressed, hover inside and normal outside.
        int state = inside ? (m_bPressed ? 2 : 1) : (m_bPressed ? 1 : 0);
        if (state != m_nState) {
            m_nState = state;
            RepaintNow();
        }
        if (!m_bTracking) {
            // A tracking request is used up by the leave message it delivers, so the flag is
            // cleared there and the next move asks again. If the request fails the flag stays 0
            // and the next move retries.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
            m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
        }
    }
    Default();
}

void CDSButton::OnLButtonUp(UINT, CPoint point) {
    const DWORD type = ButtonType();
    if (type != BS_GROUPBOX) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        m_bTracking = 0;
        m_nState = 0;
        CRect client;
        GetClientRect(&client);
        // Releasing outside cancels the click: the check stays and the parent hears nothing.
        if (!client.PtInRect(point)) {
            m_bPressed = 0;
            RepaintNow();
        } else if (m_bPressed) {
            // The check changes before BN_CLICKED goes out, so the parent's handler already reads
            // the new value. A three-state box runs 0, 1, 2, 0, and a radio button can be switched
            // on by a click but not off.
            if (IsCheckBox(type))
                SetCheck(m_nCheck ? 0 : 1, TRUE);
            else if (IsThreeState(type))
                SetCheck((m_nCheck + 1) % 3, TRUE);
            else if (IsRadio(type) && m_nCheck == 0)
                SetCheck(1, TRUE);
            m_bPressed = 0;
            RepaintNow();
            // The handle is kept in a local because the parent's handler may destroy the button,
            // and perhaps this object with it. After the send no member may be touched until
            // IsWindow has confirmed the window.
            HWND self = m_hWnd;
            ::SendMessage(::GetParent(self), WM_COMMAND,
                          MAKEWPARAM(::GetDlgCtrlID(self), BN_CLICKED),
                          reinterpret_cast<LPARAM>(self));
            if (!::IsWindow(self)) return;
        }
    }
    Default();
}

void CDSButton::OnLButtonDblClk(UINT, CPoint) {}

void CDSButton::OnMouseLeave() {
    if (ButtonType() == BS_GROUPBOX) return;
    m_bTracking = 0;
    // A leave that arrives while the cursor is still over the button (tracking answered early)
    // keeps the look; the next move asks for tracking again.
    POINT cursor;
    if (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == m_hWnd) return;
    // While the button holds the mouse after a press, dragging out keeps the hot look.
    if (m_bPressed && ::GetCapture() == m_hWnd) return;
    m_nState = 0;
    RepaintNow();
}

LRESULT CDSButton::OnMouseHover(WPARAM, LPARAM) { return 0; }

LRESULT CDSButton::OnSetCheck(WPARAM wParam, LPARAM lParam) {
    // An ordinary BM_SETCHECK has an lParam of 0 and so also clears the rest of a radio group.
    SetCheck(static_cast<int>(wParam), lParam == 0);
    return 1;
}

LRESULT CDSButton::OnGetCheck(WPARAM, LPARAM) { return m_nCheck; }

void CDSButton::OnEnable(BOOL enable) {
    m_nState = enable ? 0 : 3;
    RepaintNow();
    Default();
}

void CDSButton::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    OnImagesChanged();
    OnImagesChanged();
}

UINT CDSButton::OnGetDlgCode() {
    UINT code = static_cast<UINT>(Default()) | DLGC_BUTTON;
    // Dialog navigation and the group walk in SetCheck both recognise a radio button by this bit.
    if (IsRadio(ButtonType())) code |= DLGC_RADIOBUTTON;
    return code;
}

void CDSButton::OnDestroy() {
    m_buffer.Free();
    CDSControl::OnDestroy();
}

LRESULT CDSButton::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSButton>(hwnd, message, wParam, lParam);
}
