// CDSEdit: the skinned text field. Unlike the other skinned controls it keeps the platform's edit
// control underneath (typing, selection, caret and clipboard stay the edit's own, its procedure
// is the default procedure) and only changes the frame, the font and the colours: no client
// edge, a one-pixel frame in COLOR_EDIT_BORDER, the skin font FONT_COMMOM, and the background
// and text colours of the skin answered to the edit's colour requests.
//
// An edit exists in four ways: made by Create (a window of the platform's class "Edit"), taken
// over by control id (AttachById, which the base dialog uses for every edit of a template),
// subclassed by the framework (data exchange), or adopted by the procedure of its own class
// "ClassDSEdit" when a template names that class. The class, a copy of "Edit" for the module, is
// registered with the toolkit's classes at start-up and again on first use.
//
// Ownership: taken-over and adopted edits (owner value 1) delete themselves after their window is
// gone; others belong to whoever made them. Each edit holds one reference of the FONT_COMMOM
// entry of the skin font cache and gives it back when it is destroyed.
#pragma once

#include <cstdint>

#include "platform/edit_ctrl.h"

class CDC;

class CDSEdit : public CEdit {
    DECLARE_DYNAMIC(CDSEdit)
public:
    CDSEdit();
    ~CDSEdit() override;

    // A window of class "Edit" with `style` plus WS_CLIPCHILDREN (and WS_BORDER while m_bFrame is
    // set), the skin font and the skin frame. FALSE when the class cannot be registered or the
    // window not created.
    virtual BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Takes over the child `id` of `parent`: FALSE when there is no such child, when it already
    // belongs to an object of the program, or when the class cannot be registered.
    virtual BOOL AttachById(UINT id, CWnd* parent, int ownerValue);

    int GetOwnerValue() const { return m_nOwner; }
    bool IsFocused() const { return m_bFocused != 0; }
    HFONT GetSkinFont() const { return m_hFont; }
    // The colour the last colour request was answered with (a skin colour value).
    std::uint32_t GetLastBackColour() const { return m_clrLastBack; }

    // The procedure of "ClassDSEdit": binds a window made by class name alone to a new,
    // self-deleting CDSEdit.
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The platform edit's own procedure (the default procedure of every skinned edit).
    static WNDPROC SystemEditProc();
    // Registers "ClassDSEdit" for the module when it is not there; true when it is there with the
    // adopting procedure.
    static bool EnsureClass();

    // Draw the skin frame; also lets a read-only or disabled edit take the read-only colour.
    int m_bFrame = 1;
    // When not 0: the background colour in every state (a skin colour value).
    std::uint32_t m_clrBackCustom = 0;

    // Binds a window created by class name alone; the skin set-up follows on WM_CREATE.
    void AdoptHandle(HWND hwnd);

protected:
    // Registers `className` for the module as a copy of "Edit" with procedure `adopt`; true when it
    // is there with that procedure.
    static bool EnsureEditClass(const char* className, WNDPROC adopt);
    // Subclasses `hwnd` keeping the edit's procedure as the default one, without the set-up of
    // PreSubclassWindow.
    BOOL BindWithoutSetUp(HWND hwnd);
    // No client edge, WS_CLIPCHILDREN and WS_BORDER, the skin font, the frame refreshed.
    void ApplySkinFrame();
    // Resizes the window to zero width and back so that changed frame styles take effect at once.
    void RefreshFrame();
    // Called once the window has its skin frame and font, whichever way it came to exist.
    virtual void OnSkinApplied() {}

    void PreSubclassWindow() override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnNcPaint();
    // The text is the platform edit's to paint unless this deliverable's build paints it
    // (ds_edit_text.h).
    void OnPaint();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    int m_nOwner = 0;
    HFONT m_hFont = nullptr;
    const char* m_pszFontKey = "FONT_COMMOM";
    unsigned char* m_pOwnedBlock = nullptr;
    int m_bFocused = 0;
    HBRUSH m_hBackBrush = nullptr;
    int m_bCreatedByCreate = 0;
    std::uint32_t m_clrBorder = 0;
    // Set while a window made by class name waits for WM_CREATE to get its skin set-up.
    int m_bAdopted = 0;
    // Whether the font reference was taken (only a taken reference is given back).
    bool m_bFontTaken = false;
    std::uint32_t m_clrLastBack = 0;
};

namespace skin {

// The adopting procedure's work for edit type T: the first message of a window that has no object
// of the program makes a self-deleting T for it; the platform edit's procedure stays the default.
template <typename T>
LRESULT AdoptEditWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC edit = CDSEdit::SystemEditProc();
    if (edit == nullptr) return ::DefWindowProc(hwnd, message, wParam, lParam);
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::CallWindowProc(edit, hwnd, message, wParam, lParam);
    T* control = new T;
    control->AdoptHandle(hwnd);
    if (CWnd::FromHandlePermanent(hwnd) != control) {
        delete control;
        return ::CallWindowProc(edit, hwnd, message, wParam, lParam);
    }
    return AfxWndProc(hwnd, message, wParam, lParam);
}

}  // namespace skin
