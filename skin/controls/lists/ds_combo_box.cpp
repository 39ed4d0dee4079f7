#include "skin/controls/ds_combo_box.h"

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/edit.h"
#include "platform/edit_ctrl.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_combo_edit.h"
#include "skin/controls/ds_list_box_wnd.h"
#include "skin/controls/ds_pop_up_wnd.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSComboBox, CDSControl)

BEGIN_MESSAGE_MAP(CDSComboBox, CDSControl)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr const char* kImageKeys[] = {"COMBOBOX_BACK", "COMBOBOX_BUTTON_NOR",
                                      "COMBOBOX_BUTTON_OVER", "COMBOBOX_BUTTON_DOWN",
                                      "COMBOBOX_BUTTON_DIS"};
constexpr int kStyleSimple = 1;
constexpr int kStyleDropDown = 2;
constexpr int kStyleDropList = 3;

// Lower case of the single-byte letters only: a trail byte of a double-byte character may lie in
// the ASCII range and must stay as it is.
std::string Lower(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size();) {
        const int step = tarvex::ansi_char_length(out, i);
        if (step == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] + 32);
        i += static_cast<std::size_t>(step);
    }
    return out;
}

// Whether `needle` occurs in `hay` starting at a whole character.
bool ContainsAtCharacter(const std::string& hay, const std::string& needle) {
    if (needle.empty()) return true;
    for (std::size_t i = 0; i + needle.size() <= hay.size();
         i += static_cast<std::size_t>(tarvex::ansi_char_length(hay, i)))
        if (hay.compare(i, needle.size(), needle) == 0) return true;
    return false;
}

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

CDSComboBox::CDSComboBox(Form form) : m_form(form) {}

CDSComboBox::~CDSComboBox() {
    CDSListBoxWnd::DeleteLater(std::move(m_pDropDown));
    // An edit the combo found among its children: only the binding was the combo's.
    if (m_pAttachedEdit != nullptr && m_pAttachedEdit->m_hWnd != nullptr) m_pAttachedEdit->Detach();
    m_pEdit = nullptr;
}

BOOL CDSComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSComboBox, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

BOOL CDSComboBox::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSComboBox);
}

int CDSComboBox::AttachControl(CWnd* source, int ownerValue) {
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

bool CDSComboBox::Alive(HWND self) const {
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

CDSCBListBox* CDSComboBox::GetList() const {
    return m_pDropDown != nullptr ? m_pDropDown->m_pList.get() : nullptr;
}

BOOL CDSComboBox::IsDroppedDown() const {
    return m_pDropDown != nullptr && m_pDropDown->IsPoppedUp();
}

bool CDSComboBox::IsDropDownWindow(HWND hwnd) const {
    if (m_pDropDown == nullptr || m_pDropDown->m_hWnd == nullptr || hwnd == nullptr) return false;
    return hwnd == m_pDropDown->m_hWnd || ::IsChild(m_pDropDown->m_hWnd, hwnd);
}

BOOL CDSComboBox::MakeDropDown(const RECT& rect) {
    auto dropDown = std::make_unique<CDSListBoxWnd>(m_form == Form::kConsole);
    if (m_bDropButton) {
        dropDown->m_bShowButton = TRUE;
        dropDown->m_strButtonText = m_strDropButtonText;
    }
    if (!dropDown->CreatePopUp(WS_POPUP | WS_CLIPCHILDREN, rect, this, m_hWnd, 0)) return FALSE;
    m_pDropDown = std::move(dropDown);
    return TRUE;
}

void CDSComboBox::AdaptStyles() {
    if (m_hWnd == nullptr) return;
    if (m_pDropDown == nullptr) MakeDropDown(RECT{0, 0, 0, 0});
    // The standard control's own procedure still holds its items: read them from it, since
    // CB_ messages sent to the window now reach this object.
    WNDPROC original = m_pfnOriginal;
    if (original != nullptr && original != &::DefWindowProc && GetList() != nullptr) {
        const LRESULT count = ::CallWindowProc(original, m_hWnd, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            const LRESULT length = ::CallWindowProc(original, m_hWnd, CB_GETLBTEXTLEN, i, 0);
            if (length < 0) continue;
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            ::CallWindowProc(original, m_hWnd, CB_GETLBTEXT, i,
                             reinterpret_cast<LPARAM>(text.data()));
            text.resize(std::strlen(text.c_str()));
            GetList()->AddString(text.c_str());
        }
        const int sel = static_cast<int>(::CallWindowProc(original, m_hWnd, CB_GETCURSEL, 0, 0));
        m_nSavedSel = sel;
        GetList()->SetCurSel(sel);
    }
    ::SetClassLongPtr(m_hWnd, GCL_STYLE,
                      static_cast<LONG_PTR>(::GetClassLongPtr(m_hWnd, GCL_STYLE) & ~CS_DBLCLKS));
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() & ~kPrivateStyles));
}

