#include "skin/controls/ds_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/common_controls.h"
#include "platform/dc.h"
#include "platform/debug_output.h"
#include "platform/gdi_surface.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_grouop_box.h"
#include "skin/controls/ds_list_box.h"
#include "skin/controls/ds_messages.h"
#include "skin/controls/ds_numeric_edit.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/controls/ds_slider_ctrl.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_tab_ctrl.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSDialog, CDialog)

// The registered number of DSM_PAINTBACKGROUND, read by the message map at dispatch time.
static UINT CDSDialog_PaintBackgroundMessage = skin::DsmPaintBackground();

BEGIN_MESSAGE_MAP(CDSDialog, CDialog)
ON_WM_NCCREATE()
ON_WM_NCCALCSIZE()
ON_WM_SETCURSOR()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_SYSCOMMAND()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_REGISTERED_MESSAGE(CDSDialog_PaintBackgroundMessage, OnPaintBackground)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

const char* const kDialogTitleKeys[9] = {
    "DIALOG_TITLE_LEFT",        "DIALOG_TITLE_RIGHT",    "DIALOG_TITLE_TOP",
    "DIALOG_TITLE_BOTTOM",      "DIALOG_TITLE_TOPLEFT",  "DIALOG_TITLE_BOTTOMLEFT",
    "DIALOG_TITLE_BOTTOMRIGHT", "DIALOG_TITLE_TOPRIGHT", "DIALOG_TITLE_BACK"};

std::string ClassOf(HWND hwnd) {
    char name[32] = {};
    ::GetClassName(hwnd, name, sizeof name);
    return name;
}

DWORD ButtonType(HWND hwnd) {
    return static_cast<DWORD>(::GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

// One row of the auto-skin table: a window class, a condition on the window, and how a skinned
// object takes it over (0 when refused).
struct AutoSkinRow {
    const char* windowClass;
    bool (*applies)(HWND);
    int (*takeOver)(HWND, CDSDialog*);
};

template <typename T>
int AttachNew(HWND child, CDSDialog*) {
    auto* control = new T;
    CWnd* source = CWnd::FromHandle(child);
    if (control->AttachControl(source, 1)) return 1;
    delete control;
    return 0;
}

int AttachGroupBox(HWND child, CDSDialog*) {
    auto* box = new CDSGrouopBox;
    if (box->AttachControl(child, 1)) return 1;
    delete box;
    return 0;
}

// Edits are taken over by control id; the new object is deleted again when the take-over is
// refused (the window belongs to an object bound by data exchange).
template <typename T>
int AttachEditById(HWND child, CDSDialog* dialog) {
    auto* edit = new T;
    if (edit->AttachById(static_cast<UINT>(::GetDlgCtrlID(child)), dialog, 1)) return 1;
    delete edit;
    return 0;
}

// Three-state boxes, group boxes and user buttons are not taken over as buttons.
bool IsSkinnedButtonType(HWND child) {
    switch (ButtonType(child)) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_PUSHBOX:
        case BS_OWNERDRAW:
            return true;
        default:
            return false;
    }
}
bool IsGroupBox(HWND child) { return ButtonType(child) == BS_GROUPBOX; }
bool HasText(HWND child) { return ::GetWindowTextLength(child) > 0; }
bool IsNumberEdit(HWND child) { return (::GetWindowLongPtr(child, GWL_STYLE) & ES_NUMBER) != 0; }
bool IsTextEdit(HWND child) { return !IsNumberEdit(child); }
bool Always(HWND) { return true; }

const AutoSkinRow kAutoSkin[] = {
    {"Button", &IsSkinnedButtonType, &AttachNew<CDSButton>},
    {"Button", &IsGroupBox, &AttachGroupBox},
    {"Static", &HasText, &AttachNew<CDSStatic>},
    {"Edit", &IsNumberEdit, &AttachEditById<CDSNumericEdit>},
    {"Edit", &IsTextEdit, &AttachEditById<CDSEdit>},
    {"SysTabControl32", &Always, &AttachNew<CDSTabCtrl>},
    {"msctls_updown32", &Always, &AttachNew<CDSSpinButtonCtrl>},
    {"msctls_trackbar32", &Always, &AttachNew<CDSSliderCtrl>},
    {"ComboBox", &Always, &AttachNew<CDSComboBox>},
    {"ScrollBar", &Always, &AttachNew<CDSScrollBar>},
    {"ListBox", &Always, &AttachNew<CDSListBox>},
};

}  // namespace

CDSDialog::CDSDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_nTemplateId(static_cast<int>(templateId)) {}

CDSDialog::~CDSDialog() {
    delete m_pTitleBar;
    DeleteBackCache();
}

