// The topology editor's link list (command 414) and its commands on links.
#include "console/mapeditors/topo_form_view.h"

#include "console/mapeditors/topo_line_find_dlg.h"

void CTopoFormView::OnFindLine() {
    if (!m_pLineFindDlg) {
        auto dialog = std::make_unique<CTopoLineFindDlg>(this);
        if (!dialog->CreateOver(this)) return;
        dialog->SetEditor(this);
        dialog->CenterWindow(this);
        m_pLineFindDlg = std::move(dialog);
    }
    m_pLineFindDlg->Fill();
    m_pLineFindDlg->ShowWindow(SW_SHOW);
    m_nSearchPos = -1;
}