int CDSComboBox::InitControl() {
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>((GetStyle() & ~(0x80u | 0xF000u)) | WS_CLIPCHILDREN));
    const int style = ComboStyle();
    CRect client;
    GetClientRect(&client);
    if ((style == kStyleSimple || style == kStyleDropDown) && m_pEdit == nullptr) {
        HWND last = nullptr;
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            ::GetClassName(child, name, sizeof name);
            if (::strcasecmp(name, "Edit") == 0) last = child;
        }
        if (last != nullptr) {
            CWnd* bound = CWnd::FromHandlePermanent(last);
            if (auto* edit = dynamic_cast<CEdit*>(bound)) {
                m_pEdit = edit;  // its owner's object, used while the combo lives
            } else if (bound == nullptr) {
                m_pAttachedEdit = std::make_unique<CEdit>();
                if (m_pAttachedEdit->Attach(last))
                    m_pEdit = m_pAttachedEdit.get();
                else
                    m_pAttachedEdit.reset();
            }
        } else {
            auto edit = std::make_unique<CComboEdit>();
            if (edit->Create("", WS_CHILD | WS_VISIBLE, client, this, 1)) {
                edit->ModifyStyle(WS_BORDER, 0);
                edit->ShowWindow(SW_SHOW);
                m_pEdit = edit.get();
                m_pOwnedEdit = std::move(edit);
            }
        }
    }
    if (m_pDropDown == nullptr) {
        CRect screen = client;
        ClientToScreen(&screen);
        if (!MakeDropDown(screen)) return 0;
    }
    SetImageKeys(kImageKeys, 5, FALSE);
    SetFontKey("FONT_COMMOM");
    m_bInitialised = 1;
    OnImagesChanged();
    return 1;
}

