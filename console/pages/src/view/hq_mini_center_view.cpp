#include "console/pages/view/hq_mini_center_view.h"

#include <algorithm>

#include "console/common/request_dialogs.h"
#include "console/common/requests/my_view_window_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/my_view.h"
#include "console/core/notice_box.h"
#include "console/core/view_groups.h"
#include "console/data/data_host.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/pane_factory.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/view/hq_all_device_state_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "console/pages/view/window_item_text.h"
#include "platform/message_box.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_colour.h"

BEGIN_MESSAGE_MAP(HqMiniCenterView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(HqMiniCenterView::kEditMessage, OnEditItem)
ON_MESSAGE(HqMiniCenterView::kClearMessage, OnRemoveItem)
ON_MESSAGE(HqMiniCenterView::kMovedMessage, OnRefresh)
ON_MESSAGE(HqMiniCenterView::kSkipMenuMessage, OnSkipMenu)
ON_MESSAGE(HqMiniCenterView::kHidePageMessage, OnHidePage)
END_MESSAGE_MAP()

namespace {

constexpr unsigned kAllDevicesTitle = 34793;
constexpr unsigned kManageViewTitle = 34169;
constexpr unsigned kAllMonitorsTitle = 34792;
constexpr unsigned kMonitorViewTitle = 34295;
constexpr COLORREF kPaneNumberColour = RGB(230, 230, 255);

CHqDataDocoment* MiniDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool IsForwardedMessage(UINT message) {
    return message == WM_RBUTTONUP || message == WM_CONTEXTMENU || message == WM_SYSKEYDOWN ||
           (message >= WM_MOUSEMOVE && message <= WM_RBUTTONDOWN);
}

}  // namespace

HqMiniCenterView::HqMiniCenterView() {
    m_hooks.chooseItem = [this](int edit, std::string& text) {
        MyViewWindowRequest request;
        request.edit = edit;
        request.item = text;
        if (RunDialog(m_hWnd, request) != IDOK) return false;
        text = request.item;
        return true;
    };
    m_hooks.saveView = [](HqMyView& view) {
        return SaveMyView(view, GetDataHost().GetServerAddress()) != -1;
    };
    m_hooks.notice = [](const std::string& text, const std::string& caption, int type) {
        return ShowNoticeBox(text, caption, type);
    };
    m_hooks.currentView = [this]() -> HqMyView* {
        auto* page = dynamic_cast<HqCenterMyView*>(GetParent());
        return page != nullptr ? page->GetView() : nullptr;
    };
}

HqMiniCenterView::~HqMiniCenterView() = default;

BOOL HqMiniCenterView::CreatePane(CWnd* parent, int paneId) {
    m_nPaneIndex = paneId;
    return Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                  parent, static_cast<UINT>(kPaneControlIdBase + paneId));
}

BOOL HqMiniCenterView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int HqMiniCenterView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (m_pEmbedded && m_pEmbedded->m_hWnd != nullptr) m_pEmbedded->ShowWindow(SW_SHOW);
    return 0;
}

void HqMiniCenterView::OnDestroy() {
    DestroyEmbedded();
    CWnd::OnDestroy();
}

RECT HqMiniCenterView::EmbeddedRect() const {
    CRect client;
    GetClientRect(&client);
    return RECT{1, -29, 1 + client.Width() - 2, -29 + client.Height() + 28};
}

void HqMiniCenterView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (m_pEmbedded && m_pEmbedded->m_hWnd != nullptr) {
        const RECT r = EmbeddedRect();
        m_pEmbedded->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
}

BOOL HqMiniCenterView::OnEraseBkgnd(CDC*) { return TRUE; }

void HqMiniCenterView::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0) return;
    m_buffer.Paint(dc.GetSafeHdc(), w, h, [&](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(RECT{0, 0, width, height}, skin::SkinColour("MAINFRAME_BORDER"));
        buffer.FillRect(RECT{1, 1, width - 1, height - 1}, skin::SkinColour("EDIT_TEXT"));
        if (m_bBuilt) return;
        LOGFONT face{};
        face.lfHeight = std::max(1, height - 13);
        face.lfCharSet = DEFAULT_CHARSET;
        std::snprintf(face.lfFaceName, sizeof face.lfFaceName, "%s", "IMPACT");
        HFONT font = ::CreateFontIndirect(&face);
        HFONT old = buffer.SelectFont(font);
        buffer.m_clrText = 0xFF000000u |
                           (static_cast<std::uint32_t>(GetRValue(kPaneNumberColour)) << 16) |
                           (static_cast<std::uint32_t>(GetGValue(kPaneNumberColour)) << 8) |
                           GetBValue(kPaneNumberColour);
        buffer.m_nBkMode = 1;
        const std::string number = std::to_string(m_nPaneIndex + 1);
        RECT area{0, 10, width, height};
        buffer.DrawText(number.c_str(), static_cast<int>(number.size()), &area,
                        DT_CENTER | DT_TOP | DT_SINGLELINE, FALSE);
        buffer.SelectFont(old);
        ::DeleteObject(font);
    });
    if (m_bBuilt && m_bRefreshPending) {
        RedrawEmbedded();
        m_bRefreshPending = false;
    }
}

