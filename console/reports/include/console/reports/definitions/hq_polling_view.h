// HqPollingView: the polling report page (centre page 48). Two halves, Excel above and Word
// below, each a label, a path box, a "..." button choosing the operator's template, a start/stop
// button and a log box. Start copies the template (stamped) and fills the copy's marker cells on
// a worker thread of that half (CDMDataList::ExportPollingToSheet / ExportPollingToDocument);
// the template itself stays untouched. Each half runs one export at a time, and both may run at
// once: every export fills a list of its own.
//
// A half is idle, running or stopping. Idle -> running on its start command; running ->
// stopping on the same command (the worker stops at its next check, between cells or steps,
// closes the office document without writing further cells and ends as usual); running or
// stopping -> idle on 2059 from its worker. A command of a stopping half is ignored.
//
// Threads: the user-interface thread owns the page and its controls. A worker never touches
// them: it sends its log lines (2061 Excel, 2063 Word; lParam a text valid during the call) and
// its message boxes (kNoticeMessage: wParam the half, lParam the text id), posts its counts
// (2093 Excel, 2064 Word; lParam the count) and, last, posts 2059 (wParam 1 Excel, 2 Word), whose
// handler joins it. Each worker reads the page's texts from a copy taken when it starts. The
// page's destruction asks both workers to stop and answers what they send until they end, so no
// worker outlives the page.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "console/frame/hq_center_child_view.h"
#include "console/reports/definitions/polling_log.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_static.h"

class PollingValueSource;

class HqPollingView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqPollingView)
public:
    static constexpr int kPageCode = 48;
    enum Half : int { kExcel = 1, kWord = 2 };
    // Commands: choose the Excel file, start/stop Excel, choose the Word file, start/stop Word.
    enum Command : UINT {
        kCmdChooseExcel = 900,
        kCmdStartExcel = 901,
        kCmdChooseWord = 902,
        kCmdStartWord = 903
    };
    // Ids of the path and log boxes and labels (the buttons carry their commands' ids).
    static constexpr UINT kExcelPathId = 910;
    static constexpr UINT kExcelLogId = 911;
    static constexpr UINT kExcelLabelId = 912;
    static constexpr UINT kWordPathId = 920;
    static constexpr UINT kWordLogId = 921;
    static constexpr UINT kWordLabelId = 922;
    // Messages from the workers.
    static constexpr UINT kEndedMessage = 2059;       // wParam the half
    static constexpr UINT kExcelLineMessage = 2061;   // lParam const char*
    static constexpr UINT kWordLineMessage = 2063;    // lParam const char*
    static constexpr UINT kExcelCountMessage = 2093;  // lParam the count
    static constexpr UINT kWordCountMessage = 2064;   // lParam the count
    static constexpr UINT kNoticeMessage = 2060;      // wParam the half, lParam the text id
    // Texts.
    static constexpr int kExcelLabelText = 33003;
    static constexpr int kWordLabelText = 33756;
    static constexpr int kStartText = 35261;
    static constexpr int kStopText = 34416;
    static constexpr int kCountText = 33622;
    // The open dialogs' flags: hide read-only, the file must exist.
    static constexpr DWORD kChooseFlags = 0x1004;

    HqPollingView();
    ~HqPollingView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    // The open-file dialog of a half: true with the chosen path.
    std::function<bool(Half half, std::string& path)> m_choosePath;
    // What an export reads its values from (the data document and host); made on the
    // user-interface thread at each start, used by that export's worker only.
    std::function<std::unique_ptr<PollingValueSource>()> m_makeSource;
    // A message box of a text.
    std::function<void(const std::string& text)> m_notice;
    // Texts by id (the data host's by default); read on the user-interface thread only.
    std::function<std::string(int id)> m_text;
    // The clock that stamps the copies' names (time(nullptr) unset).
    std::function<std::time_t()> m_now;

    // The commands, as the buttons give them.
    void ChooseFile(Half half);
    void StartOrStop(Half half);

    // What a half shows and holds.
    bool IsRunning(Half half) const { return HalfOf(half).running; }
    bool IsStopping(Half half) const { return HalfOf(half).stop->load(); }
    const std::string& Path(Half half) const { return HalfOf(half).path; }
    const PollingLog& Log(Half half) const { return HalfOf(half).log; }
    CDSButton& StartButton(Half half) { return HalfOf(half).start; }
    CDSButton& ChooseButton(Half half) { return HalfOf(half).choose; }
    CDSEdit& PathBox(Half half) { return HalfOf(half).pathBox; }
    CDSEdit& LogBox(Half half) { return HalfOf(half).logBox; }
    // The cells the last export of a half filled, -1 when it ended early (set at its 2059).
    int LastFilled(Half half) const { return HalfOf(half).lastFilled; }

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnExportEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnExcelLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnExcelCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportNotice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct PollingHalf {
        CDSStatic label;
        CDSEdit pathBox;
        CDSButton choose;
        CDSButton start;
        CDSEdit logBox;
        std::string path;
        bool running = false;
        // Shared with the worker: set by a stop command, read at the worker's checks.
        std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
        // Written by the worker before it posts 2059.
        std::shared_ptr<std::atomic<int>> filled = std::make_shared<std::atomic<int>>(0);
        std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(true);
        std::thread worker;
        std::unique_ptr<PollingValueSource> source;
        PollingLog log;
        int lastFilled = 0;
    };
    PollingHalf& HalfOf(Half half) { return half == kExcel ? m_excel : m_word; }
    const PollingHalf& HalfOf(Half half) const { return half == kExcel ? m_excel : m_word; }
    std::string Text(int id) const;
    bool CreateHalf(PollingHalf& half, Half which);
    void PlaceHalf(PollingHalf& half, int top, int logTop, int width);
    void AddLine(Half half, const char* text);
    void SetCount(Half half, int count);
    void ShowLog(Half half);
    void SetStartText(PollingHalf& half, int textId);
    // Joins a half's worker once it ended.
    void Reap(PollingHalf& half);

    PollingHalf m_excel;
    PollingHalf m_word;
    // Set when the window goes: the workers are being stopped.
    bool m_bClosing = false;
};