void CDSComboBox::OnImagesChanged() {
    if (m_hWnd == nullptr || !m_bInitialised) return;
    int height = 0, widest = 0, buttonWidth = 0;
    for (int i = 0; i < 5; ++i) {
        skin::DSSkinImage* info = GetImageAlt(i);
        if (info == nullptr) continue;
        height = std::max(height, info->height);
        widest = std::max(widest, info->width);
        if (i >= 1) buttonWidth = std::max(buttonWidth, info->width);
    }
    if (GetStyle() & kImageObjectStyle) height = 23;
    CRect client;
    GetClientRect(&client);
    if (height > 0 && (client.Height() != height || client.Width() < widest)) {
        CRect window;
        GetWindowRect(&window);
        // Resizing comes back here through WM_SIZE with the new size.
        SetWindowPos(nullptr, 0, 0, std::max(client.Width(), widest), height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetClientRect(&client);
    }
    const int style = ComboStyle();
    if (style == kStyleSimple) {
        m_rcText = RECT{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
        m_rcButton = RECT{0, 0, 0, 0};
    } else {
        m_rcText = RECT{client.left + 2, client.top + 2, client.right - buttonWidth - 2,
                        client.bottom - 2};
        m_rcButton = RECT{client.right - buttonWidth - 1, client.top + 1, client.right - 1,
                          client.bottom - 1};
    }
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr && style != kStyleDropList)
        m_pEdit->SetWindowPos(nullptr, m_rcText.left, m_rcText.top, m_rcText.right - m_rcText.left,
                              m_rcText.bottom - m_rcText.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PositionDropDown();
}

void CDSComboBox::PositionDropDown() {
    if (m_hWnd == nullptr || m_pDropDown == nullptr || m_pDropDown->m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    const int height = m_pDropDown->GetDropHeight();
    const int width = m_nDropWidth > 0 ? m_nDropWidth : client.Width();
    CRect now;
    m_pDropDown->GetWindowRect(&now);
    const bool open = m_pDropDown->IsPoppedUp() != FALSE;
    if (now.left != client.left || now.top != client.bottom || now.Width() != width ||
        now.Height() != height) {
        m_pDropDown->SetWindowPos(nullptr, client.left, client.bottom, width, height,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        // An open drop-down stays inside the work area: pushed up over the combo, never above it.
        if (open) CDSPopUpWnd::KeepInWorkArea(m_pDropDown.get());
    }
    if (open) m_pDropDown->m_pList->RepaintNow();
}

// ---- Items -------------------------------------------------------------------------------------

int CDSComboBox::GetCount() const { return GetList() ? GetList()->GetCount() : 0; }

int CDSComboBox::GetCurSel() const { return GetList() ? GetList()->GetCurSel() : -1; }

int CDSComboBox::SetCurSel(int n) {
    CDSCBListBox* list = GetList();
    // A bad index changes nothing, the saved choice included.
    if (list == nullptr || list->SetCurSel(n) != 0) return -1;
    m_nSavedSel = n;
    if (Filtering() && n >= 0) SetEditText(list->GetTextPtr(n));
    Repaint();
    return 0;
}

CString CDSComboBox::GetText() const {
    CDSCBListBox* list = GetList();
    const int sel = list ? list->GetCurSel() : -1;
    if (sel == -1) return CString(m_strFreeText.c_str());
    const char* text = list->GetTextPtr(sel);
    return CString(text ? text : "");
}

int CDSComboBox::SetText(const char* text) {
    const int found = FindStringExact(0, text ? text : "");
    if (found < 0) m_strFreeText = text ? text : "";
    SetCurSel(found);
    SetEditText(text ? text : "");
    if (m_hWnd) Invalidate(FALSE);
    return 1;
}

DWORD_PTR CDSComboBox::GetItemData(int n) const {
    const CDSCBListBox::Item* item = GetList() ? GetList()->GetItem(n) : nullptr;
    return item ? item->data : 0;
}

int CDSComboBox::SetItemData(int n, DWORD_PTR data) {
    CDSCBListBox::Item* item = GetList() ? GetList()->GetItem(n) : nullptr;
    if (item == nullptr) return -1;
    item->data = data;
    return 0;
}

void CDSComboBox::GetLBText(int n, CString& out) const {
    if (GetList()) GetList()->GetText(n, out);
}

int CDSComboBox::GetLBText(int n, char* buffer, int size) const {
    return GetList() ? GetList()->GetTextBuffer(n, buffer, size) : -1;
}

int CDSComboBox::GetTextLength(int n) const { return GetList() ? GetList()->GetTextLength(n) : -1; }

int CDSComboBox::SetItemHeight(int n, int height) {
    return GetList() ? GetList()->SetItemHeight(n, height) : -1;
}

int CDSComboBox::GetItemHeight(int n) const { return GetList() ? GetList()->GetItemHeight(n) : -1; }

void CDSComboBox::FollowInsertion(int index) {
    if (m_nSavedSel >= index) ++m_nSavedSel;
}

void CDSComboBox::FollowDeletion(int index) {
    if (m_nSavedSel == index)
        m_nSavedSel = -1;
    else if (m_nSavedSel > index)
        --m_nSavedSel;
}

int CDSComboBox::AddString(const char* text) {
    CDSCBListBox* list = GetList();
    if (list == nullptr) return 0;
    const int index = list->AddString(text);
    if (index < 0) return 0;
    PositionDropDown();
    return index;
}

BOOL CDSComboBox::InsertString(int n, const char* text) {
    CDSCBListBox* list = GetList();
    if (list == nullptr) return FALSE;
    const int at = n == -1 ? list->GetCount() : n;
    if (list->InsertString(n, text) < 0) return FALSE;
    FollowInsertion(at);
    PositionDropDown();
    return TRUE;
}

BOOL CDSComboBox::InsertStringWithIcon(int n, const char* text, const char* iconKey) {
    CDSCBListBox* list = GetList();
    if (list == nullptr) return FALSE;
    const int at = n == -1 ? list->GetCount() : n;
    if (list->InsertStringWithIcon(n, text, iconKey) < 0) return FALSE;
    FollowInsertion(at);
    PositionDropDown();
    return TRUE;
}

BOOL CDSComboBox::DeleteString(int n) {
    CDSCBListBox* list = GetList();
    if (list == nullptr || list->DeleteString(n) < 0) return FALSE;
    FollowDeletion(n);
    PositionDropDown();
    Repaint();
    return TRUE;
}

int CDSComboBox::FindStringExact(int start, const char* text) const {
    return GetList() ? GetList()->FindStringExact(start, text) : -1;
}

int CDSComboBox::FindAndMark(int start, const char* text) {
    return GetList() ? GetList()->FindAndMark(start, text) : -1;
}

void CDSComboBox::ResetContent(BOOL freeItems) {
    CDSCBListBox* list = GetList();
    if (list != nullptr) {
        if (!Filtering()) {
            list->ResetContent(freeItems);
        } else {
            list->ResetContent(FALSE);
            if (freeItems) m_pFilterMaster.reset();
        }
    }
    m_nSavedSel = -1;
    PositionDropDown();
    Repaint();
}

// ---- Painting ----------------------------------------------------------------------------------

bool CDSComboBox::DrawClient(CDSBufferDC& buffer, int w, int h) {
    // The simple style keeps the platform's painting.
    const int style = ComboStyle();
    if (style != kStyleDropDown && style != kStyleDropList) return false;
    const std::uint32_t border = skin::SkinColour(skin::kComboBorderColour);
    const std::uint32_t back = skin::SkinColour(IsWindowEnabled() ? skin::kComboBackColour
                                                                  : skin::kComboDisabledBackColour);
    buffer.FillRect(RECT{0, 0, w, h}, border);
    buffer.FillRect(RECT{1, 1, w - 1, h - 1}, back);
    buffer.m_clrBk = back;
    CDSCBListBox* list = GetList();
    if (style == kStyleDropList && list != nullptr) {
        const int face = IsDroppedDown() ? m_nSavedSel : list->GetCurSel();
        const CDSCBListBox::Item* item = list->ShownItem(face);
        if (item != nullptr && !item->picture.empty()) {
            const int pw = static_cast<int>(item->picture.size() / std::max(1, item->height));
            buffer.DrawImageAt(3, 0, pw, item->height, item->picture.data(), 0, 0, pw, item->height,
                               pw, item->height);
        }
    }
    // A disabled combo shows the disabled button, whatever the mouse did before.
    const int state = IsWindowEnabled() ? m_nButtonState : kDisabled;
    const std::uint32_t* pixels = GetImage(1 + state);
    skin::DSSkinImage* info = GetImageAlt(1 + state);
    if (pixels != nullptr && info != nullptr && !::IsRectEmpty(&m_rcButton))
        skin::DrawSkinImage(&buffer, pixels, info, m_rcButton.left, m_rcButton.top,
                            m_rcButton.right, m_rcButton.bottom);
    return true;
}

void CDSComboBox::Repaint() {
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    RepaintNow();
}

void CDSComboBox::SetButtonState(int state, bool repaint) {
    m_nButtonState = state;
    if (repaint) Repaint();
}

// ---- Edit part ---------------------------------------------------------------------------------

CString CDSComboBox::EditText() const {
    CString text;
    if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) m_pEdit->GetWindowText(text);
    return text;
}

void CDSComboBox::SetEditText(const char* text) {
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == nullptr) return;
    if (std::strcmp(EditText().GetString(), text ? text : "") == 0) return;
    ++m_bSettingEdit;
    m_pEdit->SetWindowText(text ? text : "");
    --m_bSettingEdit;
}

void CDSComboBox::SelectEditText() {
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == nullptr) return;
    m_pEdit->SendMessage(EM_SETSEL, 0, -1);
    m_pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
}

void CDSComboBox::DropEditSelection() {
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == nullptr) return;
    m_pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
    m_pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
}

