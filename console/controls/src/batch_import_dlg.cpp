/*
 * Shows the progress of a batch import as five counters and passes the operator's stop to the
 * job's owner. The job drives the box by messages: one sets a counter, one switches the OK button,
 * one has the owner clear its job record. Without an owner, stopping and clearing do nothing.
 */
#include "console/controls/batch_import_dlg.h"

#include <cstdlib>

#include "console/controls/batch_job_owner.h"

BEGIN_MESSAGE_MAP(CBatchImportDlg, CJobProgressDlg)
ON_MESSAGE(CBatchImportDlg::kCounterMessage, OnCounter)
ON_MESSAGE(CBatchImportDlg::kButtonMessage, OnButtonState)
ON_MESSAGE(CBatchImportDlg::kClearJobMessage, OnClearJob)
ON_COMMAND(CBatchImportDlg::kStopButton, OnStop)
END_MESSAGE_MAP()

namespace {
constexpr int kBatchStatics[] = {CBatchImportDlg::kTotalStatic, CBatchImportDlg::kSecondStatic,
                                 CBatchImportDlg::kThirdStatic, CBatchImportDlg::kFourthStatic,
                                 CBatchImportDlg::kStatusStatic};
constexpr std::int32_t kFirstCounterCode = '(';  // 40
}  // namespace

CBatchImportDlg::CBatchImportDlg(CWnd* parent) : CJobProgressDlg(kTemplate, parent) {}

BOOL CBatchImportDlg::OnInitDialog() {
    // The base's -1 is passed on before any counter is touched.
    if (CJobProgressDlg::OnInitDialog() == -1) return -1;
    ResetCounters();
    return TRUE;
}

void CBatchImportDlg::ResetCounters() {
    for (int id : kBatchStatics) SetDlgItemText(id, "0");
}

// Codes 40 to 44 pick the statics in table order, so 41 gives kSecondStatic; any other code gives
// 0, which OnCounter ignores.
int CBatchImportDlg::StaticOfCode(std::int32_t code) {
    const std::int32_t index = code - kFirstCounterCode;
    return index >= 0 && index < 5 ? kBatchStatics[index] : 0;
}

// The counter is read in place and not freed here, so the sender must keep it alive until the
// handler returns.
LRESULT CBatchImportDlg::OnCounter(WPARAM, LPARAM lParam) {
    const auto* counter = reinterpret_cast<const BatchImportCounter*>(lParam);
    if (counter == nullptr) return 0;
    const int id = StaticOfCode(counter->code);
    if (id == 0) return 0;
    SetDlgItemText(id, counter->text.c_str());
    if (id == kTotalStatic) m_nTotal = std::atoi(counter->text.c_str());
    return 0;
}

LRESULT CBatchImportDlg::OnButtonState(WPARAM, LPARAM lParam) {
    const auto* code = reinterpret_cast<const std::int32_t*>(lParam);
    CWnd* ok = GetDlgItem(IDOK);
    if (code == nullptr || ok == nullptr) return 0;
    if (*code == kCodeDisableOk) ok->EnableWindow(FALSE);
    if (*code == kCodeEnableOk) ok->EnableWindow(TRUE);
    return 0;
}

LRESULT CBatchImportDlg::OnClearJob(WPARAM, LPARAM) {
    if (m_pOwner != nullptr) m_pOwner->ClearJobRecord();
    return 0;
}

void CBatchImportDlg::OnStop() {
    if (m_pOwner != nullptr) m_pOwner->SetStopFlags();
}
