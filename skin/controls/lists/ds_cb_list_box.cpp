/*
 * Holds and draws the rows of a drop-down list and reports clicks, highlights and keys to the
 * parent window as WM_COMMAND. MakeItem measures a text row when it is created, but Render draws
 * its text into a picture only when the row is first needed, and DrawClient copies that picture
 * over the background. m_nTopIndex, counted in rows, ties drawing, hit testing and the scroll bar
 * together. Changes to the rows keep m_nTotalHeight in step and then call OnImagesChanged, which
 * sets or hides the bar. A notification may destroy the list, so handlers ask Alive before they go
 * on.
 */
#include "skin/controls/ds_cb_list_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_list_box_wnd.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"

IMPLEMENT_DYNAMIC(CDSCBListBox, CDSControl)

BEGIN_MESSAGE_MAP(CDSCBListBox, CDSControl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_WM_KEYDOWN()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

// The section captions of the font pickers. Item texts are bytes of the process code page, so
// the captions are compared in that page (converted again when the page changes).
struct Captions {
    UINT page = 0;
    std::string recent, all;
};

const Captions& CaptionsNow() {
    static Captions captions;
    const UINT page = tarvex::ansi_code_page();
    // Page 0 marks captions that have not been converted yet, so the first call fills them in.
    if (captions.page != page) {
        captions.recent = tarvex::from_utf8("最近使用字体");
        captions.all = tarvex::from_utf8("所有字体");
        captions.page = page;
    }
    return captions;
}

bool IsCaptionText(const std::string& text) {
    const Captions& c = CaptionsNow();
    return text == c.recent || text == c.all;
}

bool IsRecentCaption(const std::string& text) { return text == CaptionsNow().recent; }

skin::DSSkinImage* ImageInfo(const char* key, std::uint32_t** pixels) {
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, pixels, &info);
    return info;
}

void DrawComboListKey(CDSBufferDC& buffer, const char* key, int left, int top, int right,
                      int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = ImageInfo(key, &pixels);
    skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
}

// The picture is as wide as the item, or wider where the text starts after an icon.
int PictureWidth(const CDSCBListBox::Item& item, int textWidth) {
    // Five pixels part the icon from the text. An icon of 16 and a text of 40 need 21 + 40 = 61,
    // more than the item width of 58 that Measure gives.
    const int textLeft = item.iconWidth > 0 ? item.iconWidth + 5 : 0;
    return std::max(item.width, textLeft + textWidth);
}

}  // namespace

CDSCBListBox::~CDSCBListBox() {
    if (m_hMeasureDC != nullptr) ::DeleteDC(m_hMeasureDC);
}

BOOL CDSCBListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSCBListBox, "", style, rect, parent, id);
}

BOOL CDSCBListBox::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSCBListBox);
}

int CDSCBListBox::AttachControl(CWnd* source, int ownerValue) {
    // A window that cannot be taken over is refused with 0 before the base class is called.
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSCBListBox::AdaptStyles() {
    // The low twelve bits mean something different in each window class, so those that a control
    // brings along are cleared together with the private ones.
    if (m_hWnd == nullptr) return;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>(GetStyle() & ~0xFFFu & ~kPrivateStyles));
}

