// CBatchImportDlg: the modeless progress box of a batch import or clear job of the network
// configuration (template 21061): five counters or status texts above the progress bar of
// CJobProgressDlg. The owner creates it once, sets m_pOwner, calls ResetCounters before each
// job and shows it; the job's worker sends it, besides the progress messages:
//   2249 lParam a BatchImportCounter: code 40 the total (also kept as m_nTotal, 0 for a text
//        that is no number), 41 to 43 the next three counters, 44 the status text; other codes
//        change nothing;
//   2250 lParam a pointer to a 32-bit code: 45 disables the OK button, 46 enables it;
//   2255 the owner's job record is cleared.
// Stop (command 21124) sets the owner's stop flags; the worker polls them.
#pragma once

#include <cstdint>
#include <string>

#include "console/controls/job_progress_dlg.h"

class CBatchJobOwner;

// The record of message 2249: a character code, then the text to show.
struct BatchImportCounter {
    std::int32_t code = 0;
    std::string text;
};

class CBatchImportDlg : public CJobProgressDlg {
public:
    static constexpr UINT kTemplate = 21061;
    static constexpr int kTotalStatic = 21128;
    static constexpr int kSecondStatic = 21129;
    static constexpr int kThirdStatic = 21125;
    static constexpr int kFourthStatic = 21126;
    static constexpr int kStatusStatic = 4250;
    static constexpr int kStopButton = 21124;
    static constexpr UINT kCounterMessage = 2249;
    static constexpr UINT kButtonMessage = 2250;
    static constexpr UINT kClearJobMessage = 2255;
    static constexpr std::int32_t kCodeDisableOk = '-';  // 45
    static constexpr std::int32_t kCodeEnableOk = '.';   // 46

    explicit CBatchImportDlg(CWnd* parent = nullptr);
    ~CBatchImportDlg() override = default;

    // The status bar, then every counter "0"; -1 when the bar cannot be made.
    BOOL OnInitDialog() override;
    // Sets the five texts to "0" (the kept total stays).
    void ResetCounters();
    // The static a counter code shows in; 0 for a code outside 40 to 44.
    static int StaticOfCode(std::int32_t code);

    int m_nTotal = 0;
    CBatchJobOwner* m_pOwner = nullptr;

protected:
    LRESULT OnCounter(WPARAM wParam, LPARAM lParam);
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearJob(WPARAM wParam, LPARAM lParam);
    void OnStop();
    DECLARE_MESSAGE_MAP()
};