int CDSDialog::AutoSkinChild(HWND child, CDSDialog* dialog) {
    std::string cls = ClassOf(child);
    for (const AutoSkinRow& row : kAutoSkin)
        if (cls == row.windowClass && row.applies(child)) {
            row.takeOver(child, dialog);
            break;
        }
    return 1;
}

void CDSDialog::PlaceChildFromModel(HWND child) {
    int r[4];
    if (skin::GetDialogModelItemRect(m_nTemplateId, ::GetDlgCtrlID(child), r))
        ::MoveWindow(child, r[0], r[1], r[2], r[3], TRUE);
}

BOOL CDSDialog::OnNcCreate(LPCREATESTRUCT cs) {
    if ((cs->style & WS_CAPTION) != WS_CAPTION) return CWnd::OnNcCreate(cs);
    m_bHasCaption = 1;
    DWORD style = cs->style;
    cs->style &= ~WS_CAPTION;
    if (!CWnd::OnNcCreate(cs)) return FALSE;
    m_pTitleBar = new CDSTitleBar;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    DWORD barStyle = style | ((cs->dwExStyle & WS_EX_CONTEXTHELP) ? 0x400 : 0);
    m_pTitleBar->Create(this, barStyle, 0, 0, window.right - window.left, kTitleHeight);
    CString text;
    GetWindowText(text);
    m_pTitleBar->SetTitle(text.GetString(), FALSE);
    for (int i = 0; i < 9; ++i) m_pTitleBar->SetImageKey(i, kDialogTitleKeys[i]);
    ModifyStyle(WS_CAPTION, 0);
    return TRUE;
}

void CDSDialog::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
    bool titled = m_pTitleBar && m_pTitleBar->IsEnabled() && m_hWnd && params;
    if (titled) {
        params->rgrc[0].top += kTitleHeight;
        if (!m_bInitDone) params->rgrc[0].bottom += kTitleHeight - GetSystemMetrics(SM_CYCAPTION);
    }
    RECT before = params ? params->rgrc[0] : RECT{};
    CWnd::OnNcCalcSize(calcValidRects, params);
    // The title bar draws the dialog's 3-pixel frame; keep it out of the client area when the
    // window system left no frame once the caption style was gone.
    if (titled && (m_pTitleBar->GetStyle() & CDSTitleBar::kBorder)) {
        RECT& r = params->rgrc[0];
        if (r.left == before.left && r.right == before.right && r.bottom == before.bottom) {
            r.left += 3;
            r.top += 3;
            r.right -= 3;
            r.bottom -= 3;
        }
    }
}

