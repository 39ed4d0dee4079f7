#include "add_windows.h"

#include "seedloader_ids.h"

CAddWindows::CAddWindows(CWnd* parent) : CDSDialog(IDD_ADD_WINDOWS, parent) {}

void CAddWindows::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEED_ADDRESS, m_strAddress);
}
