// CDSComboBox: the skinned combo box. It draws its frame and drop button from skin images and
// keeps no items itself: they live in the list (CDSCBListBox) of its drop-down (CDSListBoxWnd),
// which it owns. It answers the platform's CB_ messages and sends the platform's CBN_
// notifications, so code written for the platform control keeps working. Styles (low four bits):
// 1 simple (edit only), 2 drop-down (edit and button), 3 drop-list (the face shows the chosen
// item). A drop-down opens below the combo only; near the bottom of the work area it is pushed
// up over the combo rather than opened above it.
//
// Filter mode (m_bFilter): typing narrows the drop-down to the items whose text contains the
// typed text (case-insensitive for single-byte letters); the full item list is kept in
// m_pFilterMaster meanwhile. The earlier form (Form::kEarlier, ObjIdPrompt's and SeedLoader's
// combo) has no filter mode, only turns Enter and Escape into 0x6BC and 0x6BD for the parent, and
// its drop-down does not close on a lost focus.
//
// Owners may rebuild or destroy the combo inside any notification handler: after every message
// sent to the parent the combo looks its state up anew and stops when its window is gone.
// m_nSavedSel follows its item through insertions and deletions (a deleted one becomes -1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_cb_list_box.h"
#include "skin/controls/ds_control.h"

class CDSListBoxWnd;
class CEdit;

class CDSComboBox : public CDSControl {
    DECLARE_DYNAMIC(CDSComboBox)
public:
    enum class Form { kConsole, kEarlier };
    // Private messages to the parent (wParam and lParam 0).
    static constexpr UINT kEnterMessage = 0x6BC;
    static constexpr UINT kEscapeMessage = 0x6BD;
    // Notification codes of the combo's own.
    static constexpr WORD kHighlightChanged = 11;
    static constexpr WORD kButtonRowClicked = 300;
    // Button looks (m_nButtonState).
    enum ButtonState { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

    explicit CDSComboBox(Form form = Form::kConsole);
    ~CDSComboBox() override;

    // A window of class "ClassDSComboBox" with WS_CLIPCHILDREN added.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    void OnImagesChanged() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int GetCount() const;
    // Below the count (-1 included) the list selects n and m_nSavedSel becomes n (0); else -1
    // and nothing changes. In filter mode the edit shows the chosen item's text. Repaints at once.
    int SetCurSel(int n);
    int GetCurSel() const;
    // m_strFreeText when nothing is chosen, else the chosen item's text.
    CString GetText() const;
    // Chooses the first item equal to `text`, or keeps it as the free text; 1.
    int SetText(const char* text);
    DWORD_PTR GetItemData(int n) const;
    int SetItemData(int n, DWORD_PTR data);
    void GetLBText(int n, CString& out) const;
    // Copies item n's text into `buffer` of `size` bytes, cut at a whole character; -1 for a bad
    // index, else 0.
    int GetLBText(int n, char* buffer, int size) const;
    int GetTextLength(int n) const;
    int SetItemHeight(int n, int height);
    int GetItemHeight(int n) const;
    int AddString(const char* text);
    BOOL InsertString(int n, const char* text);
    BOOL InsertStringWithIcon(int n, const char* text, const char* iconKey);
    BOOL DeleteString(int n);
    int FindStringExact(int start, const char* text) const;
    int FindAndMark(int start, const char* text);
    void ResetContent(BOOL freeItems);
    void PositionDropDown();
    bool DrawClient(CDSBufferDC& buffer, int w, int h) override;
    void Repaint();

    BOOL IsDroppedDown() const;
    CDSListBoxWnd* GetDropDown() const { return m_pDropDown.get(); }
    CDSCBListBox* GetList() const;
    CEdit* GetEdit() const { return m_pEdit; }
    int GetSavedSel() const { return m_nSavedSel; }
    int GetButtonState() const { return m_nButtonState; }
    const std::string& GetFreeText() const { return m_strFreeText; }
    Form GetForm() const { return m_form; }
    RECT GetButtonRect() const { return m_rcButton; }
    RECT GetTextRect() const { return m_rcText; }
    int ComboStyle() const { return m_hWnd ? static_cast<int>(GetStyle() & 0xF) : 0; }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Public settings, set before the window is made (m_bFilter: before use).
    int m_nDropWidth = 0;
    int m_bDropButton = 0;
    std::string m_strDropButtonText;
    int m_bFilter = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool Alive(HWND self) const;
    bool Filtering() const { return m_bFilter != 0 && m_form == Form::kConsole; }
    BOOL MakeDropDown(const RECT& rect);
    // Sends WM_COMMAND with `code` to the parent; false when the combo is gone afterwards.
    bool NotifyParent(WORD code);
    // Sends a private message to the parent; false when the combo is gone afterwards.
    bool SendToParent(UINT message);
    void OnEditTextChanged();
    void SetEditText(const char* text);
    void SelectEditText();
    void DropEditSelection();
    CString EditText() const;
    // Opens or closes after a button release outside filter mode; false when gone.
    bool ToggleDropDown();
    void FollowDeletion(int index);
    void FollowInsertion(int index);
    void SetButtonState(int state, bool repaint);
    bool IsDropDownWindow(HWND hwnd) const;

    BOOL OnListCommand(WORD code);
    BOOL OnEditCommand(WORD code);
    BOOL OnDropDownCommand(WORD code);

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    const Form m_form;
    std::unique_ptr<CDSListBoxWnd> m_pDropDown;
    CEdit* m_pEdit = nullptr;
    std::unique_ptr<CEdit> m_pOwnedEdit;
    // An "Edit" child no object owned, bound to this wrapper for the combo's life.
    std::unique_ptr<CEdit> m_pAttachedEdit;
    RECT m_rcText{0, 0, 0, 0};
    int m_nSavedSel = -1;
    int m_bPressed = 0;
    int m_bTrackingMouse = 0;
    RECT m_rcButton{0, 0, 0, 0};
    int m_nButtonState = kNormal;
    std::string m_strFreeText;
    std::unique_ptr<std::vector<CDSCBListBox::ItemPtr>> m_pFilterMaster;
    // Set while the edit's text is changed by the combo itself.
    int m_bSettingEdit = 0;
};
