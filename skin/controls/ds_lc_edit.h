// CDSLCEdit: the edit field the report and statistic lists open over a cell to edit its text in
// place: the platform edit with a two-colour skin frame, the skin colours and font. Enter and
// losing the focus ask the parent list to keep the text (1624), Escape to drop the edit (1625).
//
// Lifetime: the list owns the field and ends it inside the field's own handlers (the key or the
// focus change that asked for the end), so it destroys the window there and hands the object to
// ReleaseWhenIdle, which frees it once no handler of the field is running any more.
#pragma once

#include <cstdint>

#include "platform/edit_ctrl.h"

class CDC;

class CDSLCEdit : public CEdit {
    DECLARE_DYNAMIC(CDSLCEdit)
public:
    CDSLCEdit();
    ~CDSLCEdit() override;

    // A window of the platform class "Edit" with `text` and `style` plus WS_CLIPCHILDREN, the
    // skin font, and its frame recalculated. FALSE when the class cannot be registered or the
    // window not made.
    virtual BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Takes over dialog item `id` of `parent`: FALSE when the class cannot be registered or the
    // item already has a framework object.
    virtual BOOL AttachControl(UINT id, CWnd* parent, int ownerValue);

    // Deletes the object now, or, while one of its handlers runs, as soon as the last returns.
    void ReleaseWhenIdle();

    bool IsFocused() const { return m_bFocused != 0; }
    int GetOwnerValue() const { return m_nOwner; }
    // The back colour of the first colour request (a skin colour value), 0 before one.
    std::uint32_t GetBackColour() const { return m_clrBack; }

    static bool RegisterDSLCEditClass();
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void AdoptHandle(HWND hwnd);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Resizes the window to width 0 and back so that its frame is recalculated.
    void RefreshFrame();
    // Sends `message` to the parent when there is one; the handler depth keeps the object alive.
    void TellParent(UINT message);
    void DeleteIfReleased();

    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    int m_nOwner = 0;
    HFONT m_hFont = nullptr;
    const char* m_pszFontKey = "FONT_COMMOM";
    bool m_bFontTaken = false;
    int m_bFocused = 0;
    HBRUSH m_hBackBrush = nullptr;
    std::uint32_t m_clrBack = 0;
    int m_nHandlerDepth = 0;
    bool m_bReleased = false;
};
