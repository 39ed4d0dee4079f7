// CDSPictureBox: a static control showing an image file on the skin's list background
// ("LISTBOX_BACK_NOR"), sized and placed by layout flags. The picture is composed once into a
// kept buffer of the client's size and copied out on every paint; it is composed again only after
// SetImage with another name, SetLayout, a change of the client size, or a load that failed (the
// next paint tries the file again). User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/static_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDSPictureBox : public CStatic {
    DECLARE_DYNAMIC(CDSPictureBox)
public:
    // Size: the first set of 0x4 (the largest whole enlargement that fits, aspect kept; nothing
    // when the image is larger than the control), 0x8 (stretched to the control), 0x10 (natural
    // size cut to the control). Position: 0x1 top-left before 0x2 centred. Without a size flag
    // the natural size is used, without a position flag the top-left corner.
    enum LayoutFlags : int {
        kTopLeft = 0x1,
        kCentre = 0x2,
        kEnlarge = 0x4,
        kStretch = 0x8,
        kNatural = 0x10,
    };

    CDSPictureBox();
    ~CDSPictureBox() override;

    // 1, or 0 when the window cannot be made. `image` may be null (no picture).
    BOOL Create(const char* image, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                UINT id);
    // The same name as now changes nothing, not even the flags. 1.
    int SetImage(const char* image, int flags);
    int SetLayout(int flags);
    void Draw(HDC dc);

    const char* GetImageName() const { return m_pszImage; }
    int GetLayout() const { return m_nLayout; }
    // How many times the picture was composed (for tests and diagnostics).
    int GetComposeCount() const { return m_nComposed; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    // The whole picture into the kept buffer: background, then the image by the layout.
    void Compose(CDSBufferDC& surface, int width, int height);

    char* m_pszImage = nullptr;
    CDSBackBuffer m_buffer;  // the composed picture, at the client's size
    int m_bDirty = 1;
    int m_nLayout = kNatural | kCentre;
    int m_nComposed = 0;
};