// ---- The item and the embedded view ----

void HqMiniCenterView::SetContent(const MyViewWindow& window) {
    m_pItem = &window;
    BuildView();
}

MyViewWindow* HqMiniCenterView::OwnRecord() const {
    HqMyView* view = m_hooks.currentView ? m_hooks.currentView() : nullptr;
    if (view == nullptr || m_pItem == nullptr) return nullptr;
    for (const auto& window : view->m_windows)
        if (window.get() == m_pItem) return window.get();
    return nullptr;
}

HWND HqMiniCenterView::GetContentWindow() const {
    return m_pEmbedded && m_pEmbedded->m_hWnd != nullptr ? m_pEmbedded->m_hWnd : nullptr;
}

void HqMiniCenterView::ForwardStateChange(TreeData* node) {
    if (HWND view = GetContentWindow())
        ::PostMessage(view, kStateChangeMessage, 0, reinterpret_cast<LPARAM>(node));
}

void HqMiniCenterView::DestroyEmbedded() {
    if (m_pEmbedded && m_pEmbedded->m_hWnd != nullptr) m_pEmbedded->DestroyWindow();
    m_pEmbedded.reset();
    m_nEmbeddedKind = kNoEmbedded;
}

void HqMiniCenterView::BuildView() {
    if (m_pItem == nullptr) return;
    DestroyEmbedded();
    m_bBuilt = false;
    m_strTitle.clear();
    m_nPaneIndex = m_pItem->m_nWindowNum >= 0 ? m_pItem->m_nWindowNum : m_nPaneIndex;
    if (m_hWnd == nullptr) return;
    const RECT r = EmbeddedRect();
    const UINT id = static_cast<UINT>(kPaneControlIdBase + m_nPaneIndex);
    CHqDataDocoment* document = MiniDocument();
    const int number = m_pItem->m_nViewId;
    if (m_pItem->m_nViewType == kManageViewItem) {
        auto page = std::make_unique<HqAllDeviceStateView>();
        if (!page->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, this, id))
            return;
        ViewGroupData* group = nullptr;
        if (number != -1 && document != nullptr)
            if (ManageViewList* groups = document->GetManageViews(0))
                for (ViewGroupData* g : *groups)
                    if (g != nullptr && g->zqId == number) group = g;
        page->SetEmbedded(true);
        page->SetCurrentGroup(group);
        page->SetRebuild(true);
        page->RefreshWith(HqAllDeviceStateView::kLabelName, HqAllDeviceStateView::kAllStates);
        if (number == -1)
            m_strTitle = NodeText(static_cast<int>(kAllDevicesTitle));
        else if (group != nullptr)
            m_strTitle = NodeText(static_cast<int>(kManageViewTitle)) + group->zqLable;
        m_pEmbedded = std::move(page);
        m_nEmbeddedKind = kManageEmbedded;
        m_bBuilt = true;
    } else if (m_pItem->m_nViewType == kMonitorViewItem) {
        auto page = std::make_unique<HqMonitorView>();
        if (!page->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, this, id))
            return;
        MonitorGroupData* group = nullptr;
        if (number != -1 && document != nullptr)
            if (MonitorViewList* groups = document->GetMonitorViews(0))
                for (MonitorGroupData* g : *groups)
                    if (g != nullptr && g->zqId == number) group = g;
        page->SetEmbedded(true);
        page->ShowGroup(group, number == -1);
        if (number == -1)
            m_strTitle = NodeText(static_cast<int>(kAllMonitorsTitle));
        else if (group != nullptr)
            m_strTitle = NodeText(static_cast<int>(kMonitorViewTitle)) + group->zqLable;
        m_pEmbedded = std::move(page);
        m_nEmbeddedKind = kMonitorEmbedded;
        m_bBuilt = true;
    }
    if (m_pEmbedded) m_pEmbedded->ShowWindow(SW_SHOW);
    Invalidate(FALSE);
}

void HqMiniCenterView::ForgetItem() {
    DestroyEmbedded();
    m_pItem = nullptr;
    m_bBuilt = false;
    m_strTitle.clear();
    Invalidate(FALSE);
}

void HqMiniCenterView::RedrawEmbedded() {
    if (!m_pEmbedded || m_pEmbedded->m_hWnd == nullptr) return;
    if (auto* manage = dynamic_cast<HqAllDeviceStateView*>(m_pEmbedded.get())) {
        manage->List().Relayout();
        manage->List().Redraw();
    } else if (auto* monitors = dynamic_cast<HqMonitorView*>(m_pEmbedded.get())) {
        if (monitors->List().m_hWnd != nullptr) monitors->List().Redraw();
    }
}

// ---- Messages ----