// ---- Notifications -----------------------------------------------------------------------------

bool CDSComboBox::NotifyParent(WORD code) {
    HWND self = m_hWnd;
    HWND parent = self ? ::GetParent(self) : nullptr;
    if (parent != nullptr)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(self), code),
                      reinterpret_cast<LPARAM>(self));
    return Alive(self);
}

bool CDSComboBox::SendToParent(UINT message) {
    HWND self = m_hWnd;
    HWND parent = self ? ::GetParent(self) : nullptr;
    if (parent != nullptr) ::SendMessage(parent, message, 0, 0);
    return Alive(self);
}

// ---- Filtering ---------------------------------------------------------------------------------

void CDSComboBox::OnEditTextChanged() {
    if (!Filtering() || m_pDropDown == nullptr || GetList() == nullptr) return;
    HWND self = m_hWnd;
    SetCurSel(-1);
    m_pDropDown->m_bKeepOpen = TRUE;
    const std::string filter = Lower(EditText().GetString());
    CDSCBListBox* list = GetList();
    if (m_pFilterMaster == nullptr)
        m_pFilterMaster = std::make_unique<std::vector<CDSCBListBox::ItemPtr>>(list->Items());
    std::vector<CDSCBListBox::ItemPtr> matching;
    for (const CDSCBListBox::ItemPtr& item : *m_pFilterMaster)
        if (ContainsAtCharacter(Lower(item->text), filter)) matching.push_back(item);
    list->ResetContent(FALSE);
    list->AppendItems(matching);
    PositionDropDown();
    if (!matching.empty()) {
        if (!m_pDropDown->IsPoppedUp()) {
            m_pDropDown->PopUp();
            if (!Alive(self) || m_pDropDown == nullptr) return;
            PositionDropDown();
        }
        if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) m_pEdit->SetFocus();
        if (!Alive(self) || m_pDropDown == nullptr) return;
        DropEditSelection();
        m_pDropDown->m_bKeepOpen = FALSE;
    } else {
        m_pDropDown->ClosePopUp(FALSE);
    }
}

