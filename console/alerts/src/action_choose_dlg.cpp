#include "console/alerts/action_choose_dlg.h"

#include <string>

#include "console/data/data_host.h"
#include "skin/resources/skin_colour.h"

namespace alerts {

namespace {

// The link of a kind reads the title of the kind's settings dialog.
std::string LinkText(int kind) {
    CDataHost& host = GetDataHost();
    switch (kind) {
        case 0:
            return host.LoadText(kTextEmailActionTitle);
        case 1:
            return host.LoadText(kTextSmsActionTitle);
        case 2:
            return host.LoadText(kTextSoundActionTitle);
        case 3:
            return host.LoadText(kTextScriptActionTitle);
        case 4:
            return host.LoadText(kTextTrapActionTitle);
        default:
            return std::string();
    }
}

}  // namespace

BOOL CActionChooseDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::uint32_t back = skin::SkinColour(skin::kDialogBackColour);
    for (int i = 0; i < 5; ++i) {
        const Choice& choice = kChoices[i];
        CWnd* placeholder = GetDlgItem(choice.control);
        if (placeholder == nullptr) continue;
        CRect r;
        placeholder->GetWindowRect(&r);
        ScreenToClient(&r);
        placeholder->ShowWindow(SW_HIDE);
        if (m_links[i].Create(LinkText(choice.kind).c_str(), r, static_cast<UINT>(choice.control),
                              this))
            m_links[i].m_clrBack = back;
    }
    return TRUE;
}

CDSSysLinkCtrl* CActionChooseDlg::LinkOf(int kind) {
    for (int i = 0; i < 5; ++i)
        if (kChoices[i].kind == kind && m_links[i].m_hWnd != nullptr) return &m_links[i];
    return nullptr;
}

BOOL CActionChooseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    int kind = id == kLedCommand ? kLedKind : -1;
    for (const Choice& choice : kChoices)
        if (choice.control == id) kind = choice.kind;
    if (kind >= 0 && HIWORD(wParam) == BN_CLICKED) {
        m_nKind = kind;
        m_bChosen = true;
        EndDialog(IDOK);
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

}  // namespace alerts