namespace {

// Centres a top-level dialog on its owner when the owner shows and can hold it, else on the work
// area (a hidden or tiny owner, like the login's, must not take the dialog off the screen), and
// keeps it inside the work area.
void CentreDialogOnOwner(HWND dialog) {
    RECT window;
    if (!::GetWindowRect(dialog, &window)) return;
    const int width = window.right - window.left, height = window.bottom - window.top;
    const SIZE screen = tarvex::user::ScreenSize();
    RECT area{0, 0, screen.cx, screen.cy};
    RECT work{0, 0, 0, 0};
    if (SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && work.right > work.left &&
        work.bottom > work.top)
        area = work;
    RECT around = area;
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    if (owner == nullptr) owner = ::GetParent(dialog);
    RECT ownerRect;
    if (owner != nullptr && ::IsWindowVisible(owner) && ::GetWindowRect(owner, &ownerRect) &&
        ownerRect.right - ownerRect.left >= width && ownerRect.bottom - ownerRect.top >= height)
        around = ownerRect;
    int x = (around.left + around.right) / 2 - width / 2;
    int y = (around.top + around.bottom) / 2 - height / 2;
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BOOL CDSDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ModifyStyle(0, WS_CLIPCHILDREN);
    int r[4];
    const bool modelled = skin::GetDialogModelRect(m_nTemplateId, r) != 0;
    if (modelled) MoveWindow(r[0], r[1], r[2], r[3], TRUE);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;) {
        HWND next = ::GetWindow(child, GW_HWNDNEXT);
        AutoSkinChild(child, this);
        PlaceChildFromModel(child);
        child = next;
    }
    m_bInitDone = 1;
    // Only a dialog with a title bar was kept its template height during creation.
    if (m_pTitleBar != nullptr) {
        CRect window;
        GetWindowRect(&window);
        HWND parent = ::GetParent(m_hWnd);
        if (parent && (GetStyle() & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
        MoveWindow(window.left, window.top, window.Width(),
                   window.Height() + kTitleHeight - GetSystemMetrics(SM_CYCAPTION), TRUE);
    }
    // The skin's models give sizes, not places (they stand at 0, 0), and a template without a
    // model stands at its own 0, 0: a top-level dialog opens centred on its owner instead of
    // over the screen's corner. A dialog that places itself does so after this.
    if ((!modelled || (r[0] == 0 && r[1] == 0)) && !(GetStyle() & WS_CHILD))
        CentreDialogOnOwner(m_hWnd);
    return TRUE;
}

void CDSDialog::OnOK() {
    if (m_bHasCaption) CDialog::OnOK();
}

void CDSDialog::OnCancel() {
    if (m_bHasCaption) CDialog::OnCancel();
}

int CDSDialog::SetTitleText(const char* text) {
    if (m_pTitleBar) m_pTitleBar->SetTitle(text, TRUE);
    return 1;
}

LRESULT CDSDialog::OnNcHitTestMessage(WPARAM wParam, LPARAM lParam) {
    if (m_pTitleBar && m_hWnd) {
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        LRESULT hit = m_pTitleBar->OnNcMessage(WM_NCHITTEST, GET_X_LPARAM(lParam) - window.left,
                                               GET_Y_LPARAM(lParam) - window.top);
        if (hit != 0) {
            bool sizing = hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
            bool allowed =
                m_bResizable && (hit == HTRIGHT || hit == HTBOTTOM || hit == HTBOTTOMRIGHT);
            return sizing && !allowed ? HTBORDER : hit;
        }
    }
    return CDialog::WindowProc(WM_NCHITTEST, wParam, lParam);
}

LRESULT CDSDialog::OnNcMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT code = static_cast<LRESULT>(wParam);
    if (m_pTitleBar) {
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        HWND self = m_hWnd;
        code = m_pTitleBar->OnNcMessage(message, GET_X_LPARAM(lParam) - window.left,
                                        GET_Y_LPARAM(lParam) - window.top);
        if (!::IsWindow(self)) return 0;
        // The title bar forgets its hover look and hides its tip when the mouse leaves the
        // non-client area.
        if (message == WM_NCMOUSEMOVE) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, m_hWnd, 0};
            ::TrackMouseEvent(&track);
        }
    }
    if (code == HTMINBUTTON || code == HTMAXBUTTON || code == HTCLOSE || code == HTHELP) return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}

LRESULT CDSDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCPAINT:
        case WM_NCACTIVATE:
            if (m_pTitleBar && m_pTitleBar->IsEnabled()) m_pTitleBar->Redraw();
            return 1;
        case WM_NCHITTEST:
            return OnNcHitTestMessage(wParam, lParam);
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
            return OnNcMouseMessage(message, wParam, lParam);
        case WM_NCMOUSELEAVE:
            if (m_pTitleBar) m_pTitleBar->OnNcMouseLeave();
            break;
        case WM_DESTROY:
            DeleteBackCache();
            break;
        default:
            break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CDSDialog::OnSetCursor(CWnd*, UINT, UINT) {
    DWORD style = GetStyle();
    if (style & WS_SYSMENU) ModifyStyle(WS_SYSMENU, 0);
    BOOL result = static_cast<BOOL>(Default());
    if (style & WS_SYSMENU) ModifyStyle(0, WS_SYSMENU);
    return result;
}

void CDSDialog::OnNcLButtonDblClk(UINT, CPoint) {
    DWORD style = GetStyle();
    if (style & WS_SYSMENU) ModifyStyle(WS_SYSMENU, 0);
    Default();
    if (style & WS_SYSMENU && ::IsWindow(m_hWnd)) ModifyStyle(0, WS_SYSMENU);
}

void CDSDialog::OnSysCommand(UINT id, LPARAM lParam) {
    HWND self = m_hWnd;
    CWnd::OnSysCommand(id, lParam);
    if ((id & 0xFFF0) != SC_CLOSE && m_pTitleBar && m_pTitleBar->IsEnabled() && ::IsWindow(self))
        m_pTitleBar->Redraw();
}

void CDSDialog::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_pTitleBar && m_pTitleBar->IsEnabled()) {
        RECT window;
        ::GetWindowRect(m_hWnd, &window);
        m_pTitleBar->SetCaptionRect(0, -kTitleHeight, window.right - window.left, 0);
        m_pTitleBar->Redraw();
    }
    RebuildBackground();
    Invalidate(TRUE);
}

