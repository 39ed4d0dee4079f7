#include "add_oracle.h"

#include "seedloader_ids.h"

CAddOracle::CAddOracle(CWnd* parent) : CDSDialog(IDD_ADD_ORACLE, parent) {}

void CAddOracle::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEED_USER, m_strUser);
    DDX_Text(pDX, IDC_SEED_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_SEED_SID, m_strSid);
    DDX_Text(pDX, IDC_SEED_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_SEED_PORT, m_strPort);
}