// ---- Mouse -------------------------------------------------------------------------------------

void CDSComboBox::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    const int style = ComboStyle();
    if ((style == kStyleDropDown && ::PtInRect(&m_rcButton, point)) || style == kStyleDropList)
        SetButtonState(kPressed, true);
    m_bPressed = 1;
}

void CDSComboBox::OnMouseMove(UINT, CPoint point) {
    PositionDropDown();
    const int style = ComboStyle();
    CRect client;
    GetClientRect(&client);
    if (style == kStyleDropDown) {
        const int state = ::PtInRect(&m_rcButton, point) ? kHover : kNormal;
        if (state != m_nButtonState) SetButtonState(state, true);
    } else if (style == kStyleDropList && m_bPressed) {
        if (!client.PtInRect(point)) {
            if (m_nButtonState != kNormal) SetButtonState(kNormal, true);
            CRect drop;
            if (m_pDropDown != nullptr && m_pDropDown->m_hWnd != nullptr) {
                m_pDropDown->GetWindowRect(&drop);
                POINT screen = point;
                ClientToScreen(&screen);
                if (drop.PtInRect(screen)) {
                    // Pressing and dragging down into the list's place opens it.
                    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
                    m_bPressed = 0;
                    if (GetCount() > 0 && !m_pDropDown->IsPoppedUp()) m_pDropDown->PopUp();
                    return;
                }
            }
        } else if (m_nButtonState != kPressed) {
            SetButtonState(kPressed, true);
        }
    } else if (style == kStyleDropList && m_nButtonState != kHover) {
        SetButtonState(kHover, true);
    }
    if (!m_bTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        if (::TrackMouseEvent(&track)) m_bTrackingMouse = 1;
    }
}