int CDSCBListBox::InitControl() {
    // Keeps the list's own drawing off the scroll bar, which is its child window.
    ModifyStyle(0, WS_CLIPCHILDREN);
    SetFontKey("FONT_COMMOM");
    CRect client;
    GetClientRect(&client);
    // The bar starts without WS_VISIBLE; OnImagesChanged shows it when the rows overflow. The
    // check keeps a second call from creating another bar.
    if (m_vertBar.m_hWnd == nullptr)
        m_vertBar.Create(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, client, this, kVertBarId);
    if (m_vertBar.m_hWnd != nullptr)
        m_vertBar.SetWindowPos(nullptr, 0, 2, client.Width(), std::max(0, client.Height() - 4),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    OnImagesChanged();
    m_bInitialised = 1;
    return 1;
}

void CDSCBListBox::OnImagesChanged() {
    if (m_hWnd == nullptr || m_vertBar.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // The bar's own flag: IsWindowVisible answers false while the drop-down is hidden.
    const bool shown = (m_vertBar.GetStyle() & WS_VISIBLE) != 0;
    // The rows start 2 pixels down: 98 pixels of rows just fit a client height of 100, and 99
    // bring up the bar.
    if (2 + m_nTotalHeight <= client.Height()) {
        if (shown) m_vertBar.ShowWindow(SW_HIDE);
        return;
    }
    // The bar counts in rows, not pixels, so its position is m_nTopIndex itself.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    GetCount(),
                    static_cast<UINT>(GetVisibleCount()),
                    m_nTopIndex,
                    0};
    // Drawn now only where it shows: a hidden drop-down's bar is painted when it opens, so
    // filling a closed combo costs no pixels.
    m_vertBar.SetScrollInfo(info, IsWindowVisible());
    // Shown only after its range is set, so it does not appear with old numbers.
    if (!shown) m_vertBar.ShowWindow(SW_SHOW);
}

void CDSCBListBox::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Laid over the whole width: its right alignment makes it a strip at the right edge.
    if (m_vertBar.m_hWnd != nullptr)
        m_vertBar.SetWindowPos(nullptr, 0, 2, cx, std::max(0, cy - 4),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    OnImagesChanged();
}

HFONT CDSCBListBox::ItemFont(const Item& item, bool* owned) {
    *owned = false;
    if ((item.flags & kOwnFace) && !item.faceName.empty()) {
        HFONT font =
            ::CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, item.faceName.c_str());
        // *owned tells the caller to delete this font. The skin font returned at the end is shared
        // and must not be deleted; it also serves when the item's own face cannot be created.
        if (font != nullptr) {
            *owned = true;
            return font;
        }
    }
    return GetSkinFont();
}

