/*
 * Keeps one child report view per opened monitor type and shows one of them at a time below the
 * title strip. Messages carrying a type pointer lead to showing, retitling or closing. The views
 * are owned by m_views, while each type borrows its view through m_pView, and m_openTypes holds
 * the types in the order they were opened. These three have to change together, which is the work
 * of OnShowType and CloseTypeView.
 */
#include "console/pages/report/hq_multi_real_view.h"

#include <algorithm>

#include "console/common/real_monitor_type_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/report/hq_real_report_view.h"
#include "console/pages/report/report_page_events.h"

IMPLEMENT_DYNAMIC(CHqMultiRealView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqMultiRealView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqMultiRealView::kShowTypeMessage, OnShowTypeMessage)
ON_MESSAGE(CHqMultiRealView::kTypeChangedMessage, OnTypeChangedMessage)
ON_MESSAGE(CHqMultiRealView::kTypeDeletedMessage, OnTypeDeletedMessage)
END_MESSAGE_MAP()

CHqMultiRealView::CHqMultiRealView() : m_canUseReports(&LoggedInUserCanUseReports) {}
CHqMultiRealView::~CHqMultiRealView() = default;

// The cast is unchecked: m_pView must hold a CHqRealReportView or null. A null type gives null, so
// callers can pass m_pCurrentType before anything is open.
CHqRealReportView* CHqMultiRealView::ViewOf(const CRealMonitorTypeData* type) {
    return type != nullptr ? static_cast<CHqRealReportView*>(type->m_pView) : nullptr;
}

int CHqMultiRealView::OnCreate(LPCREATESTRUCT cs) {
    return CHqCenterChildView::OnCreate(cs) == -1 ? -1 : 0;
}

CRect CHqMultiRealView::ViewRect() {
    CRect client;
    GetClientRect(&client);
    client.top += kTitleHeight;
    return client;
}

void CHqMultiRealView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    CHqRealReportView* view = ViewOf(m_pCurrentType);
    // The base layout may run before a type is shown, when there is no view to move.
    if (view == nullptr || !::IsWindow(view->m_hWnd)) return;
    const CRect rect = ViewRect();
    view->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
}

// Brings an already open view back, or makes one. In both cases the previous view is hidden and
// the current type and its id are updated together.
void CHqMultiRealView::OnShowType(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    const int edit[] = {kEditItem};
    EnableCommandBarItems(kReportBar, edit, 1, m_canUseReports && m_canUseReports() ? TRUE : FALSE);
    CHqRealReportView* current = ViewOf(m_pCurrentType);
    if (CHqRealReportView* open = ViewOf(type)) {
        if (current != nullptr && current != open && m_nCurrentTypeId != type->m_nId)
            current->ShowWindow(SW_HIDE);
        m_pCurrentType = type;
        m_nCurrentTypeId = type->m_nId;
        // Hidden views are not resized with the page, so this one is fitted before it appears;
        // m_pCurrentType must already point to it.
        RecalcTitleLayout();
        open->ShowWindow(SW_SHOW);
        return;
    }
    auto view = std::make_unique<CHqRealReportView>();
    // Runs before the window and list exist, so a caller can adjust the view before SetType fills
    // it.
    if (m_viewMade) m_viewMade(*view);
    // On failure the unique_ptr frees the view, and the type, the list of views and the view now
    // on screen stay as they were.
    if (!view->Create(nullptr, type->m_strLabel.c_str(), WS_CHILD | WS_CLIPCHILDREN, ViewRect(),
                      this, m_nNextViewId++))
        return;
    // The list has to exist before SetType, which inserts columns and rows into it.
    view->CreateList(m_nNextListId++);
    view->SetType(type);
    type->m_pView = view.get();
    if (current != nullptr) current->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    m_views.push_back(std::move(view));
    m_pCurrentType = type;
    m_nCurrentTypeId = type->m_nId;
    RememberType(type);
}

