#include "console/frame/status_ticker.h"

#include <mutex>
#include <utility>

#include "console/core/pending_notices.h"
#include "platform/geometry.h"
#include "skin/bars/ds_status_bar.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

}  // namespace

CStatusTicker::CStatusTicker(CWnd& owner, CDSStatusBar& bar, Describe describe)
    : m_owner(owner), m_bar(bar), m_describe(std::move(describe)) {}

void CStatusTicker::Start() {
    Guard guard(GetPendingNoticeLock());
    std::size_t& index = GetPendingNoticePosition();
    const std::size_t count = GetPendingNotices().size();
    if (index == 0 || count == 0) ::SetTimer(m_owner.m_hWnd, kTimer, kStepMs, nullptr);
    if (index > count) index = 0;
}

int CStatusTicker::AreaRight() const {
    CRect client;
    m_bar.GetClientRect(&client);
    return client.right - kRightMargin - kButtonWidth * m_bar.GetPaneCount();
}

void CStatusTicker::Step() {
    if (!::IsWindow(m_bar.m_hWnd)) return;
    CRect client;
    m_bar.GetClientRect(&client);
    std::string shown;
    std::string server;
    bool empty = false;
    bool missing = false;
    {
        // Only copies leave the lock: another thread may free a notice right after.
        Guard guard(GetPendingNoticeLock());
        const auto& notices = GetPendingNotices();
        std::size_t& index = GetPendingNoticePosition();
        if (notices.empty()) {
            empty = true;
        } else {
            if (index >= notices.size()) index = 0;
            const PendingNotice* notice = GetListItemAt(notices, index);
            if (notice == nullptr) {
                missing = true;
            } else {
                shown = notice->m_strShown.GetString();
                server = notice->m_strServer.GetString();
            }
        }
    }
    if (empty) {
        ::KillTimer(m_owner.m_hWnd, kTimer);
        m_nOffset = kStartOffset;
        m_bDescribed = false;
        m_bar.PaintTicker(" ", client, 0);
        return;
    }
    if (missing) {
        m_nOffset = kStartOffset;
        return;
    }
    if (!m_bDescribed || m_nOffset == kStartOffset || shown != m_strShown ||
        server != m_strServer) {
        m_strShown = std::move(shown);
        m_strServer = std::move(server);
        m_strText = m_strShown + (m_describe ? m_describe(m_strServer) : std::string());
        m_bDescribed = true;
    }

    const int width = m_bar.GetTickerTextWidth(m_strText.c_str());
    const int right = AreaRight();
    const int span = right - kLeftEdge;
    CRect rect(right - m_nOffset, client.top, right, client.bottom);
    if (m_nOffset > width) rect.right = rect.left + width;
    UINT format = 0;
    if (rect.left <= kLeftEdge) {
        rect.left = kLeftEdge;
        format = kClipLeft;
    }
    m_bar.PaintTicker(m_strText.c_str(), rect, format);

    m_nOffset += kStep;
    Guard guard(GetPendingNoticeLock());
    if (m_nOffset > width + span) {
        ++GetPendingNoticePosition();
        m_nOffset = kStartOffset;
    }
    if (GetPendingNotices().empty()) m_nOffset = kStartOffset;
}