void CDSCBListBox::Measure(Item& item) {
    if (item.flags & kWithIcon) {
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = ImageInfo(item.iconKey.c_str(), &pixels);
        // A missing picture leaves the width at 0, and the text then starts at the left edge.
        item.iconWidth = info ? info->width : 0;
    }
    int textWidth = 0;
    // Made on first use and kept for later rows; the destructor deletes it.
    if (m_hMeasureDC == nullptr) m_hMeasureDC = ::CreateCompatibleDC(nullptr);
    if (m_hMeasureDC != nullptr && !item.text.empty()) {
        bool owned = false;
        HFONT font = ItemFont(item, &owned);
        HGDIOBJ old = ::SelectObject(m_hMeasureDC, font);
        RECT r{0, 0, 0, 21};
        ::DrawText(m_hMeasureDC, item.text.c_str(), static_cast<int>(item.text.size()), &r,
                   DT_CALCRECT | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(m_hMeasureDC, old);
        // Waits until the old font is back in the DC, since a font must not be deleted while it is
        // selected.
        if (owned) ::DeleteObject(font);
        textWidth = r.right - r.left;
    }
    // Render takes this sum apart again to get the text width, so the two must change together. A
    // text of 40 and an icon of 16 give 58.
    item.width = textWidth + item.iconWidth + 2;
    item.height = kItemHeight;
}

void CDSCBListBox::Render(Item& item) {
    // The picture is a cache: a row that has one is not drawn again until SetItemHeight empties
    // it. Captions get a skin image in DrawClient and need none.
    if (!item.picture.empty() || item.caption || !(item.flags & kTextItem)) return;
    bool owned = false;
    HFONT font = ItemFont(item, &owned);
    // The text's own width again, for a picture wide enough to hold it after an icon.
    const int textWidth = item.width - item.iconWidth - 2;
    const int width = std::max(1, PictureWidth(item, textWidth));
    const int height = std::max(1, item.height);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::uint32_t colour = skin::SkinColour("LISTBOX_TEXT_NOR", 0xFF000000);
    // The text is laid out on white, then each pixel's coverage is read back from how far it
    // moved from white towards the text colour: the picture holds the text colour with that
    // coverage as alpha, so it composes cleanly over the white rows and the selection alike.
    std::vector<std::uint32_t> white(count, 0xFFFFFFFF);
    {
        CDSBufferDC buffer;
        // The buffer takes the height before the width.
        buffer.AttachBuffer(height, width, white.data());
        buffer.SelectFont(font);
        buffer.m_clrText = colour;
        buffer.m_clrBk = 0xFFFFFFFF;
        buffer.m_nBkMode = 1;
        RECT r{item.iconWidth > 0 ? item.iconWidth + 5 : 0, 0, width, height};
        buffer.DrawText(item.text.c_str(), static_cast<int>(item.text.size()), &r,
                        DT_VCENTER | DT_SINGLELINE, FALSE);
        buffer.Release();
    }
    // Comes after the buffer that used the font has been released.
    if (owned) ::DeleteObject(font);
    item.picture.assign(count, 0);
    const std::uint32_t rgb = colour & 0x00FFFFFF;
    // The largest distance from white among the text colour's three channels stands for full
    // coverage. For 0x336699 it is 204, from the channel 0x33.
    int span = 0;
    for (int shift : {0, 8, 16})
        span = std::max(span, 255 - static_cast<int>((rgb >> shift) & 0xFF));
    for (std::size_t i = 0; i < count; ++i) {
        int moved = 0;
        for (int shift : {0, 8, 16})
            moved = std::max(moved, 255 - static_cast<int>((white[i] >> shift) & 0xFF));
        // The pixel is still white, so it stays fully transparent.
        if (moved == 0) continue;
        // With a span of 204, a pixel that moved by 102 gets alpha 102 * 255 / 204 = 127.
        const int alpha = span > 0 ? std::min(255, moved * 255 / span) : 255;
        item.picture[i] = (static_cast<std::uint32_t>(alpha) << 24) | rgb;
    }
    if (item.iconWidth > 0) {
        CDSBufferDC buffer;
        buffer.AttachBuffer(height, width, item.picture.data());
        const int w = item.iconWidth;
        // The icon goes on after the coverage pass, which would have turned it into plain text
        // colour. A width of 16 puts it at 2 to 18, both across and down.
        DrawComboListKey(buffer, item.iconKey.c_str(), 2, 10 - w / 2, 2 + w, 10 - w / 2 + w);
        buffer.Release();
    }
}

CDSCBListBox::ItemPtr CDSCBListBox::MakeItem(const ItemDesc& desc) {
    auto item = std::make_shared<Item>();
    item->flags = desc.flags;
    item->text = desc.text ? desc.text : "";
    if (desc.dataText) item->dataText = desc.dataText;
    if (desc.iconKey) item->iconKey = desc.iconKey;
    if (desc.faceName) item->faceName = desc.faceName;
    // Without a key there is no icon to look up, so the flag must be gone before Measure tests it.
    if (item->iconKey.empty()) item->flags &= ~kWithIcon;
    item->caption = IsCaptionText(item->text);
    if (item->flags & kTextItem) Measure(*item);
    return item;
}

int CDSCBListBox::AddString(const char* text) { return InsertItem(-1, ItemDesc{kTextItem, text}); }

int CDSCBListBox::InsertString(int index, const char* text) {
    return InsertItem(index, ItemDesc{kTextItem, text});
}

int CDSCBListBox::InsertStringWithIcon(int index, const char* text, const char* iconKey) {
    return InsertItem(index, ItemDesc{kTextItem | kWithIcon, text, nullptr, iconKey});
}

int CDSCBListBox::InsertItem(int index, const ItemDesc& desc) {
    // -1 appends, and GetCount() itself is allowed too: it inserts behind the last row.
    if (index < -1 || index > GetCount()) return -1;
    ItemPtr item = MakeItem(desc);
    m_nTotalHeight += item->height;
    int result = 0;
    if (index == -1) {
        m_items.push_back(std::move(item));
        result = GetCount() - 1;
    } else {
        m_items.insert(m_items.begin() + index, std::move(item));
        // The indices move along with their rows: a selection at 3 becomes 4 when a row goes in at
        // 2. A value of -1, no row, is below the index and stays.
        for (int* tracked : {&m_nCurSel, &m_nSelCopy, &m_nCaret})
            if (*tracked >= index) ++*tracked;
    }
    OnImagesChanged();
    RepaintNow();
    return result;
}

int CDSCBListBox::AppendItem(ItemPtr item) {
    if (item == nullptr) return -1;
    // The item comes in as it is, with its measured height and any picture already drawn; nothing
    // is measured again.
    m_nTotalHeight += item->height;
    m_items.push_back(std::move(item));
    OnImagesChanged();
    RepaintNow();
    return GetCount() - 1;
}

int CDSCBListBox::AppendItems(const std::vector<ItemPtr>& items) {
    for (const ItemPtr& item : items) {
        if (item == nullptr) continue;
        m_nTotalHeight += item->height;
        m_items.push_back(item);
    }
    // One layout and one repaint serve the whole batch. The result is the row count, where
    // AppendItem gives the index of the new row.
    OnImagesChanged();
    RepaintNow();
    return GetCount();
}

const CDSCBListBox::Item* CDSCBListBox::ShownItem(int index) {
    if (BadIndex(index)) return nullptr;
    // Drawn on demand, so the caller gets the picture of a text row even if it has not been on
    // screen yet.
    Render(*m_items[index]);
    return m_items[index].get();
}

LRESULT CDSCBListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CDSListBoxWnd::Scope scope;
    return CDSControl::WindowProc(message, wParam, lParam);
}

