// CDSTitleBar: the skinned caption of a frame whose system caption is removed. Not a window: the
// frame owns it and forwards its non-client messages (OnNcMessage, points relative to the
// frame's top-left corner); it paints on the frame's window device context, answers hit-test
// codes, and posts system commands, shortcut commands and the help command to the frame.
//
// Style bits: 0x1 shortcut buttons, 0x400 help button, 0x10000 maximise box, 0x20000 minimise
// box, 0x80000 system buttons, 0x800000 3-pixel border. Element codes: 0.. shortcuts, 101 close,
// 102 maximise/restore, 103 minimise, 110-117 border parts, 120 caption band, -1 none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CToolTipCtrl;

class CDSTitleBar {
public:
    static constexpr DWORD kShortcuts = 0x1;
    static constexpr DWORD kHelpButton = 0x400;
    static constexpr DWORD kMaximiseBox = 0x10000;
    static constexpr DWORD kMinimiseBox = 0x20000;
    static constexpr DWORD kSystemButtons = 0x80000;
    static constexpr DWORD kBorder = 0x800000;

    enum Element {
        kNone = -1,
        kClose = 101,
        kMaximise = 102,
        kMinimise = 103,
        kLeftEdge = 110,
        kRightEdge = 111,
        kTopEdge = 112,
        kTopLeft = 113,
        kTopRight = 114,
        kBottomEdge = 115,
        kBottomLeft = 116,
        kBottomRight = 117,
        kCaption = 120,
    };

    struct Shortcut {
        std::int32_t command = 0;
        char icon[128] = {};
        char tooltip[128] = {};
    };

    CDSTitleBar();
    virtual ~CDSTitleBar();
    CDSTitleBar(const CDSTitleBar&) = delete;
    CDSTitleBar& operator=(const CDSTitleBar&) = delete;

    virtual int Create(CWnd* frame, DWORD style, int left, int top, int right, int bottom);
    virtual void Redraw();
    virtual RECT GetCaptionRect() const { return m_rcCaption; }
    virtual void SetCaptionRect(int left, int top, int right, int bottom);
    virtual void SetEnabled(int enabled) { m_bEnabled = enabled; }
    virtual int IsEnabled() const { return m_bEnabled; }
    virtual DWORD GetStyle() const { return m_dwStyle; }
    virtual void SetStyle(DWORD style) { m_dwStyle = style; }
    virtual void SetImageKey(int index, const char* key);
    virtual void SetImageKeys(const char* const* keys);
    virtual void SetShortcuts(int count, const int* commands, const char* const* icons,
                              const char* const* tooltips);
    virtual void SetTitle(const char* text, BOOL redraw);
    virtual void SetTitle(const std::string& text, BOOL redraw) { SetTitle(text.c_str(), redraw); }
    virtual std::string GetTitle() const { return m_strTitle; }
    virtual LRESULT OnNcMessage(UINT message, int x, int y);
    virtual LRESULT NcHitTest(int x, int y);
    virtual LRESULT OnNcLButtonDown(int x, int y);
    virtual LRESULT OnNcLButtonUp(int x, int y);
    virtual LRESULT OnNcMouseMove(int x, int y);
    virtual LRESULT OnNcLButtonDblClk(int x, int y);
    virtual LRESULT OnNcMouseLeave();
    virtual void GetElementRect(RECT* out, int element) const;
    virtual void LoadDefaultKeys();
    virtual void Hook() {}
    virtual int ElementFromPoint(int x, int y) const;
    virtual void DrawBorder();
    virtual void DrawCaption();
    virtual void SendSysCommand(UINT command, int x, int y);

    void SetHomePageMode(int mode) { m_nHomePage = mode; }
    int GetHoverElement() const { return m_nHover; }
    int GetPressedElement() const { return m_nPressedElement; }
    int GetHelpState() const { return m_nHelpState; }
    // The text the tooltip shows for the element under the mouse.
    const std::string& GetToolTipText() const { return m_strToolTip; }
    // The tooltip made on the frame by the first Create; null before.
    CToolTipCtrl* GetToolTip() const { return m_pToolTip.get(); }
    // Loads a picture blended into the caption; 1, or 0 when it cannot be loaded.
    int LoadImageFile(const char* path);

private:
    bool IsMaximised() const;
    int FrameMargin() const;
    RECT HelpRect() const;
    // Hands the tooltip a mouse message of the frame at the cursor.
    void RelayToToolTip(UINT message);
    // The tip follows the hover element: the new text, and the show delay starts again.
    void UpdateToolTip();

    const char* m_keys[21] = {};
    std::string m_keyStore[21];
    CWnd* m_pFrame = nullptr;
    DWORD m_dwStyle = 0;
    int m_bPressed = 0;
    CDSBackBuffer m_buffer;
    RECT m_rcCaption{0, 0, 0, 0};
    int m_bEnabled = 1;
    std::vector<Shortcut> m_shortcuts;
    int m_nHover = kNone;
    int m_nPressedElement = kNone;
    std::string m_strTitle;
    std::string m_strToolTip;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    int m_bPictureLoaded = 0;
    std::vector<std::uint32_t> m_picture;
    int m_nPictureW = 0, m_nPictureH = 0;
    std::string m_helpKeys[3];
    int m_nHelpState = 0;
    int m_nHomePage = 0;
};