void CHqMultiRealView::RememberType(CRealMonitorTypeData* type) {
    // At the limit the type opened longest ago is closed first, so the count does not pass
    // kMaxOpenTypes. Reopening a type does not move it back in this order.
    if (static_cast<int>(m_openTypes.size()) >= kMaxOpenTypes) CloseTypeView(nullptr);
    m_openTypes.push_back(type);
}

// Closes the view of the given type, or of the oldest open one for null, and returns the oldest
// type left, or null. Types are matched by id, so another object with the same id closes the view
// too; an id that is not open changes nothing.
CRealMonitorTypeData* CHqMultiRealView::CloseTypeView(CRealMonitorTypeData* type) {
    auto open = m_openTypes.begin();
    if (type != nullptr)
        open =
            std::find_if(m_openTypes.begin(), m_openTypes.end(),
                         [type](const CRealMonitorTypeData* t) { return t->m_nId == type->m_nId; });
    if (open != m_openTypes.end()) {
        // Fetched before m_pView is cleared, as it is the key for finding the owner in m_views.
        CHqRealReportView* view = ViewOf(*open);
        (*open)->m_pView = nullptr;
        m_openTypes.erase(open);
        auto owned = std::find_if(m_views.begin(), m_views.end(),
                                  [view](const auto& v) { return v.get() == view; });
        if (owned != m_views.end()) {
            // The window goes before its C++ object is erased.
            if (::IsWindow((*owned)->m_hWnd)) (*owned)->DestroyWindow();
            m_views.erase(owned);
        }
    }
    return m_openTypes.empty() ? nullptr : m_openTypes.front();
}

void CHqMultiRealView::OnTypeDeleted(CRealMonitorTypeData* type) {
    if (type == nullptr) return;
    if (m_pCurrentType != nullptr && m_nCurrentTypeId == type->m_nId) {
        if (CHqRealReportView* view = ViewOf(m_pCurrentType)) view->ShowWindow(SW_HIDE);
        // Closing the current type falls back to the oldest one still open, or to none with id -1.
        CRealMonitorTypeData* next = CloseTypeView(type);
        m_pCurrentType = next;
        m_nCurrentTypeId = next != nullptr ? next->m_nId : -1;
        if (CHqRealReportView* view = ViewOf(next)) {
            RecalcTitleLayout();
            view->ShowWindow(SW_SHOW);
        }
        return;
    }
    CloseTypeView(type);
}

void CHqMultiRealView::OnTypeChanged() {
    if (m_pCurrentType != nullptr) SetTitleText(m_pCurrentType->m_strLabel.c_str());
}

LRESULT CHqMultiRealView::OnShowTypeMessage(WPARAM, LPARAM lParam) {
    OnShowType(reinterpret_cast<CRealMonitorTypeData*>(lParam));
    return 0;
}

LRESULT CHqMultiRealView::OnTypeChangedMessage(WPARAM, LPARAM) {
    OnTypeChanged();
    return 0;
}

LRESULT CHqMultiRealView::OnTypeDeletedMessage(WPARAM, LPARAM lParam) {
    OnTypeDeleted(reinterpret_cast<CRealMonitorTypeData*>(lParam));
    return 0;
}

BOOL CHqMultiRealView::OnCommand(WPARAM wParam, LPARAM lParam) {
    CHqRealReportView* view = ViewOf(m_pCurrentType);
    // A high word of 0 is what menus send; accelerators carry 1 and pass straight to the base
    // class.
    if (view != nullptr && HIWORD(wParam) == 0) {
        switch (LOWORD(wParam)) {
            case kExportTextCommand:
                view->ExportToText();
                break;
            case kExportExcelCommand:
                view->ExportToExcel();
                break;
            case kRefreshCommand:
                view->RefreshValues();
                break;
            case kEditCommand:
                // The right is asked again here because the bar item was set when the type was
                // shown.
                if (!m_canUseReports || !m_canUseReports()) break;
                if (HWND tree = GetViewWindow(kReportsTreeCode))
                    ::SendMessage(tree, kTypeChangedMessage, 0,
                                  reinterpret_cast<LPARAM>(m_pCurrentType));
                break;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}