int CDSCBListBox::DeleteString(int index) {
    if (BadIndex(index)) return -1;
    m_nTotalHeight -= m_items[index]->height;
    m_items.erase(m_items.begin() + index);
    // The deleted row's own index becomes -1 and later ones move down: after deleting row 2, a
    // selection at 5 becomes 4.
    for (int* tracked : {&m_nCurSel, &m_nSelCopy, &m_nCaret}) {
        if (*tracked == index)
            *tracked = -1;
        else if (*tracked > index)
            --*tracked;
    }
    // An empty list gives min(0, -1) = -1, which max brings back to 0.
    m_nTopIndex = std::max(0, std::min(m_nTopIndex, GetCount() - 1));
    OnImagesChanged();
    RepaintNow();
    return GetCount();
}

void CDSCBListBox::ResetContent(BOOL freeItems) {
    // A picture is dropped only if this list is the item's sole holder; an item shared through its
    // ItemPtr keeps it.
    if (freeItems)
        for (ItemPtr& item : m_items)
            if (item.use_count() == 1) item->picture = {};
    m_items.clear();
    m_nTotalHeight = 0;
    m_nCurSel = m_nSelCopy = m_nCaret = -1;
    m_nTopIndex = 0;
    if (m_hWnd != nullptr) OnImagesChanged();
}

int CDSCBListBox::GetText(int index, CString& out) const {
    if (BadIndex(index)) return -1;
    out = m_items[index]->text.c_str();
    return 0;
}

int CDSCBListBox::GetTextBuffer(int index, char* buffer, int size) const {
    if (BadIndex(index) || buffer == nullptr || size < 1) return -1;
    const std::string& text = m_items[index]->text;
    std::size_t n = 0;
    while (n < text.size()) {
        const std::size_t step = static_cast<std::size_t>(tarvex::ansi_char_length(text, n));
        // Only whole characters are copied, and one byte is kept for the closing zero: a buffer of
        // 6 takes two two-byte characters, since a third would need 7.
        if (n + step > static_cast<std::size_t>(size - 1)) break;
        n += step;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return 0;
}

int CDSCBListBox::GetTextLength(int index) const {
    return BadIndex(index) ? -1 : static_cast<int>(m_items[index]->text.size());
}

const char* CDSCBListBox::GetTextPtr(int index) const {
    return BadIndex(index) ? nullptr : m_items[index]->text.c_str();
}

int CDSCBListBox::SetCurSel(int index) {
    if (index >= GetCount() || index < -1) return -1;
    // Sets the indices only, without a repaint or a message to the parent; -1 clears the
    // selection.
    m_nCurSel = m_nSelCopy = m_nCaret = index;
    return 0;
}

int CDSCBListBox::SetTopIndex(int index) {
    if (BadIndex(index)) return -1;
    if (index != m_nTopIndex) {
        m_nTopIndex = index;
        RepaintNow();
        // Keeps the thumb on the new top row when the move came from the wheel, the keyboard or
        // the owner.
        if (m_vertBar.m_hWnd != nullptr) m_vertBar.SetScrollPos(m_nTopIndex, TRUE);
    }
    return 0;
}

int CDSCBListBox::FindStringExact(int start, const char* text) const {
    if (text == nullptr || start >= GetCount()) return -1;
    // A negative start searches from the first row. The texts must match byte for byte.
    for (int i = std::max(start, 0); i < GetCount(); ++i)
        if (m_items[i]->text == text) return i;
    return -1;
}

int CDSCBListBox::FindAndMark(int start, const char* text) {
    const int found = FindStringExact(start, text);
    if (found >= 0) m_items[found]->mark = 1;
    return found;
}

int CDSCBListBox::GetVisibleCount() const {
    if (m_hWnd == nullptr) return 0;
    CRect client;
    GetClientRect(&client);
    int count = 0, sum = 0;
    for (int i = m_nTopIndex; i < GetCount(); ++i) {
        sum += m_items[i]->height;
        // A row cut off at the bottom does not count.
        if (sum > client.Height()) break;
        ++count;
    }
    return count;
}

int CDSCBListBox::SetItemHeight(int index, int height) {
    if (BadIndex(index)) return -1;
    Item& item = *m_items[index];
    // Only the difference goes into the total: a change from 20 to 26 adds 6.
    m_nTotalHeight += height - item.height;
    item.height = height;
    item.picture = {};  // drawn again at the new height
    OnImagesChanged();
    return 0;
}

int CDSCBListBox::GetItemHeight(int index) const {
    return BadIndex(index) ? -1 : m_items[index]->height;
}

int CDSCBListBox::RenderedCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const ItemPtr& i) { return !i->picture.empty(); }));
}

