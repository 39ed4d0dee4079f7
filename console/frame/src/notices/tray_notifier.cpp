#include "console/frame/tray_notifier.h"

#include <cstring>
#include <utility>

#include "platform/codepage.h"
#include "platform/resource_images.h"
#include "platform/resources.h"

CTrayNotifier::CTrayNotifier(CWnd& owner, TextSource text)
    : m_owner(owner), m_text(std::move(text)) {
    m_hSteady = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kIconId));
    m_hBlink = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(kBlinkIconId));
}

CTrayNotifier::~CTrayNotifier() {
    Remove();
    if (m_hSteady != nullptr) ::DestroyIcon(m_hSteady);
    if (m_hBlink != nullptr) ::DestroyIcon(m_hBlink);
}

void CTrayNotifier::CopyTip(const std::string& text, char (&tip)[128]) {
    constexpr std::size_t kLimit = sizeof tip - 1;
    std::size_t keep = 0;
    while (keep < text.size()) {
        const std::size_t step =
            static_cast<std::size_t>(tarvex::ansi_char_length(std::string_view(text), keep));
        if (step == 0 || keep + step > kLimit) break;
        keep += step;
    }
    std::memcpy(tip, text.data(), keep);
    tip[keep] = '\0';
}

void CTrayNotifier::Fill(const std::string& tip) {
    std::memset(&m_nid, 0, sizeof m_nid);
    m_nid.cbSize = sizeof(NOTIFYICONDATA);
    m_nid.hWnd = m_owner.m_hWnd;
    m_nid.uID = kIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kCallbackMessage;
    m_nid.hIcon = m_nCurrentIcon == kBlinkIconId ? m_hBlink : m_hSteady;
    CopyTip(tip, m_nid.szTip);
}

BOOL CTrayNotifier::Add(const std::string& tip) {
    m_nCurrentIcon = kIconId;
    Fill(tip);
    if (!m_bAdded) m_bAdded = Shell_NotifyIcon(NIM_ADD, &m_nid);
    return m_bAdded;
}

void CTrayNotifier::Remove() {
    if (m_bBlinking && ::IsWindow(m_owner.m_hWnd)) ::KillTimer(m_owner.m_hWnd, kBlinkTimer);
    m_bBlinking = FALSE;
    if (!m_bAdded) return;
    Shell_NotifyIcon(NIM_DELETE, &m_nid);
    m_bAdded = FALSE;
}

void CTrayNotifier::Modify(const std::string& tip) {
    Fill(tip);
    // Without an icon (its window went, or the area refused it) there is nothing to change.
    if (m_bAdded) Shell_NotifyIcon(NIM_MODIFY, &m_nid);
}

void CTrayNotifier::StartBlink() {
    if (m_bBlinking) return;
    m_bBlinking = TRUE;
    ::SetTimer(m_owner.m_hWnd, kBlinkTimer, kBlinkMs, nullptr);
}

void CTrayNotifier::StopBlink() {
    m_bBlinking = FALSE;
    ::KillTimer(m_owner.m_hWnd, kBlinkTimer);
    m_nCurrentIcon = kIconId;
    Modify(m_text ? m_text(kSteadyTipText) : std::string());
}

void CTrayNotifier::BlinkStep() {
    m_nCurrentIcon = m_nCurrentIcon == kIconId ? kBlinkIconId : kIconId;
    Modify(m_text ? m_text(kBlinkTipText) : std::string());
}