void CDSDialog::PaintBackground(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    if (!(m_dwBackFlags & kBackImage)) {
        std::uint32_t colour = skin::SkinColour("COLOR_DIALOG_BACK", 0xFFF0F0F0);
        HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
        ::FillRect(dc, &client, brush);
        DeleteObject(brush);
        return;
    }
    // Into the background cache the skin draws straight onto the bitmap's own pixels: the fill
    // below covers every pixel, and a copy from a block of our own would give the same values.
    std::uint32_t* target = nullptr;
    if (dc == m_pBackDC && m_pBackBitmap) {
        tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(m_pBackBitmap);
        if (view.pixels && view.width == w && view.height == h) target = view.pixels;
    }
    auto compose = [&](CDSBufferDC& buffer, int, int) {
        std::uint32_t colour = skin::SkinColour(skin::kDialogBackColour);
        buffer.FillRect(RECT{0, 0, w, h}, colour);
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage(m_strBackImage.c_str(), &pixels, &info);
        if (m_dwBackFlags & kBackBottomBand) {
            skin::DrawSkinImage(&buffer, pixels, info, 0, 0, w, h - 50);
            skin::DrawSkinImage(&buffer, pixels, info, 0, h - 50, w, h);
        } else {
            skin::DrawSkinImage(&buffer, pixels, info, 0, 0, w, h);
        }
    };
    if (target == nullptr) {
        m_backBuffer.Paint(dc, w, h, compose);
        return;
    }
    CDSBufferDC buffer;
    buffer.AttachBuffer(h, w, target);
    compose(buffer, w, h);
    buffer.Release();
}

void CDSDialog::DeleteBackCache() {
    if (m_pBackDC) {
        SelectObject(m_pBackDC, m_pOldBackObject);
        DeleteDC(m_pBackDC);
        m_pBackDC = nullptr;
    }
    if (m_pBackBitmap) {
        DeleteObject(m_pBackBitmap);
        m_pBackBitmap = nullptr;
    }
    m_pOldBackObject = nullptr;
}

void CDSDialog::RebuildBackground() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int w = std::max(client.Width(), 1), h = std::max(client.Height(), 1);
    // The old cache goes first, so that its pixel store can serve the new one.
    DeleteBackCache();
    HDC window = ::GetDC(m_hWnd);
    m_pBackDC = CreateCompatibleDC(window);
    m_pBackBitmap = CreateCompatibleBitmap(window, w, h);
    m_pOldBackObject = SelectObject(m_pBackDC, m_pBackBitmap);
    ::ReleaseDC(m_hWnd, window);
    PaintBackground(m_pBackDC);
    NotifyChildrenBackground();
}

void CDSDialog::NotifyChildrenBackground() {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) continue;
        if (::SendMessage(child, DSM_BACKGROUNDCHANGED, 0, 0) != 1)
            ::InvalidateRect(child, nullptr, TRUE);
    }
}

BOOL CDSDialog::OnEraseBkgnd(CDC* dc) {
    if (m_pBackDC && dc) {
        CRect client;
        GetClientRect(&client);
        BitBlt(dc->GetSafeHdc(), 0, 0, client.Width(), client.Height(), m_pBackDC, 0, 0, SRCCOPY);
    }
    return TRUE;
}

void CDSDialog::OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CDSDialog::OnPaintBackground(WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND child = reinterpret_cast<HWND>(lParam);
    if (dc == nullptr || child == nullptr) return 0;
    if (m_pBackDC == nullptr) RebuildBackground();
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, m_pBackDC, r.left, r.top, SRCCOPY);
    return 1;
}

bool CDSDialog::IsSafeHelpName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void CDSDialog::OnHelp() {
    char line[128];
    std::snprintf(line, sizeof line, "ID  :%d \nType: %s\n", m_nTemplateId, m_strHelpKey.c_str());
    OutputDebugString(line);
    if (m_strHelpFile.empty())
        skin::Host().GetTemplateHelp(m_nTemplateId, m_strHelpFile, m_strHelpKey.c_str());
    if (m_strHelpFile.empty()) return;
    // A name from the help tree opens only as a document below the program folder.
    if (!IsSafeHelpName(m_strHelpFile)) {
        skin::Host().AppendTimedLogLine("dsdlg.log", 0,
                                        ("ZQHelp refused: " + m_strHelpFile).c_str());
        return;
    }
    std::string relative = m_strHelpFile;
    for (char& c : relative)
        if (c == '\\') c = '/';
    std::string path = tarvex::join_path(tarvex::program_folder(), relative);
    HINSTANCE result = ShellExecute(m_hWnd, "open", path.c_str(), nullptr, nullptr, SW_SHOW);
    std::snprintf(line, sizeof line, "ZQHelp nCase:%d\n",
                  static_cast<int>(reinterpret_cast<std::intptr_t>(result)));
    skin::Host().AppendTimedLogLine("dsdlg.log", 0, line);
}