LRESULT CDSComboBox::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSComboBox::OnMouseLeave() {
    m_bTrackingMouse = 0;
    SetButtonState(kNormal, true);
}

bool CDSComboBox::ToggleDropDown() {
    if (m_pDropDown == nullptr) return true;
    if (GetCount() == 0) return NotifyParent(CBN_DROPDOWN);  // the caller may fill the list
    if (m_pDropDown->IsPoppedUp())
        m_pDropDown->ClosePopUp(FALSE);
    else
        m_pDropDown->PopUp();
    return true;
}

void CDSComboBox::OnLButtonUp(UINT, CPoint point) {
    if (!m_bPressed) return;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bPressed = 0;
    HWND self = m_hWnd;
    const int style = ComboStyle();
    if (style == kStyleDropDown) {
        SetButtonState(::PtInRect(&m_rcButton, point) ? kHover : kNormal, true);
        PositionDropDown();
        SelectEditText();
        if (Filtering() && m_pDropDown != nullptr) {
            m_pDropDown->m_bKeepOpen = FALSE;
            if (m_pFilterMaster != nullptr) {
                GetList()->ResetContent(FALSE);
                GetList()->AppendItems(*m_pFilterMaster);
                PositionDropDown();
            }
            if (GetCount() > 0) {
                if (!m_pDropDown->IsPoppedUp()) {
                    m_pDropDown->PopUp();
                    if (!Alive(self) || m_pDropDown == nullptr) return;
                    PositionDropDown();
                }
                m_pDropDown->SetFocus();
            }
            return;
        }
        ToggleDropDown();
        return;
    }
    if (style == kStyleDropList) {
        SetButtonState(kNormal, true);
        PositionDropDown();
        ToggleDropDown();
    }
}

// ---- Keys and text -----------------------------------------------------------------------------

BOOL CDSComboBox::PreTranslateMessage(MSG* msg) {
    if (m_hWnd == nullptr || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)))
        return CDSControl::PreTranslateMessage(msg);
    const bool keyDown = msg->message == WM_KEYDOWN;
    if (keyDown && msg->wParam == VK_RETURN) {
        SendToParent(kEnterMessage);
        return TRUE;
    }
    if (keyDown && msg->wParam == VK_ESCAPE) {
        HWND self = m_hWnd;
        if (!SendToParent(kEscapeMessage)) return TRUE;
        if (Filtering() && m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) {
            SetEditText("");
            if (Alive(self)) OnEditTextChanged();
        }
        return TRUE;
    }
    if (!Filtering() || msg->message != WM_KEYUP) return CDSControl::PreTranslateMessage(msg);
    if (msg->wParam == VK_BACK) {
        if (EditText().IsEmpty()) {
            if (m_pDropDown != nullptr) {
                HWND self = m_hWnd;
                m_pDropDown->ClosePopUp(FALSE);
                if (!Alive(self) || m_pDropDown == nullptr) return TRUE;
                m_pDropDown->m_bKeepOpen = FALSE;
            }
            return CDSControl::PreTranslateMessage(msg);
        }
        if (m_pDropDown != nullptr) m_pDropDown->m_bKeepOpen = TRUE;
    }
    OnEditTextChanged();
    return TRUE;
}

