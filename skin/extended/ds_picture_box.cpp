#include "skin/extended/ds_picture_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dc.h"
#include "skin/image/image_files.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSPictureBox, CStatic)

BEGIN_MESSAGE_MAP(CDSPictureBox, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

char* CopyName(const char* name) {
    if (name == nullptr) return nullptr;
    std::size_t n = std::strlen(name) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, name, n);
    return copy;
}

}  // namespace

CDSPictureBox::CDSPictureBox() = default;

CDSPictureBox::~CDSPictureBox() { std::free(m_pszImage); }

BOOL CDSPictureBox::Create(const char* image, const char* text, DWORD style, const RECT& rect,
                           CWnd* parent, UINT id) {
    if (!CStatic::Create(text, style, rect, parent, id)) return FALSE;
    std::free(m_pszImage);
    m_pszImage = CopyName(image);
    return TRUE;
}

int CDSPictureBox::SetImage(const char* image, int flags) {
    if (m_pszImage != nullptr && image != nullptr && std::strcmp(m_pszImage, image) == 0) return 1;
    std::free(m_pszImage);
    m_pszImage = CopyName(image);
    m_bDirty = 1;
    if (m_hWnd != nullptr) Invalidate(TRUE);
    m_nLayout = flags;
    return 1;
}

int CDSPictureBox::SetLayout(int flags) {
    m_nLayout = flags;
    m_bDirty = 1;
    if (m_hWnd != nullptr) Invalidate(TRUE);
    return 1;
}

void CDSPictureBox::OnPaint() {
    CPaintDC dc(this);
    Draw(dc.GetSafeHdc());
}

BOOL CDSPictureBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSPictureBox::Draw(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int W = client.right - client.left, H = client.bottom - client.top;
    if (W <= 0 || H <= 0) return;
    // A buffer that could not be made stays empty: the next paint tries again.
    if (m_buffer.Empty() || m_bDirty || W != m_buffer.Width() || H != m_buffer.Height())
        m_buffer.Compose(W, H,
                         [this](CDSBufferDC& surface, int w, int h) { Compose(surface, w, h); });
    m_buffer.CopyTo(dc);
}

void CDSPictureBox::Compose(CDSBufferDC& surface, int W, int H) {
    ++m_nComposed;
    std::uint32_t back = 0;
    skin::GetSkinColor("LISTBOX_BACK_NOR", &back);
    surface.FillRect(RECT{0, 0, W, H}, back);
    std::uint32_t* image = nullptr;
    int iw = 0, ih = 0;
    // A failed load leaves the background and the dirty flag: the next paint tries again.
    if (m_pszImage != nullptr && skin::LoadImageFile(m_pszImage, &image, &iw, &ih)) {
        int tw = std::min(W, iw), th = std::min(H, ih), sw = tw, sh = th;
        if (m_nLayout & kEnlarge) {
            // Sizes from files are never empty (LoadImageFile refuses them).
            const int k = static_cast<int>(
                std::min(static_cast<double>(H) / ih, static_cast<double>(W) / iw));
            tw = k * iw, th = k * ih, sw = iw, sh = ih;
        } else if (m_nLayout & kStretch) {
            tw = W, th = H, sw = iw, sh = ih;
        }
        int x = 0, y = 0;
        if (!(m_nLayout & kTopLeft) && (m_nLayout & kCentre)) x = (W - tw) / 2, y = (H - th) / 2;
        if (tw > 0 && th > 0) surface.DrawImageAt(x, y, tw, th, image, 0, 0, sw, sh, iw, ih);
        std::free(image);
        m_bDirty = 0;
    }
}
