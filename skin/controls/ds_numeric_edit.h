// CDSNumericEdit: the number field. A skinned edit that holds a floating-point value with a range,
// a step and a number of decimals, shows it formatted, filters the keys that may change it, and
// offers four more ways to change it: the Up and Down keys, a skinned spin button inside the field
// (id 0x1002), the mouse wheel, and dragging the mouse vertically over the text.
//
// Every change is reported to the notify window (the parent when none is set) as WM_COMMAND with
// MAKEWPARAM(control id, code) and the field's handle: 0 a change begins, 1 the value changed,
// 2 the change ended. Typing runs from the first accepted key to Enter or the loss of the focus
// (the value is then brought into the range and shown formatted); stepping runs from an arrow key
// or a spin click to the key's release or the spin's end; a drag from the press to the release.
// While typing only the maximum is applied; the minimum waits for the end of the edit.
//
// Window style bits read by the field: 0x8000 the spin is shown, 0x4000 the spin sits at the left
// (the text is then right-aligned), 0x200 values between -1 and 1 lose their leading zero.
// ES_NUMBER is always removed: the field filters the keys itself. Text changed without keys
// (paste, cut, delete or undo from the context menu) is taken only when it still reads as a
// number the field may hold, and then counts as typing.
//
// Ownership: the field owns its spin button; both go when the field's window goes.
#pragma once

#include <string>

#include "skin/controls/ds_edit.h"

class CDSSpinButtonCtrl;

class CDSNumericEdit : public CDSEdit {
    DECLARE_DYNAMIC(CDSNumericEdit)
public:
    static constexpr DWORD kShowSpinStyle = 0x8000;
    static constexpr DWORD kSpinLeftStyle = 0x4000;
    static constexpr DWORD kNoLeadingZeroStyle = 0x200;
    static constexpr UINT kSpinId = 0x1002;
    static constexpr int kFieldHeight = 23;
    enum Notification { kBegin = 0, kChanged = 1, kEnd = 2 };

    CDSNumericEdit() = default;
    ~CDSNumericEdit() override;

    // Makes the field (no text; the spin bit added while the spin is to be shown); the parent
    // becomes the notify window.
    virtual BOOL Create(CWnd* parent, const RECT& rect, UINT id, DWORD style);
    BOOL AttachById(UINT id, CWnd* parent, int ownerValue) override;
    BOOL DestroyWindow() override;

    // Stores the bounds and brings the value and the saved value between them.
    void SetRange(double min, double max);
    void GetRange(double& min, double& max) const;
    // Brings `value` between the bounds; 0 when that equals the current value, else it becomes the
    // value, is shown, and 1. No notification.
    BOOL SetValue(double value);
    double GetValue() const { return m_dValue; }
    void SetSavedValue(double value);
    // The current value; the saved one becomes the value when it differs.
    double RestoreSavedValue();
    // Digits after the decimal point (0 to kMaxDecimals).
    void SetDecimals(int n);
    int GetDecimals() const { return m_nDecimals; }
    void SetDragPixelsPerStep(int pixels);
    void ShowSpin(BOOL show);
    // The text as last shown or typed.
    const std::string& GetText() const { return m_strText; }
    CDSSpinButtonCtrl* GetSpin() const { return m_pSpin; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Registers "ClassDSNumericEdit" for the module when it is not there.
    static bool EnsureClass();

    static constexpr int kMaxDecimals = 15;

    // The step of keys, spin, wheel and drag.
    double m_dStep = 1.0;
    // Receives the notifications; the parent when null.
    HWND m_hNotifyWnd = nullptr;

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Two values count as equal when they differ by less than 1e-7.
    static bool Same(double a, double b);
    double Bound(double value) const;
    // m_strText from the value and the format.
    void Format();
    // The window text becomes m_strText with the caret behind it.
    void Show();
    void ReadStyleBits();
    int CreateSpin();
    void Layout();
    // Sends notification `code`; false when the field's window is gone afterwards.
    bool Notify(int code);
    // The typed text read into the value (only the maximum applied); false when the window is gone.
    bool ReadTypedText();
    // A key that may change the text: typing begins (notification 0 once), the key goes on.
    bool AcceptKey();
    // Enter or the loss of the focus while typing: bounded, shown, notification 2.
    void EndEditing();
    bool IsNumberText(const std::string& text) const;
    // Lets the edit change its text for a message that bypasses the keys, then keeps the change
    // only when it reads as a number.
    LRESULT ChangeTextWithoutKeys();
    std::string WindowText() const;
    bool PointInSpin(CPoint point) const;
    void DestroySpin();
    void OnSpinDelta(int delta);
    void OnSpinScroll(UINT code);

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWnd);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnUndo(WPARAM wParam, LPARAM lParam);
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

    std::string m_strText;
    std::string m_strFormat = "%.0f";
    DWORD m_dwSpinStyle = WS_CHILD | 0x104;
    double m_dMin = 0.0, m_dMax = 0.0;
    double m_dValue = 0.0;
    double m_dSaved = 0.0;
    int m_nDecimals = 0;
    int m_bNoLeadingZero = 0;
    double m_dDragFactor = 1.0;
    int m_bStepping = 0;
    int m_bEditing = 0;
    CPoint m_ptLastDrag{0, 0};
    int m_bDragging = 0;
    int m_bKeyPending = 0;
    CDSSpinButtonCtrl* m_pSpin = nullptr;
    int m_bShowSpin = 1;
};