int CDSCBListBox::HitTest(CPoint point, int top, int inset) const {
    CRect client;
    GetClientRect(&client);
    if (point.x < inset || point.x >= client.Width() - inset) return -1;
    int y = top;
    for (int i = m_nTopIndex; i < GetCount() && y < client.Height(); ++i) {
        const int h = m_items[i]->height;
        // With rows 20 high and top at 2, y 45 lies within 42 to 61, the third row on screen.
        if (point.y >= y && point.y < y + h) return i;
        y += h;
    }
    return -1;
}

void CDSCBListBox::Notify(WORD code) {
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

bool CDSCBListBox::Alive(HWND self) const {
    // Reads no field of the object, just the handle saved beforehand and the object's address; the
    // lookup also catches a handle that now belongs to another object.
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

void CDSCBListBox::RepaintNow() {
    // A hidden list changes no pixel: nothing to draw.
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    CDSControl::RepaintNow();
}

bool CDSCBListBox::DrawClient(CDSBufferDC& buffer, int w, int h) {
    std::uint32_t border = skin::SkinColour("MAINFRAME_BORDER", 0xFF8A9AAA);
    buffer.FillRect(RECT{0, 0, w, h}, border);
    buffer.FillRect(RECT{1, 1, w - 1, h - 1}, 0xFFFFFFFF);
    // The rows end short of the bar while it shows, otherwise just inside the border.
    const int right = w - (m_vertBar.m_hWnd && (m_vertBar.GetStyle() & WS_VISIBLE) ? 18 : 1);
    std::uint32_t* selPixels = nullptr;
    skin::DSSkinImage* selInfo = ImageInfo("TOOLBARVIEW_ITEM_BACK_SEL", &selPixels);
    const int selHeight = selInfo ? selInfo->height : kItemHeight;
    int y = 2;
    for (int i = m_nTopIndex; i < GetCount() && y < h; ++i) {
        Item& item = *m_items[i];
        if (item.caption) {
            DrawComboListKey(
                buffer,
                IsRecentCaption(item.text) ? "CBLISTBOX_FREQ_FONT_BACK" : "CBLISTBOX_ALL_FONT_BACK",
                1, y, right, y + item.height);
        } else {
            if (i == m_nCurSel)
                skin::DrawSkinImage(&buffer, selPixels, selInfo, 1, y, right,
                                    std::min(y + selHeight, h - 1));
            Render(item);
            if (!item.picture.empty()) {
                // The picture stores no width, so it is worked out from the pixel count. This
                // holds only while the row has the height it was drawn with, which is why
                // SetItemHeight drops the picture.
                const int pw = static_cast<int>(item.picture.size() / std::max(1, item.height));
                buffer.DrawImageAt(5, y, pw, item.height, item.picture.data(), 0, 0, pw,
                                   item.height, pw, item.height);
            }
        }
        y += item.height;
    }
    return true;
}

void CDSCBListBox::OnLButtonDown(UINT, CPoint) {
    // The list never takes the focus: the combo (or its edit) keeps it.
    if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    m_bPressed = 1;
    RepaintNow();
    Default();
}

void CDSCBListBox::OnLButtonUp(UINT, CPoint point) {
    // The capture goes first, before the parent gets a chance to close or destroy the list.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bPressed = 0;
    const int hit = HitTest(point, 2, 3);
    if (hit >= 0 && !m_items[hit]->caption) {
        m_nCurSel = m_nSelCopy = m_nCaret = hit;
        RepaintNow();
        HWND self = m_hWnd;
        Notify(LBN_SELCHANGE);
        // The choice closes the drop-down, and the owner may rebuild or destroy the combo.
        if (!Alive(self)) return;
    }
    RepaintNow();
    Default();
}

void CDSCBListBox::OnMouseMove(UINT, CPoint point) {
    const int hit = HitTest(point, 1, 1);
    // Moves within the highlighted row end here, so the parent gets one message per change of row.
    // Captions cannot be highlighted by the mouse.
    if (hit < 0 || hit == m_nCurSel || m_items[hit]->caption) return;
    // Hovering moves m_nCurSel alone; m_nSelCopy and m_nCaret keep the last choice.
    m_nCurSel = hit;
    HWND self = m_hWnd;
    Notify(kHighlightChanged);
    if (!Alive(self)) return;
    RepaintNow();
}

// Answered without any action, so resting the mouse does not change the highlight.
LRESULT CDSCBListBox::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CDSCBListBox::OnMouseLeave() {}

BOOL CDSCBListBox::OnMouseWheel(UINT, short delta, CPoint) {
    int top = m_nTopIndex + (delta < 0 ? 1 : delta > 0 ? -1 : 0);
    // With 20 rows and 8 of them visible, the top stops at 12; max stops an upward turn at row 0.
    top = std::max(0, std::min(top, GetCount() - GetVisibleCount()));
    SetTopIndex(top);
    return TRUE;
}

LRESULT CDSCBListBox::OnVScroll(WPARAM wParam, LPARAM lParam) {
    // The bar's own field: the message word loses positions past 65,535.
    if (reinterpret_cast<HWND>(lParam) == m_vertBar.m_hWnd) SetTopIndex(m_vertBar.m_nPos);
    return DefWindowProc(WM_VSCROLL, wParam, lParam);
}

void CDSCBListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int c = m_nCaret;
    const int page = GetVisibleCount();
    HWND self = m_hWnd;
    int result = c;
    switch (key) {
        case VK_RETURN:
            SetCurSel(c);
            Notify(LBN_SELCHANGE);
            // The first message may already have destroyed the list, and then the second must not
            // be sent.
            if (Alive(self)) Notify(LBN_SELCANCEL);
            return;
        case VK_ESCAPE:
            Notify(LBN_SELCANCEL);
            return;
        case VK_PRIOR:
            result = c - page;
            break;
        case VK_NEXT:
            result = c + page;
            break;
        case VK_END:
            result = GetCount() - 1;
            break;
        case VK_HOME:
            result = 0;
            break;
        case VK_LEFT:
        case VK_UP:
            result = c - 1;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            result = c + 1;
            break;
        default:
            CWnd::OnKeyDown(key, repeat, flags);
            return;
    }
    // Without rows the upper bound below would be -1, and std::clamp needs it not to be under the
    // lower one.
    if (m_items.empty()) return;
    // Page Up from row 3 with 8 visible rows gives -5, which becomes 0.
    result = std::clamp(result, 0, GetCount() - 1);
    if (result < m_nTopIndex)
        SetTopIndex(result);
    else if (result - m_nTopIndex > page)
        SetTopIndex(result - page);
    // Stored before the notification, since the object may be gone after it.
    m_nCaret = result;
    // Pressing on against either end of the list leaves the row as it is and sends nothing.
    if (result != m_nCurSel) {
        m_nCurSel = m_nSelCopy = result;
        Notify(LBN_SELCHANGE);
        if (!Alive(self)) return;
    }
    RepaintNow();
}

LRESULT CDSCBListBox::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSCBListBox>(hwnd, message, wParam, lParam);
}
