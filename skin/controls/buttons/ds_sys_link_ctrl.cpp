/*
 * Shows a one-line clickable text that either opens a target or reports the click to its parent.
 * SetLinkText splits markup into the shown text and the target and switches clicks from WM_COMMAND
 * to OpenTarget. The mouse handlers store a look in m_nLinkState and repaint at once, and Paint
 * turns that number into font and colour. A window comes either from Create or from its class name
 * alone, in which case AdoptProc makes an object that deletes itself with the window.
 */
#include "skin/controls/ds_sys_link_ctrl.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/dc.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "skin/host/skin_host.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSSysLinkCtrl, CWnd)

BEGIN_MESSAGE_MAP(CDSSysLinkCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

constexpr const char* kSysLinkClassName = "DS_SYSLINKCTRL";
constexpr unsigned kLinkFailedText = 61249;

// Lower case and without the dot, because the extension is lowered and cut after the dot before it
// is compared.
const char* const kDocumentExtensions[] = {"htm", "html", "chm", "pdf",  "txt", "rtf",
                                           "doc", "docx", "xls", "xlsx", "xml", "png",
                                           "jpg", "jpeg", "gif", "md"};

std::string LowerAscii(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool RegisterLinkClass() {
    WNDCLASS existing{};
    // Registering a class name twice fails, so a class that exists already counts as success and
    // later controls can call this again.
    if (GetClassInfo(AfxGetInstanceHandle(), kSysLinkClassName, &existing)) return true;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &CDSSysLinkCtrl::AdoptProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kSysLinkClassName;
    return RegisterClass(&wc) != 0;
}

}  // namespace

CDSSysLinkCtrl::~CDSSysLinkCtrl() = default;

BOOL CDSSysLinkCtrl::Create(const char* text, const RECT& rect, UINT id, CWnd* parent) {
    if (!RegisterLinkClass()) return FALSE;
    // The caption is kept here and the window gets an empty text; Paint draws m_strText, not the
    // window text.
    m_strText = text ? text : "";
    return CWnd::Create(kSysLinkClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                        parent, id);
}

// The target is what stands between the first two apostrophes, the text what stands between the
// first '>' and the next '<'. From <a href='help/a.pdf'>Manual</a> come the target help/a.pdf and
// the text Manual. Null counts as empty markup, and with fewer than two apostrophes the target is
// empty.
void CDSSysLinkCtrl::SetLinkText(const char* markup) {
    std::string m = markup ? markup : "";
    m_bHasLink = 1;
    std::size_t q1 = m.find('\''), q2 = q1 == std::string::npos ? q1 : m.find('\'', q1 + 1);
    m_strTarget = q2 == std::string::npos ? std::string() : m.substr(q1 + 1, q2 - q1 - 1);
    std::size_t gt = m.find('>');
    if (gt == std::string::npos) {
        m_strText = m;  // no tags: the text as given
    } else {
        std::size_t lt = m.find('<', std::max<std::size_t>(3, gt + 1));
        m_strText = m.substr(gt + 1, lt == std::string::npos ? std::string::npos : lt - gt - 1);
    }
    if (m_hWnd) {
        SetWindowText(m_strText.c_str());
        RepaintNow();
    }
}

bool CDSSysLinkCtrl::IsWebAddress(const std::string& target) {
    std::string t = LowerAscii(target);
    return (t.rfind("http://", 0) == 0 && t.size() > 7) ||
           (t.rfind("https://", 0) == 0 && t.size() > 8);
}

// Accepts only a relative path with a listed extension. Each part between slashes is compared
// whole with "..", so "a/../b.pdf" is refused while "a..b.pdf" passes.
bool CDSSysLinkCtrl::IsOpenableDocument(const std::string& target) {
    if (target.empty() || target[0] == '/' || target[0] == '\\') return false;
    if (target.find(':') != std::string::npos) return false;  // drives and schemes
    std::size_t start = 0;
    while (true) {
        std::size_t end = target.find_first_of("/\\", start);
        if (target.compare(start, end == std::string::npos ? std::string::npos : end - start,
                           "..") == 0 &&
            (end == std::string::npos ? target.size() - start : end - start) == 2)
            return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::size_t dot = target.find_last_of('.');
    std::size_t slash = target.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "v1.2/readme" has no extension and is
    // refused.
    if (dot == std::string::npos || (slash != std::string::npos && slash > dot)) return false;
    std::string extension = LowerAscii(target.substr(dot + 1));
    for (const char* allowed : kDocumentExtensions)
        if (extension == allowed) return true;
    return false;
}

void CDSSysLinkCtrl::OpenTarget() {
    // In the same order as ever: the target under the program folder, then the address itself;
    // only documents and web addresses, and only through the document opener.
    int answer = SE_ERR_FNF;
    // The starting value SE_ERR_FNF lets a target that is no document reach the web test below. A
    // document never contains ':', which a web address needs, so at most one of the two calls
    // runs.
    if (IsOpenableDocument(m_strTarget)) {
        std::string relative = m_strTarget;
        std::replace(relative.begin(), relative.end(), '\\', '/');
        std::string path = tarvex::join_path(tarvex::program_folder(), relative);
        answer = static_cast<int>(reinterpret_cast<std::intptr_t>(
            ShellExecute(m_hWnd, "open", path.c_str(), nullptr, nullptr, SW_SHOW)));
    }
    if (answer == SE_ERR_FNF && IsWebAddress(m_strTarget))
        answer = static_cast<int>(reinterpret_cast<std::intptr_t>(
            ShellExecute(m_hWnd, "open", m_strTarget.c_str(), nullptr, nullptr, SW_SHOW)));
    // ShellExecute reports success with a value above 32. A target that passes neither test, an
    // empty one included, still holds SE_ERR_FNF and ends in the notice.
    if (answer > 32) return;
    std::string text = skin::Host().LoadText(kLinkFailedText);
    skin::Host().ShowNoticeBox(text.c_str(), "", 0);
}

void CDSSysLinkCtrl::RepaintNow() {
    if (m_hWnd == nullptr) return;
    HDC dc = ::GetDC(m_hWnd);
    Paint(dc);
    ::ReleaseDC(m_hWnd, dc);
}

void CDSSysLinkCtrl::Paint(HDC dc) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    // Declared outside the drawing lambda so that the font outlives the drawing and can be deleted
    // after it.
    HFONT underlined = nullptr;
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        buffer.m_clrText = 0xFF010101;
        if (m_nLinkState == 2) {
            // The low ten bits of a language identifier are the primary language, and 9 is
            // English: 0x0409 and 0x0809 both give 9.
            bool english = (LANGIDFROMLCID(GetThreadLocale()) & 0x3FF) == 9;
            underlined =
                CreateFont(english ? 14 : 12, 0, 0, 0, 400, FALSE, TRUE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, DEFAULT_PITCH,
                           english ? "Segoe UI" : "\xe5\xae\x8b\xe4\xbd\x93");
            buffer.SelectFont(underlined);
        } else if (m_nLinkState == 4) {
            buffer.m_clrText = 0xFFFF0000;
        }
        buffer.FillRect(RECT{0, 0, w, h}, m_clrBack);
        buffer.m_clrBk = m_clrBack;
        buffer.m_nBkMode = 1;
        RECT r{0, 0, w, h};
        buffer.DrawText(m_strText.c_str(), static_cast<int>(m_strText.size()), &r,
                        DT_LEFT | DT_SINGLELINE | DT_VCENTER, FALSE);
        // Deselects the font before it is deleted below, so the buffer, which is kept between
        // paints, holds no dead handle.
        buffer.SelectFont(nullptr);
    });
    if (underlined) DeleteObject(underlined);
}

void CDSSysLinkCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CDSSysLinkCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSSysLinkCtrl::OnMouseMove(UINT, CPoint) {
    m_nLinkState = 1;
    RepaintNow();
    // One request lasts until the mouse leaves, so it is made once per visit; a failed request
    // leaves the flag 0 and the next move tries again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? 1 : 0;
    }
    Default();
}

void CDSSysLinkCtrl::OnMouseLeave() {
    m_nLinkState = 2;
    // Windows drops the tracking request once it has sent WM_MOUSELEAVE, so the next move has to
    // ask anew.
    m_bTracking = 0;
    RepaintNow();
    Default();
}

void CDSSysLinkCtrl::OnLButtonDown(UINT, CPoint) {
    m_nLinkState = 4;
    RepaintNow();
    Default();
}

void CDSSysLinkCtrl::OnLButtonUp(UINT, CPoint) {
    m_nLinkState = 2;
    RepaintNow();
    if (!m_bHasLink) {
        // The parent may destroy the control while it handles the command, and an adopted object
        // is then deleted too. The handle is therefore kept in a local, and no member is touched
        // once the window is gone.
        HWND self = m_hWnd;
        ::SendMessage(::GetParent(self), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(self), 0),
                      reinterpret_cast<LPARAM>(self));
        if (!::IsWindow(self)) return;
    } else {
        OpenTarget();
    }
    Default();
}

void CDSSysLinkCtrl::PostNcDestroy() {
    // Only adopted objects have a non-zero owner value; others belong to whoever made them.
    // Nothing may use the object after the delete, hence the return.
    if (m_nOwner != 0) {
        delete this;
        return;
    }
    CWnd::PostNcDestroy();
}

LRESULT CDSSysLinkCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    auto* link = new CDSSysLinkCtrl;
    // Marks the object as its own owner, so PostNcDestroy frees it; if binding fails, it is
    // deleted here instead.
    link->m_nOwner = 1;
    if (!link->SubclassWindow(hwnd)) {
        delete link;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Default handling now goes straight to DefWindowProc instead of back through this procedure.
    // The message that caused the adoption is then sent on, so the new object handles it too.
    link->m_pfnSuper = &::DefWindowProc;
    return AfxWndProc(hwnd, message, wParam, lParam);
}
