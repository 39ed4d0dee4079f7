#include "console/configuration/obj_list_dlg.h"

#include <utility>

BEGIN_MESSAGE_MAP(CObjListDlg, CDSDialog)
ON_BN_CLICKED(CObjListDlg::kUp, OnUp)
ON_BN_CLICKED(CObjListDlg::kDown, OnDown)
END_MESSAGE_MAP()

CObjListDlg::CObjListDlg(ObjectOrderRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request), m_entries(request.entries) {}

void CObjListDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CObjListDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    Refill(std::string());
    return TRUE;
}

int CObjListDlg::MoveEntry(std::vector<PropertyValue>& entries, int row, int step) {
    const int count = static_cast<int>(entries.size());
    const int target = row + step;
    if (row < 0 || row >= count || target < 0 || target >= count || step == 0) return -1;
    std::swap(entries[row], entries[target]);
    return target;
}

void CObjListDlg::Refill(const std::string& id) {
    while (m_list.GetCount() > 0) m_list.DeleteString(0);
    int selected = -1;
    for (const PropertyValue& entry : m_entries) {
        const int row = m_list.AddString(entry.m_strText.c_str());
        if (!id.empty() && entry.m_strValue == id) selected = row;
    }
    if (selected >= 0) m_list.SetCurSel(selected);
}

void CObjListDlg::Move(int step) {
    const int row = m_list.GetCurSel();
    if (MoveEntry(m_entries, row, step) < 0) return;
    // The moved entry is found again by its id, as names need not be unique.
    Refill(m_entries[row + step].m_strValue);
}

void CObjListDlg::OnUp() { Move(-1); }
void CObjListDlg::OnDown() { Move(+1); }

void CObjListDlg::OnOK() {
    m_request.entries = m_entries;
    CDSDialog::OnOK();
}
