/*
 * Runs the Excel and the Word export from one page, each half with its own file, log and worker
 * thread. StartOrStop copies what the worker needs and starts it. The worker reports through
 * PollingPageSink, which turns each report into a window message, so that the controls are changed
 * on the page's own thread. When the export is over, the worker posts kEndedMessage, and
 * OnExportEnded joins it and readies the half for another run. OnDestroy stops both workers and
 * waits for them while still answering their messages.
 */
#include "console/reports/definitions/hq_polling_view.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/reports/definitions/cdm_data_list.h"
#include "console/reports/definitions/document_polling_source.h"
#include "console/reports/definitions/polling_export_sink.h"
#include "platform/file_dialog.h"

namespace {

// The texts an export reads, copied for its worker when it starts: its log lines and messages,
// the address word of its markers and the state texts.
constexpr int kPollingWorkerTexts[] = {34384, 34623, 34862, 33853, 33460, 32963, 34861, 33999,
                                       34383, 34860, 34753, 34193, 33281, 33653, 33020, 33144};

constexpr const char* kExcelFilter =
    "Excel Files (*.xls)(*.xlsx)|*.xlsx;*.xls|All Files (*.*)|*.*||";
constexpr const char* kWordFilter = "Word Files (*.doc)(*.docx)|*.doc;*.docx|All Files (*.*)|*.*||";

constexpr DWORD kPollingLogStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
constexpr DWORD kPollingPathStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY;

// Where an export reports: log lines and message boxes sent to the page, counts posted, and
// nothing once the page's window is gone.
class PollingPageSink : public PollingExportSink {
public:
    PollingPageSink(HWND page, HqPollingView::Half half, std::shared_ptr<std::atomic<bool>> stop)
        : m_page(page), m_half(half), m_stop(std::move(stop)) {}
    // Sent, not posted: the message carries a pointer into `text`, and SendMessage keeps the
    // worker here until the page has read it.
    void LogLine(const std::string& text) override {
        if (!::IsWindow(m_page)) return;
        ::SendMessage(m_page,
                      m_half == HqPollingView::kExcel ? HqPollingView::kExcelLineMessage
                                                      : HqPollingView::kWordLineMessage,
                      0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The count travels inside the message, so it can be posted without keeping the worker
    // waiting.
    void Progress(int count) override {
        if (!::IsWindow(m_page)) return;
        ::PostMessage(m_page,
                      m_half == HqPollingView::kExcel ? HqPollingView::kExcelCountMessage
                                                      : HqPollingView::kWordCountMessage,
                      0, count);
    }
    // The worker waits here until the page's handler, and with it the notice, is done.
    void Message(int textId) override {
        if (!::IsWindow(m_page)) return;
        ::SendMessage(m_page, HqPollingView::kNoticeMessage, m_half, textId);
    }
    bool StopRequested() override { return m_stop->load(); }

private:
    HWND m_page;
    HqPollingView::Half m_half;
    std::shared_ptr<std::atomic<bool>> m_stop;
};

}  // namespace

IMPLEMENT_DYNAMIC(HqPollingView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqPollingView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(HqPollingView::kEndedMessage, OnExportEnded)
ON_MESSAGE(HqPollingView::kExcelLineMessage, OnExcelLine)
ON_MESSAGE(HqPollingView::kWordLineMessage, OnWordLine)
ON_MESSAGE(HqPollingView::kExcelCountMessage, OnExcelCount)
ON_MESSAGE(HqPollingView::kWordCountMessage, OnWordCount)
ON_MESSAGE(HqPollingView::kNoticeMessage, OnExportNotice)
END_MESSAGE_MAP()

HqPollingView::HqPollingView()
    : m_choosePath([this](Half half, std::string& path) {
          const bool excel = half == kExcel;
          CFileDialog dialog(TRUE, excel ? ".xls" : ".doc", excel ? "*.xls;*.xlsx" : "*.doc;*.docx",
                             kChooseFlags, excel ? kExcelFilter : kWordFilter, this);
          // A cancelled dialog leaves `path` alone, and ChooseFile then keeps the earlier file.
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_makeSource([]() -> std::unique_ptr<PollingValueSource> {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          // Without an application there is no source, and StartOrStop gives up before starting a
          // worker.
          if (app == nullptr) return nullptr;
          // The document loads its polling servers on first use: here, on this thread, so
          // that the two workers only ever read the loaded list.
          CHqDataDocoment& document = app->GetDataDocument();
          document.GetPollingServers();
          return std::make_unique<DocumentPollingSource>(document, GetDataHost());
      }),
      m_notice([](const std::string& text) { ShowNoticeBox(text); }),
      m_text([](int id) { return GetDataHost().LoadText(static_cast<int>(id)); }) {}

HqPollingView::~HqPollingView() {
    // The controls are the page window's children: it goes before they do, and its
    // destruction ends the workers.
    if (m_hWnd != nullptr) DestroyWindow();
    // Also covers a half whose worker was not joined by the window's destruction. Destroying a
    // std::thread that is still joinable would end the program.
    for (PollingHalf* half : {&m_excel, &m_word}) {
        half->stop->store(true);
        if (half->worker.joinable()) half->worker.join();
    }
}

std::unique_ptr<CHqCenterChildView> HqPollingView::Make() {
    return std::make_unique<HqPollingView>();
}

std::string HqPollingView::Text(int id) const { return m_text ? m_text(id) : std::string(); }

// The controls are made with no size and placed by OnSize. The chain stops at the first one that
// fails, and OnCreate then returns -1, which cancels the page's window.
bool HqPollingView::CreateHalf(PollingHalf& half, Half which) {
    const CRect none(0, 0, 0, 0);
    const bool excel = which == kExcel;
    const DWORD child = WS_CHILD | WS_VISIBLE;
    return half.label.Create(Text(excel ? kExcelLabelText : kWordLabelText).c_str(), child, none,
                             this, excel ? kExcelLabelId : kWordLabelId) &&
           half.pathBox.Create("", kPollingPathStyle, none, this,
                               excel ? kExcelPathId : kWordPathId) &&
           half.choose.Create("...", child, none, this, excel ? kCmdChooseExcel : kCmdChooseWord) &&
           half.start.Create(Text(kStartText).c_str(), child, none, this,
                             excel ? kCmdStartExcel : kCmdStartWord) &&
           half.logBox.Create("", kPollingLogStyle, none, this, excel ? kExcelLogId : kWordLogId);
}

int HqPollingView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!CreateHalf(m_excel, kExcel) || !CreateHalf(m_word, kWord)) return -1;
    return 0;
}

void HqPollingView::PlaceHalf(PollingHalf& half, int top, int logTop, int width) {
    // Label, path box, "..." and start/stop in a row 12 pixels apart; the log box below.
    half.label.MoveWindow(12, top, 80, 20);
    half.pathBox.MoveWindow(104, top, 280, 20);
    half.choose.MoveWindow(396, top, 50, 20);
    half.start.MoveWindow(458, top, 50, 20);
    // The log box leaves 100 pixels of the page's width free: 600 gives 500, and a page narrower
    // than 100 gives 0 rather than a negative width.
    half.logBox.MoveWindow(12, logTop, width - 100 > 0 ? width - 100 : 0, 200);
}

void HqPollingView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the controls. The log box is the last
    // control of its half, so its handle shows that the others exist.
    if (m_excel.logBox.m_hWnd == nullptr || m_word.logBox.m_hWnd == nullptr) return;
    PlaceHalf(m_excel, 32, 62, cx);
    PlaceHalf(m_word, 274, 304, cx);
}

BOOL HqPollingView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdChooseExcel:
            ChooseFile(kExcel);
            return TRUE;
        case kCmdStartExcel:
            StartOrStop(kExcel);
            return TRUE;
        case kCmdChooseWord:
            ChooseFile(kWord);
            return TRUE;
        case kCmdStartWord:
            StartOrStop(kWord);
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

// A file chosen during a run counts for the next one, because the worker has its own copy of the
// path.
void HqPollingView::ChooseFile(Half which) {
    std::string path;
    if (!m_choosePath || !m_choosePath(which, path)) return;
    PollingHalf& half = HalfOf(which);
    half.path = path;
    if (half.pathBox.m_hWnd != nullptr) half.pathBox.SetWindowText(path.c_str());
}

// One button does both: on an idle half it starts an export, on a running one it asks for a stop.
void HqPollingView::StartOrStop(Half which) {
    PollingHalf& half = HalfOf(which);
    if (half.running) {
        // A stopping half waits for its worker's end.
        if (half.stop->exchange(true)) return;
        SetStartText(half, kStartText);
        return;
    }
    if (m_hWnd == nullptr) return;
    // The former thread must be joined first, since assigning to a joinable std::thread ends the
    // program.
    Reap(half);
    half.log.Clear();
    ShowLog(which);
    half.source = m_makeSource ? m_makeSource() : nullptr;
    if (!half.source) return;
    std::map<int, std::string> texts;
    // The worker looks texts up in this copy and gets an empty string for an id that is not in it.
    // A text newly used by the export therefore has to be added to kPollingWorkerTexts as well.
    for (int id : kPollingWorkerTexts) texts[id] = Text(id);
    // Each run gets new flags, shared with the worker, so that they outlive whichever side lets go
    // first.
    half.stop = std::make_shared<std::atomic<bool>>(false);
    half.filled = std::make_shared<std::atomic<int>>(0);
    half.done = std::make_shared<std::atomic<bool>>(false);
    half.running = true;
    SetStartText(half, kStopText);
    const HWND page = m_hWnd;
    // All captures are copies except `source`, a plain pointer into the half. It stays valid
    // because Reap joins the worker before releasing the source.
    half.worker = std::thread([page, which, path = half.path, source = half.source.get(),
                               texts = std::move(texts), now = m_now, stop = half.stop,
                               filled = half.filled, done = half.done] {
        CDMDataList list;
        list.m_text = [&texts](int id) {
            const auto found = texts.find(id);
            return found != texts.end() ? found->second : std::string();
        };
        list.m_now = now;
        PollingPageSink sink(page, which, stop);
        filled->store(which == kExcel ? list.ExportPollingToSheet(path, *source, sink)
                                      : list.ExportPollingToDocument(path, *source, sink));
        // Set after the last report through the sink, because OnDestroy stops answering messages
        // once it sees this. The count is stored before it, so it can be read by then.
        done->store(true);
        if (::IsWindow(page)) ::PostMessage(page, kEndedMessage, which, 0);
    });
}

void HqPollingView::SetStartText(PollingHalf& half, int textId) {
    if (half.start.m_hWnd == nullptr) return;
    half.start.SetWindowText(Text(textId).c_str());
    // The skinned button draws its text from its own buffer: redrawn now.
    half.start.Invalidate();
}

// The order matters: the worker uses the source until it ends. Callers must know that it is
// finishing or can still be answered, as the join itself handles no messages.
void HqPollingView::Reap(PollingHalf& half) {
    if (half.worker.joinable()) half.worker.join();
    half.source.reset();
}

LRESULT HqPollingView::OnExportEnded(WPARAM wParam, LPARAM) {
    // The half comes from the message, so other values are turned away before the cast.
    if (wParam != kExcel && wParam != kWord) return 0;
    const Half which = static_cast<Half>(wParam);
    PollingHalf& half = HalfOf(which);
    Reap(half);
    // The number of cells filled, or -1 for a run that failed or was stopped.
    half.lastFilled = half.filled->load();
    half.running = false;
    half.stop->store(false);
    SetStartText(half, kStartText);
    return 0;
}

void HqPollingView::OnDestroy() {
    // Stop both workers and answer what they send meanwhile, so that none waits on this thread
    // while it waits for them.
    m_bClosing = true;
    for (PollingHalf* half : {&m_excel, &m_word}) {
        if (!half->worker.joinable()) continue;
        half->stop->store(true);
        MSG msg;
        // PeekMessage delivers messages sent from other threads even with PM_NOREMOVE, which
        // leaves posted ones queued. Without it, a worker inside SendMessage would wait for this
        // thread while this loop waits for `done`, and neither would go on.
        while (!half->done->load()) {
            ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The join is short now, as nothing but the end message is left for the worker to do.
        Reap(*half);
        half->running = false;
    }
    CHqCenterChildView::OnDestroy();
}

void HqPollingView::ShowLog(Half which) {
    PollingHalf& half = HalfOf(which);
    if (half.logBox.m_hWnd == nullptr) return;
    const std::string shown = half.log.Shown();
    half.logBox.SetWindowText(shown.c_str());
    // Keep the newest line in view.
    const int end = static_cast<int>(shown.size());
    half.logBox.SetSel(end, end);
}

void HqPollingView::AddLine(Half which, const char* text) {
    // Counts are posted and lines sent: a count the worker posted before this line is taken
    // first, so that the line carries it and no older count shows after it.
    const UINT countMessage = which == kExcel ? kExcelCountMessage : kWordCountMessage;
    MSG queued;
    // Windows delivers sent messages ahead of posted ones. If the worker posts count 7 and then
    // sends its saved line, the line arrives first, and this loop fetches the 7 before adding it.
    while (m_hWnd != nullptr &&
           ::PeekMessage(&queued, m_hWnd, countMessage, countMessage, PM_REMOVE))
        SetCount(which, static_cast<int>(queued.lParam));
    HalfOf(which).log.AddLine(text != nullptr ? text : "");
    ShowLog(which);
}

void HqPollingView::SetCount(Half which, int count) {
    HalfOf(which).log.SetProgress(count, Text(kCountText));
    ShowLog(which);
}

LRESULT HqPollingView::OnExcelLine(WPARAM, LPARAM lParam) {
    // The pointer is the worker's string, valid only until this handler returns and releases the
    // sender.
    AddLine(kExcel, reinterpret_cast<const char*>(lParam));
    return 0;
}

LRESULT HqPollingView::OnWordLine(WPARAM, LPARAM lParam) {
    AddLine(kWord, reinterpret_cast<const char*>(lParam));
    return 0;
}

LRESULT HqPollingView::OnExcelCount(WPARAM, LPARAM lParam) {
    SetCount(kExcel, static_cast<int>(lParam));
    return 0;
}

LRESULT HqPollingView::OnWordCount(WPARAM, LPARAM lParam) {
    SetCount(kWord, static_cast<int>(lParam));
    return 0;
}

LRESULT HqPollingView::OnExportNotice(WPARAM wParam, LPARAM lParam) {
    // A page on its way out shows no box: its workers are being stopped.
    if (m_bClosing || (wParam != kExcel && wParam != kWord)) return 0;
    // The message carries a text id, which is looked up here on the page's thread.
    if (m_notice) m_notice(Text(static_cast<int>(lParam)));
    return 0;
}