void CDSComboBox::OnChar(UINT ch, UINT, UINT) {
    if (ch == VK_ESCAPE) {
        SendToParent(kEscapeMessage);
        return;
    }
    if (ch == VK_RETURN) {
        SendToParent(kEnterMessage);
        return;
    }
    Default();
}

LRESULT CDSComboBox::OnSetText(WPARAM, LPARAM) {
    if (m_pEdit == nullptr || m_pEdit->m_hWnd == nullptr) return 0;
    // The edit's own text is committed; the message's text is not read.
    const CString text = EditText();
    const int found = FindStringExact(0, text.GetString());
    if (found < 0) m_strFreeText = text.GetString();
    SetCurSel(found);
    Invalidate(FALSE);
    NotifyParent(CBN_SELCHANGE);
    return 0;
}

void CDSComboBox::OnSetFocus(CWnd* oldWnd) {
    CDSControl::OnSetFocus(oldWnd);
    NotifyParent(CBN_SETFOCUS);
}

void CDSComboBox::OnKillFocus(CWnd* newWnd) {
    if (newWnd != nullptr && IsDropDownWindow(newWnd->m_hWnd)) return;
    if (Filtering()) {
        if (m_pDropDown != nullptr) m_pDropDown->ClosePopUp(FALSE);
        return;
    }
    CDSControl::OnKillFocus(newWnd);
    HWND self = m_hWnd;
    if (!NotifyParent(CBN_SELENDCANCEL) || !NotifyParent(CBN_KILLFOCUS)) return;
    Invalidate(FALSE);
    if (Alive(self)) SendToParent(kEnterMessage);
}

void CDSComboBox::OnDestroy() {
    CDSControl::OnDestroy();
    CDSListBoxWnd::DeleteLater(std::move(m_pDropDown));
}

// ---- Commands ----------------------------------------------------------------------------------

BOOL CDSComboBox::OnListCommand(WORD code) {
    HWND self = m_hWnd;
    switch (code) {
        case LBN_SELCHANGE: {
            PositionDropDown();
            Repaint();
            if (!NotifyParent(CBN_SELCHANGE)) return FALSE;
            CDSCBListBox* list = GetList();
            if (list == nullptr) return TRUE;
            const int sel = list->GetCurSel();
            const char* text = sel >= 0 ? list->GetTextPtr(sel) : nullptr;
            SetEditText(text ? text : m_strFreeText.c_str());
            return Alive(self);
        }
        case CDSCBListBox::kHighlightChanged:
            return NotifyParent(kHighlightChanged);
        case CDSListBoxWnd::kButtonRowClicked:
            return OnDropDownCommand(code);
        default:
            return TRUE;
    }
}

BOOL CDSComboBox::OnEditCommand(WORD code) {
    if (code == EN_CHANGE && !m_bSettingEdit) {
        const CString text = EditText();
        const int found = FindStringExact(0, text.GetString());
        if (found < 0) m_strFreeText = text.GetString();
        SetCurSel(found);
    } else if (code == EN_SETFOCUS) {
        if (!Trimmed(EditText().GetString()).empty()) SelectEditText();
    }
    return TRUE;
}

