#include "add_web_logic.h"

#include "seedloader_ids.h"

CAddWebLogic::CAddWebLogic(CWnd* parent) : CDSDialog(IDD_ADD_WEBLOGIC, parent) {}

void CAddWebLogic::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEED_ADDRESS, m_strAddress);
    DDX_Text(pDX, IDC_SEED_PORT, m_strPort);
    DDX_Text(pDX, IDC_SEED_USER, m_strUser);
    DDX_Text(pDX, IDC_SEED_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_SEED_JAVA, m_strJavaHome);
}
