#include "console/frame/hq_main_menu_view.h"

#include <algorithm>
#include <cstdio>

#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/main_menu_items.h"
#include "console/frame/open_help_file.h"
#include "platform/dc.h"
#include "platform/process.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CHqMainMenuView, CDSChildWnd)

BEGIN_MESSAGE_MAP(CHqMainMenuView, CDSChildWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
END_MESSAGE_MAP()

namespace {

constexpr char kFontKey[] = "FONT_COMMAND";
constexpr char kTextColourKey[] = "MAINMENU_TEXT";
constexpr char kBackKey[] = "MAINMENU_BACK";
constexpr char kBackEnglishKey[] = "MAINMENU_BACK_EN";
constexpr char kSeparatorKey[] = "MAINMENU_SEP_LINE";
constexpr char kSelectedKey[] = "MAINMENU_ITEM_SEL";
constexpr char kHoverKey[] = "MAINMENU_ITEM_OVER";
constexpr char kDownKey[] = "MAINMENU_ITEM_DOWN";
constexpr char kMenuViewHelpFile[] = "\\help\\WebHelp\\scr/Mainhelp.html";
constexpr int kItemPadding = 34;  // an item is this much wider than its text
constexpr int kLastItemInset = 10;
constexpr int kTextDrop = 9;  // the text sits this much below the item's top

void DrawMenuViewImage(CDSBufferDC& buffer, const char* key, int left, int top, int right,
                       int bottom) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    if (skin::GetSkinImage(key, &pixels, &info) && pixels != nullptr && info != nullptr)
        skin::DrawSkinImage(&buffer, pixels, info, left, top, right, bottom);
    skin::ReleaseSkinImage(key);
}

bool ThreadIsEnglish() { return PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_ENGLISH; }

}  // namespace

CHqMainMenuView::CHqMainMenuView() = default;

CHqMainMenuView::~CHqMainMenuView() = default;

void CHqMainMenuView::InitItems() {
    m_items.clear();
    for (int i = 0; i < static_cast<int>(kMainMenuItemRows.size()); ++i) {
        const MainMenuItemRow& row = kMainMenuItemRows[static_cast<size_t>(i)];
        // A pane row stands only behind the fixed items, and only for a pane of its own.
        if (i >= kMainMenuFirstPaneRow && (static_cast<int>(m_items.size()) != i ||
                                           GetLeftPaneConstructor(row.nTargetCode) == nullptr))
            break;
        Item item;
        item.nIndex = i;
        item.nTextId = row.nTextId;
        item.nTarget = row.nTargetCode;
        item.nPlace = row.nPlace;
        m_items.push_back(item);
    }
    m_nSelected = 0;
    m_nHover = -1;
    m_nPressed = -1;
    m_bPressed = 0;
}

void CHqMainMenuView::SetSelectedIndex(int index) {
    if (index < 0 || index >= GetItemCount()) index = 0;
    m_nSelected = index;
    Repaint();
}

int CHqMainMenuView::HitTest(POINT point) const {
    for (const Item& item : m_items) {
        if (::PtInRect(&item.rect, point)) return item.nIndex;
    }
    return -1;
}

std::vector<size_t> CHqMainMenuView::DisplayOrder(const std::vector<Item>& items) {
    std::vector<size_t> order(items.size());
    for (size_t n = 0; n < order.size(); ++n) order[n] = n;
    const auto place = [&items](size_t n) {
        return items[n].nPlace < 0 ? static_cast<int>(n) : items[n].nPlace;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&place](size_t a, size_t b) { return place(a) < place(b); });
    return order;
}

void CHqMainMenuView::LayoutItems(std::vector<Item>& items, int width,
                                  const std::function<int(const Item&)>& textWidth) {
    const std::vector<size_t> order = DisplayOrder(items);
    int reference = width;
    for (size_t n = order.size(); n-- > 0;) {
        Item& item = items[order[n]];
        const int w = textWidth(item);
        const int right = n + 1 == order.size() ? width - kLastItemInset : reference;
        item.rect = RECT{reference - w - kItemPadding, kItemTop, right, kItemBottom};
        reference = item.rect.left;
    }
}

int CHqMainMenuView::MeasureText(const std::string& text) {
    if (text.empty()) return 0;
    std::uint32_t pixel = 0;
    CDSBufferDC buffer;
    buffer.AttachBuffer(1, 1, &pixel);
    if (HFONT font = skin::GetSkinFontHandle(kFontKey)) buffer.SelectFont(font);
    const SIZE size = buffer.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
    buffer.Release();
    return static_cast<int>(size.cx);
}

std::string CHqMainMenuView::ItemText(const Item& item) {
    return LoadText(static_cast<unsigned>(item.nTextId));
}

std::string CHqMainMenuView::WebConsoleAddress(const std::string& server, int port) {
    char address[512];
    std::snprintf(address, sizeof address, "http://%s:%d", server.c_str(), port);
    return address;
}

void CHqMainMenuView::RecalcLayout() {
    RECT client{0, 0, 0, 0};
    if (m_hWnd != nullptr) ::GetClientRect(m_hWnd, &client);
    LayoutItems(m_items, client.right - client.left,
                [](const Item& item) { return MeasureText(ItemText(item)); });
}

