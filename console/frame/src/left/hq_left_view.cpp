/*
 * Holds the left panes as child windows stacked in one place and shows one at a time. OnCreate
 * builds a pane for each row of kLeftPaneRows and registers its window under the row's code, by
 * which other code finds it. A kShowPaneMessage then changes which pane is visible, and the
 * destructor withdraws the registrations before the windows go. m_panes is indexed by the row
 * number, so each row number must be a valid index into it.
 */
#include "console/frame/hq_left_view.h"

#include <cstdint>

#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_left_child_view.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_store.h"

BEGIN_MESSAGE_MAP(CHqLeftView, CDSChildWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CHqLeftView::kShowPaneMessage, OnShowPane)
END_MESSAGE_MAP()

CHqLeftView::CHqLeftView() = default;

CHqLeftView::~CHqLeftView() {
    // The bus forgets the panes, and their windows (children of this one) go while their
    // objects still exist.
    for (const LeftPaneRow& row : kLeftPaneRows) {
        const auto& pane = m_panes[static_cast<std::size_t>(row.row)];
        // The entry is cleared only if it still names this pane's window; one registered since
        // under the same code is left alone.
        if (pane && pane->m_hWnd != nullptr && GetViewWindow(row.code) == pane->m_hWnd)
            RegisterViewWindow(row.code, nullptr);
    }
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

// Gives null for a row out of range, including the -1 that GetPaneByCode passes on for an unknown
// code, and for a slot whose pane was not created. The pane stays owned by m_panes.
CHqLeftChildView* CHqLeftView::GetPane(int row) const {
    if (row < 0 || row >= static_cast<int>(m_panes.size())) return nullptr;
    return m_panes[static_cast<std::size_t>(row)].get();
}

CHqLeftChildView* CHqLeftView::GetPaneByCode(int code) const {
    return GetPane(FindLeftPaneRow(code));
}

BOOL CHqLeftView::PreCreateWindow(CREATESTRUCT& cs) {
    return CDSChildWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CHqLeftView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDSChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    CRect client;
    GetClientRect(&client);
    // The inset applies to the left, top and bottom, while the right side is flush. With an inset
    // of 2, a client of 200 by 400 gives 2,2 to 200,398; OnSize must work out the same place.
    const CRect place(client.left + kPaneInset, client.top + kPaneInset, client.right,
                      client.bottom - kPaneInset);
    for (const LeftPaneRow& row : kLeftPaneRows) {
        auto& slot = m_panes[static_cast<std::size_t>(row.row)];
        // No null check is needed, since ConstructLeftPane falls back to a plain pane.
        slot = ConstructLeftPane(row.code);
        DWORD style = WS_CHILD | WS_CLIPCHILDREN;
        if (row.code == m_nCurrentPane) style |= WS_VISIBLE;
        const std::string text = row.textId != 0 ? LoadText(row.textId) : std::string();
        // The row number also serves as the child window's id.
        if (!slot->Create(nullptr, text.c_str(), style, place, this, static_cast<UINT>(row.row))) {
            // The later rows stay empty; the left frame itself is made.
            slot.reset();
            break;
        }
        RegisterViewWindow(row.code, slot->m_hWnd);
    }
    return 0;
}

void CHqLeftView::OnSize(UINT, int, int) {
    Default();
    CRect client;
    GetClientRect(&client);
    for (const auto& pane : m_panes) {
        // Slots after a failed creation are empty, and a pane's window may already be destroyed.
        if (!pane || !::IsWindow(pane->m_hWnd)) continue;
        pane->SetWindowPos(nullptr, client.left + kPaneInset, client.top + kPaneInset,
                           client.Width() - kPaneInset, client.Height() - 2 * kPaneInset,
                           SWP_NOZORDER);
    }
}

void CHqLeftView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [](CDSBufferDC& buffer, int width, int height) {
        buffer.FillRect(0, 0, width, height, frame_skin::Colour(frame_skin::kMainFrameBack));
    });
}

BOOL CHqLeftView::OnEraseBkgnd(CDC*) { return TRUE; }

// The pointer in lParam is read only during the call, so the message has to be sent rather than
// posted if the data lives on the sender's stack. Asking for the current pane does nothing, not
// even reapplying its tab. A code without a row still becomes current and hides all the panes.
LRESULT CHqLeftView::OnShowPane(WPARAM, LPARAM lParam) {
    const auto* data = reinterpret_cast<const LeftPaneData*>(lParam);
    if (data == nullptr) return 1;
    const int code = data->paneCode;
    if (code == m_nCurrentPane) return 1;
    m_nCurrentPane = code;
    for (const LeftPaneRow& row : kLeftPaneRows) {
        CHqLeftChildView* pane = m_panes[static_cast<std::size_t>(row.row)].get();
        if (pane == nullptr || !::IsWindow(pane->m_hWnd)) continue;
        if (row.code != code) {
            pane->ShowWindow(SW_HIDE);
            continue;
        }
        pane->ShowWindow(SW_SHOW);
        if (code == kViewCodeReportTree) {
            // Sent, not posted, so the handler has finished before ReapplyTab selects a tab below.
            if (HWND reports = GetViewWindow(kViewCodeReportTree))
                ::SendMessage(reports, kBuildReportTreesMessage, 0, 0);
        }
        pane->ReapplyTab();
    }
    return 1;
}
