// CDSButton: the skinned push button, check box and radio button. Drawn from one skin image per
// visual state (normal, hot, pressed, disabled) and check state, caption over the image; the
// behaviour (press with capture, hover tracking, check toggling, radio groups, BN_CLICKED to the
// parent) is its own, over the plain default window procedure. No keyboard handling.
#pragma once

#include "skin/controls/ds_control.h"
#include "skin/render/ds_back_buffer.h"

class CDSButton : public CDSControl {
    DECLARE_DYNAMIC(CDSButton)
public:
    CDSButton();
    ~CDSButton() override;

    virtual BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    int SetImageAt(int index, const char* key, BOOL erase) override;
    int SetImageKeys(const char* const* keys, int count, BOOL erase) override;
    void AdaptStyles() override;
    int InitControl() override;
    void OnImagesChanged() override;
    // Draws the button on a device context of its window.
    virtual void Paint(HDC dc);

    // Sets the check state; with notifyGroup, checking an auto radio button unchecks the other
    // radio buttons of its group.
    void SetCheck(int check, BOOL notifyGroup);
    int GetCheck() const { return m_nCheck; }
    int GetState() const { return m_nState; }
    int GetTextLineCount();
    void UseLoginCheckImages();
    // The button type: the low four bits of the window style.
    DWORD ButtonType() const;

    // The adopting window procedure of the class "ClassDSButton".
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_bDrawText = 1;
    std::uint32_t m_clrBack = 0;
    std::uint32_t m_clrText = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RepaintNow();

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseLeave();
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    void OnEnable(BOOL enable);
    void OnSize(UINT type, int cx, int cy);
    UINT OnGetDlgCode();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_bPressed = 0;
    int m_bTracking = 0;
    RECT m_rcImage{0, 0, 0, 0};
    int m_nCheck = 0;
    int m_nState = 0;
    CDSBackBuffer m_buffer;
};
