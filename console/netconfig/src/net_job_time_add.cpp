#include "console/netconfig/net_job_time_add.h"

CNetJobTimeAdd::CNetJobTimeAdd(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void CNetJobTimeAdd::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kPicker, m_picker);
}

void CNetJobTimeAdd::OnOK() {
    SYSTEMTIME st{};
    if (m_picker.GetTime(&st) == GDT_VALID && st.wYear >= 1970)
        m_time = vorn::TimeFace(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    CDSDialog::OnOK();
}