BOOL CDSComboBox::OnDropDownCommand(WORD code) {
    HWND self = m_hWnd;
    switch (code) {
        case DSPN_OPENING:
            return NotifyParent(CBN_DROPDOWN);
        case DSPN_CLOSED:
            if (!NotifyParent(CBN_CLOSEUP)) return FALSE;
            SelectEditText();
            if (m_pEdit != nullptr && m_pEdit->m_hWnd != nullptr) m_pEdit->SetFocus();
            return Alive(self);
        case DSPN_CLOSEDOK:
            if (!NotifyParent(CBN_SELENDOK)) return FALSE;
            if (GetList() != nullptr) SetCurSel(GetList()->GetCurSel());
            return Alive(self);
        case DSPN_CLOSEDCANCEL:
            SetCurSel(m_nSavedSel);
            return NotifyParent(CBN_SELENDCANCEL);
        case CDSListBoxWnd::kButtonRowClicked:
            PositionDropDown();
            if (m_pDropDown != nullptr) m_pDropDown->ClosePopUp(FALSE);
            if (!Alive(self)) return FALSE;
            return NotifyParent(kButtonRowClicked);
        default:
            return TRUE;
    }
}

BOOL CDSComboBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND self = m_hWnd;
    const HWND from = reinterpret_cast<HWND>(lParam);
    const WORD code = HIWORD(wParam);
    BOOL alive = TRUE;
    CDSCBListBox* list = GetList();
    if (list != nullptr && from == list->m_hWnd && LOWORD(wParam) == CDSListBoxWnd::kListId)
        alive = OnListCommand(code);
    else if (m_pEdit != nullptr && from == m_pEdit->m_hWnd && from != nullptr)
        alive = OnEditCommand(code);
    else if (m_pDropDown != nullptr && from == m_pDropDown->m_hWnd && from != nullptr)
        alive = OnDropDownCommand(code);
    if (!alive || !Alive(self)) return TRUE;
    return CDSControl::OnCommand(wParam, lParam);
}

LRESULT CDSComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CDSListBoxWnd::Scope scope;
    CDSCBListBox* list = GetList();
    const char* text = reinterpret_cast<const char*>(lParam);
    const int n = static_cast<int>(wParam);
    switch (message) {
        case WM_KEYDOWN:
            if (list != nullptr && list->m_hWnd != nullptr)
                list->SendMessage(WM_KEYDOWN, wParam, lParam);
            return 1;
        case CB_GETEDITSEL:
        case CB_LIMITTEXT:
        case CB_SETEDITSEL:
            return 1;
        case CB_ADDSTRING:
            return AddString(text);
        case CB_DELETESTRING:
            return DeleteString(n);
        case CB_GETCOUNT:
            return GetCount();
        case CB_GETCURSEL:
            return GetCurSel();
        case CB_GETLBTEXT: {
            // The platform's form: the caller sized the buffer from CB_GETLBTEXTLEN.
            const int length = GetTextLength(n);
            if (length < 0 || text == nullptr) return CB_ERR;
            GetLBText(n, const_cast<char*>(text), length + 1);
            return length;
        }
        case CB_GETLBTEXTLEN:
            return GetTextLength(n);
        case CB_INSERTSTRING:
            return InsertString(n, text);
        case CB_RESETCONTENT:
            ResetContent(TRUE);
            return 0;
        case CB_FINDSTRING:
            return FindStringExact(n, text);
        case CB_SELECTSTRING:
            return FindAndMark(n, text);
        case CB_SETCURSEL:
            return SetCurSel(n);
        case CB_SHOWDROPDOWN:
        case 0x167:
            DropEditSelection();
            return 1;
        case CB_GETITEMDATA:
            return static_cast<LRESULT>(GetItemData(n));
        case CB_SETITEMDATA:
            return SetItemData(n, static_cast<DWORD_PTR>(lParam));
        case CB_SETITEMHEIGHT:
            return SetItemHeight(n, static_cast<int>(lParam));
        case CB_GETITEMHEIGHT:
            return GetItemHeight(n);
        default:
            return CDSControl::WindowProc(message, wParam, lParam);
    }
}

LRESULT CDSComboBox::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSComboBox>(hwnd, message, wParam, lParam);
}