void CHqMainMenuView::Render() {
    RECT client{};
    if (m_hWnd == nullptr || !::GetClientRect(m_hWnd, &client)) return;
    m_buffer.Compose(client.right, client.bottom,
                     [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CHqMainMenuView::Draw(CDSBufferDC& buffer, int width, int height) {
    RecalcLayout();
    buffer.FillRect(RECT{0, 0, width, height}, kBackColour);
    DrawMenuViewImage(buffer, ThreadIsEnglish() ? kBackEnglishKey : kBackKey, 0, 0, width, height);
    if (HFONT font = skin::GetSkinFontHandle(kFontKey)) buffer.SelectFont(font);
    buffer.m_clrText = skin::SkinColour(kTextColourKey, buffer.m_clrText);
    buffer.m_nBkMode = 1;

    const std::vector<size_t> order = DisplayOrder(m_items);
    const int last = order.empty() ? -1 : m_items[order.back()].nIndex;
    for (const Item& item : m_items) {
        const RECT& r = item.rect;
        const int i = item.nIndex;
        if (i != last)
            DrawMenuViewImage(buffer, kSeparatorKey, r.right - 1, 0, r.right + 1, height);
        const char* key = nullptr;
        if (i == m_nSelected) {
            key = i == m_nHover ? kDownKey : kSelectedKey;
        } else if (i == m_nHover) {
            key = kHoverKey;
        }
        if (key != nullptr)
            DrawMenuViewImage(buffer, key, r.left - 1, r.top, r.right + 1, r.bottom);
        if (i == m_nPressed && m_bPressed)
            DrawMenuViewImage(buffer, kDownKey, r.left - 1, r.top, r.right + 1, r.bottom);
        const std::string text = ItemText(item);
        RECT textRect{r.left, r.top + kTextDrop, r.right, r.bottom};
        buffer.DrawText(text.c_str(), static_cast<int>(text.size()), &textRect,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
    }
}

BOOL CHqMainMenuView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CDSChildWnd::PreCreateWindow(cs) || !PrepareFrameWindowClass(cs)) return FALSE;
    // The default creation draws a client edge; OnCreate takes it away again.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CHqMainMenuView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base takes the client edge away; the frame is computed anew so the items get the
    // whole window.
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (m_items.empty()) InitItems();
    return 0;
}

void CHqMainMenuView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

BOOL CHqMainMenuView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqMainMenuView::OnSize(UINT type, int cx, int cy) {
    CDSChildWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CHqMainMenuView::OnLButtonDown(UINT, CPoint point) {
    SetCapture();
    RecalcLayout();
    m_nPressed = HitTest(point);
    m_bPressed = 1;
    Repaint();
}

void CHqMainMenuView::OnMouseMove(UINT, CPoint point) {
    RecalcLayout();
    if (m_nPressed == -1) {
        const int hover = HitTest(point);
        if (hover != m_nHover) {
            m_nHover = hover;
            Repaint();
        }
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 1;
        m_bTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
}

LRESULT CHqMainMenuView::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracking = 0;
    m_nHover = -1;
    Repaint();
    return 0;
}

LRESULT CHqMainMenuView::OnMouseHover(WPARAM, LPARAM) { return 0; }

void CHqMainMenuView::OnLButtonUp(UINT, CPoint point) {
    ::ReleaseCapture();
    RecalcLayout();
    // Only a release over the item that was pressed chooses it, as the pages' tabs do.
    if (m_bPressed && m_nPressed != -1 && m_nPressed != m_nSelected &&
        HitTest(point) == m_nPressed) {
        ChooseItem(m_nPressed);
    }
    m_nPressed = -1;
    m_bPressed = 0;
    m_bTracking = 0;
    Repaint();
}

void CHqMainMenuView::ChooseItem(int index) {
    const int old = m_nSelected;
    m_nSelected = index;
    const Item& item = GetItem(index);
    if (item.nTarget == kMainMenuActionTarget) {
        if (index == kMainMenuWebConsoleItem) {
            CHqBaseApp* app = CHqBaseApp::GetInstance();
            const std::string address =
                app != nullptr ? WebConsoleAddress(app->GetServerAddress(), app->m_nWebPort)
                               : std::string();
            if (!address.empty())
                ::ShellExecute(m_hWnd, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
        } else if (index == kMainMenuHelpItem) {
            OpenHelpFile(kMenuViewHelpFile);
        }
        m_nSelected = old;
    }
    if (m_nSelected == old) return;
    LeftPaneData data;
    data.sourceCode = kViewCodeMainMenu;
    data.paneCode = item.nTarget;
    FireViewEvent(&data, kViewEventShowPane, m_hWnd, kViewCodeMainMenu);
}

void CHqMainMenuView::Repaint() {
    if (m_hWnd == nullptr) return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

CHqMainMenuView* FindMainMenuView() {
    HWND wnd = GetViewWindow(kViewCodeMainMenu);
    if (wnd == nullptr) return nullptr;
    return dynamic_cast<CHqMainMenuView*>(CWnd::FromHandlePermanent(wnd));
}
