/*
 * Collects several date and time pickers into m_times, but stores nothing and stays open if one of
 * the four date and time pairs cannot be composed.
 */
#include "console/controls/hq_time_cmp_dlg.h"

#include "console/controls/date_time_compose.h"

HqTimeCmpDlg::HqTimeCmpDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

void HqTimeCmpDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < kPickers; ++i)
        DDX_Control(pDX, kFirstPicker + i, m_pickers[static_cast<std::size_t>(i)]);
}

void HqTimeCmpDlg::OnOK() {
    std::array<CTime, kPickers> read{};
    for (std::size_t i = 0; i < read.size(); ++i) m_pickers[i].GetTime(read[i]);
    std::array<CTime, 4> spans{};
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // Picker i gives the date and picker i + 4 the time, so span 1 joins pickers 1 and 5.
        if (!ComposePickers(m_pickers[i], m_pickers[i + 4], spans[i])) {
            TellOperator(m_tell, kInvalidTimeText);
            return;
        }
    }
    m_times = read;
    // The first four entries take the joined values; later entries keep the plain picker readings.
    for (std::size_t i = 0; i < spans.size(); ++i) m_times[i] = spans[i];
    CDSDialog::OnOK();
}
