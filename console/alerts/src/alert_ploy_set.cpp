/*
 * Shows an alert policy form in dialog controls and reads it back. Opening the page copies the
 * form to the controls and enables the flow edits to match; the owner calls TakeControls to get
 * the edited values. The stop flag is the exception, kept in the form and flipped on each click.
 * Painting goes through a buffer that draws the background and two coloured dots beside the state
 * boxes.
 */
#include "console/alerts/alert_ploy_set.h"

#include <cstdint>

#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

namespace alerts {

namespace {

// Returns 0 or 1, so the result can be stored straight in the form's integer flags.
int PolicyCheck(const CWnd& page, int id) {
    return ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetPolicyCheck(CWnd& page, int id, int on) {
    ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_SETCHECK, on != 0 ? BST_CHECKED : 0, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertPloySet, CDSDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_BN_CLICKED(CAlertPloySet::kUseFlow, OnUseFlow)
ON_BN_CLICKED(CAlertPloySet::kStopToggle, OnStopToggle)
END_MESSAGE_MAP()

BOOL CAlertPloySet::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // The form must be filled before the dialog opens, since its values are copied to the controls
    // here.
    ShowControls();
    EnableFlowEdits();
    return TRUE;
}

void CAlertPloySet::ShowControls() {
    for (int radio = 0; radio < 3; ++radio)
        SetPolicyCheck(*this, kFirstRadio + radio, m_form.condition == radio);
    // Slot 0 and slot 1 are the count pairs of the first two radio choices; the third choice has
    // no counts.
    for (int slot = 0; slot < 2; ++slot) {
        SetDlgItemInt(kFirstCounts[slot], static_cast<UINT>(m_form.firstCount[slot]));
        SetDlgItemInt(kSecondCounts[slot], static_cast<UINT>(m_form.secondCount[slot]));
    }
    SetDlgItemInt(kStopCount, static_cast<UINT>(m_form.stopCount));
    SetPolicyCheck(*this, kStopToggle, m_form.stopFlag);
    SetPolicyCheck(*this, kState2, m_form.state2);
    SetPolicyCheck(*this, kState3, m_form.state3);
    SetPolicyCheck(*this, kUseFlow, m_form.useFlow);
    SetPolicyCheck(*this, kSendOnReturn, m_form.sendOnReturn);
    for (int i = 0; i < 6; ++i) SetDlgItemInt(kFlowEdits[i], static_cast<UINT>(m_form.flow[i]));
}

void CAlertPloySet::TakeControls() {
    // Without a window the form stays as it is, so this may be called for a page that was never
    // opened.
    if (m_hWnd == nullptr) return;
    // Stays -1 when no radio is checked, which PolicyConditionOf turns into condition 0.
    m_form.condition = -1;
    for (int radio = 0; radio < 3; ++radio)
        if (PolicyCheck(*this, kFirstRadio + radio)) m_form.condition = radio;
    auto number = [this](int id) { return static_cast<int>(GetDlgItemInt(id)); };
    for (int slot = 0; slot < 2; ++slot) {
        m_form.firstCount[slot] = number(kFirstCounts[slot]);
        m_form.secondCount[slot] = number(kSecondCounts[slot]);
    }
    // The stop flag is not read here because OnStopToggle already keeps it current in the form.
    m_form.stopCount = number(kStopCount);
    m_form.state2 = PolicyCheck(*this, kState2);
    m_form.state3 = PolicyCheck(*this, kState3);
    m_form.useFlow = PolicyCheck(*this, kUseFlow);
    m_form.sendOnReturn = PolicyCheck(*this, kSendOnReturn);
    for (int i = 0; i < 6; ++i) m_form.flow[i] = number(kFlowEdits[i]);
}

void CAlertPloySet::EnableFlowEdits() {
    for (int id : kFlowEdits)
        if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(m_form.useFlow != 0);
}

void CAlertPloySet::OnUseFlow() {
    // The controls are read first, because EnableFlowEdits goes by the form's useFlow and not by
    // the button. This also stores the other edits made so far.
    TakeControls();
    EnableFlowEdits();
}

void CAlertPloySet::OnStopToggle() {
    m_form.stopFlag = m_form.stopFlag != 0 ? 0 : 1;
    // The mark is set from the form, so the button and the flag cannot drift apart through clicks.
    SetPolicyCheck(*this, kStopToggle, m_form.stopFlag);
}

// Gives a rectangle the size of the check box, moved right by its width plus kDotGap, in client
// coordinates. A box from x 10 to 22 gives a dot starting at 22 plus the gap. A missing control
// gives an empty rectangle.
CRect CAlertPloySet::DotRect(int box) const {
    CRect r;
    const HWND item = ::GetDlgItem(m_hWnd, box);
    if (item == nullptr) return r;
    ::GetWindowRect(item, &r);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    r.OffsetRect(r.Width() + kDotGap, 0);
    return r;
}

// Claims the erase as done, since OnPaint fills the whole background itself; erasing here as well
// would cause flicker.
BOOL CAlertPloySet::OnEraseBkgnd(CDC*) { return TRUE; }

void CAlertPloySet::OnPaint() {
    const CRect yellow = DotRect(kState2), red = DotRect(kState3);
    m_buffer.PaintWindow(m_hWnd, [&](CDSBufferDC& buffer, int w, int h) {
        buffer.FillRect(RECT{0, 0, w, h}, skin::SkinColour(skin::kDialogBackColour));
        for (auto [key, rect] : {std::pair{"DOT_S_YELLOW", yellow}, std::pair{"DOT_S_RED", red}}) {
            std::uint32_t* pixels = nullptr;
            skin::DSSkinImage* info = nullptr;
            // A dot without a position or image is left out, and the rest is still painted.
            if (rect.IsRectEmpty() || !skin::GetSkinImage(key, &pixels, &info)) continue;
            skin::DrawSkinImage(&buffer, pixels, info, rect.left, rect.top, rect.right,
                                rect.bottom);
        }
    });
}

}  // namespace alerts