LRESULT HqMiniCenterView::OnEditItem(WPARAM, LPARAM) {
    HqMyView* view = m_hooks.currentView ? m_hooks.currentView() : nullptr;
    if (view == nullptr || !m_hooks.chooseItem) return 0;
    MyViewWindow* own = OwnRecord();
    std::string text = own != nullptr ? FormatWindowItem(*own) : std::string();
    if (!m_hooks.chooseItem(own != nullptr ? 1 : 0, text)) return 0;
    if (own != nullptr) {
        const MyViewWindow before = *own;
        ReadWindowItem(text, *own);
        own->m_nWindowNum = m_nPaneIndex;
        if (!m_hooks.saveView(*view)) {
            *own = before;
            m_hooks.notice(NodeText(static_cast<int>(kSaveFailedText)), std::string(), 0);
            return 0;
        }
    } else {
        auto added = std::make_unique<MyViewWindow>();
        added->m_nViewType = 0;
        added->m_nViewId = -1;
        ReadWindowItem(text, *added);
        added->m_nWindowNum = m_nPaneIndex;
        view->m_windows.push_back(std::move(added));
        if (!m_hooks.saveView(*view)) {
            view->m_windows.pop_back();
            m_hooks.notice(NodeText(static_cast<int>(kSaveFailedText)), std::string(), 0);
            return 0;
        }
        own = view->m_windows.back().get();
    }
    m_pItem = own;
    BuildView();
    return 1;
}

LRESULT HqMiniCenterView::OnRemoveItem(WPARAM, LPARAM) {
    HqMyView* view = m_hooks.currentView ? m_hooks.currentView() : nullptr;
    MyViewWindow* own = OwnRecord();
    if (view == nullptr || own == nullptr) return 0;
    if (m_hooks.notice(NodeText(static_cast<int>(kRemoveQuestion)),
                       NodeText(static_cast<int>(kRemoveCaption)), MB_YESNO) != kAnswerYes)
        return 0;
    auto& windows = view->m_windows;
    const auto at = std::find_if(windows.begin(), windows.end(),
                                 [own](const auto& window) { return window.get() == own; });
    const std::ptrdiff_t place = at - windows.begin();
    std::unique_ptr<MyViewWindow> taken = std::move(*at);
    windows.erase(at);
    if (!m_hooks.saveView(*view)) {
        // The record goes back where it was; the pane shows it on.
        windows.insert(windows.begin() + place, std::move(taken));
        m_hooks.notice(NodeText(static_cast<int>(kRemoveFailedText)), std::string(), 0);
        return 0;
    }
    ForgetItem();
    return 1;
}

void HqMiniCenterView::ClearWindowItem() {
    HqMyView* view = m_hooks.currentView ? m_hooks.currentView() : nullptr;
    MyViewWindow* own = OwnRecord();
    if (view != nullptr && own != nullptr) {
        auto& windows = view->m_windows;
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                                     [own](const auto& window) { return window.get() == own; }),
                      windows.end());
        m_pItem = nullptr;
        m_hooks.saveView(*view);
    }
    ForgetItem();
}

LRESULT HqMiniCenterView::OnRefresh(WPARAM, LPARAM) {
    m_bRefreshPending = true;
    RedrawEmbedded();
    Invalidate(FALSE);
    return 0;
}

LRESULT HqMiniCenterView::OnSkipMenu(WPARAM wParam, LPARAM lParam) {
    if (CWnd* parent = GetParent()) parent->PostMessage(kSkipMenuMessage, wParam, lParam);
    return 0;
}

LRESULT HqMiniCenterView::OnHidePage(WPARAM, LPARAM) {
    if (auto* page = dynamic_cast<CHqCenterChildView*>(GetParent())) page->HideOnClose();
    return 0;
}

LRESULT HqMiniCenterView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The pane's own input; what reaches the embedded view comes through PreTranslateMessage.
    CWnd* parent = GetParent();
    if (parent != nullptr && IsForwardedMessage(message)) {
        parent->SendMessage(message, static_cast<WPARAM>(m_nPaneIndex), lParam);
        if (message == WM_RBUTTONUP) return 0;
    } else if (parent != nullptr && message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        return parent->SendMessage(WM_KEYDOWN, VK_ESCAPE, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL HqMiniCenterView::PreTranslateMessage(MSG* message) {
    // The pane's own messages go through WindowProc.
    if (message == nullptr || message->hwnd == m_hWnd) return FALSE;
    CWnd* parent = GetParent();
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE && parent != nullptr) {
        parent->SendMessage(WM_KEYDOWN, VK_ESCAPE, message->lParam);
        return FALSE;
    }
    if (message->message == kFocusMessage) {
        SetFocus();
        return FALSE;
    }
    if (IsForwardedMessage(message->message) && parent != nullptr) {
        parent->SendMessage(message->message, static_cast<WPARAM>(m_nPaneIndex), message->lParam);
        if (message->message == WM_RBUTTONUP) return TRUE;
    }
    return FALSE;
}

std::unique_ptr<CWnd> MakeMiniCenterView(CWnd* parent, int paneId) {
    auto pane = std::make_unique<HqMiniCenterView>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}
