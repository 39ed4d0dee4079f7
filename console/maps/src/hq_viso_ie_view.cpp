/*
 * Shows a Visio drawing in a hosted browser control and keeps the state colours of its shapes
 * current. A show message prepares the pages, navigates to them and starts the refresh timer. If
 * the preparation asks for it, a worker thread evaluates the linked sub-drawings and returns
 * results through a locked queue, with one posted message per result. A click on a shape arrives
 * as a navigation whose address carries ZQ_ keys; it is cancelled and becomes a popup menu, whose
 * commands use the values remembered from the click. The page runs one worker at a time and joins
 * it before its window goes.
 */
#include "console/maps/hq_viso_ie_view.h"

#include <algorithm>
#include <string>

#include "browser/vml_viewer.h"
#include "console/common/progress_sender.h"
#include "console/core/handed_text.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/main_frame_messages.h"
#include "console/frame/main_menu_pages.h"
#include "console/maps/visio_binding.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_data_xml.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "console/maps/visio_state_evaluation.h"
#include "console/maps/visio_topo.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "platform/control_factory.h"

namespace {

// Blank text gives an empty string, and past that test find_last_not_of must find something. For "
// 10 " first is 2 and the last position is 3, so two characters, "10", are returned.
std::string VisoTrimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Forwards the browser's BeforeNavigate2 to the page while it lives; the result is the cancel
// flag.
class VisoBrowserSink : public IDispatch {
public:
    // The page is not owned. It calls Detach when its window is destroyed, and an event that comes
    // later is then let through without reaching the page.
    explicit VisoBrowserSink(HqVisoIEView* page) : page_(page) {}
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                   COleVariant* result) override {
        // BeforeNavigate2 has seven arguments, the browser object first and the address second,
        // which is why args[1] is read. Other events are answered as not implemented.
        if (id != kVmlDispidBeforeNavigate2 || args.size() != 7) return DISP_E_MEMBERNOTFOUND;
        std::string url;
        args[1].ToText(&url);
        const bool cancel = page_ != nullptr && page_->OnBeforeNavigate2(url);
        if (result != nullptr) *result = COleVariant::Bool(cancel);
        return S_OK;
    }
    void Detach() { page_ = nullptr; }

private:
    HqVisoIEView* page_;
};

// A shape of the page's list as the worker copies it.
struct VisoWorkerShape {
    int id = 0;
    std::string map;
    std::string ip;
    int state = 0;
};

// What the worker is given: copies only, and the windows it posts to.
struct VisoWorkerInput {
    const CHqDataDocoment* document = nullptr;
    std::string server;
    std::vector<VisioDrawingRef> drawings;
    std::string shown;
    std::vector<VisoWorkerShape> shapes;
    // Counts all shapes of the page, not just the linked ones in shapes; the progress percentage
    // is measured against it.
    std::size_t shapeCount = 0;
    // Known states by drawing label. The worker adds to its own copy, so a second shape linked to
    // the same drawing can reuse the result.
    std::map<std::string, int> subStates;
    HWND page = nullptr;
    HWND frame = nullptr;
    std::string startText;
    std::string doneText;
};

void VisoPostStatus(HWND frame, const std::string& text) {
    if (frame == nullptr) return;
    PostHandedText(frame, CMainFrameMessages::kMsgStatusText, NewHandedText(text),
                   HandedTextSlot::kLParam, static_cast<LONG_PTR>(kHandedTextMark));
}

// The sub-drawing state worker: the state of every drawing the shapes link to, each result
// posted to the page as 2094, then 2095.
void VisoStateWorker(std::stop_token stop, VisoWorkerInput in,
                     std::shared_ptr<HqVisoIEView::WorkerShare> share) {
    if (in.frame != nullptr)
        SendProgressFormatted(in.frame, in.startText,
                              static_cast<std::int64_t>(GetCurrentThreadId()), 1);
    CVisioStateEvaluation evaluation(*in.document, in.server, in.drawings, in.shown, stop);
    int count = 0;
    // At least 1, so the percentage below cannot divide by zero.
    const std::size_t total = std::max<std::size_t>(in.shapeCount, 1);
    for (const VisoWorkerShape& shape : in.shapes) {
        if (stop.stop_requested()) break;
        // A shape with an address of its own is not evaluated through its linked drawing and does
        // not count towards progress.
        if (!shape.ip.empty()) continue;
        ++count;
        int state = 0;
        // The state known for the label comes first, then the state the shape already has. The
        // linked drawing is evaluated only when that state is 0, and a label without a drawing
        // skips the shape.
        if (auto known = in.subStates.find(shape.map); known != in.subStates.end()) {
            state = known->second;
        } else if (shape.state == 0) {
            const VisioDrawingRef* linked = evaluation.FindVisioTopoByLabel(shape.map);
            if (linked == nullptr) continue;
            state = evaluation.VisioStateThread(*linked);
            // Only 2 and 3 are remembered and reported. After another result, the next shape with
            // the same label is evaluated again.
            if (state == 2 || state == 3) in.subStates[shape.map] = state;
        } else {
            state = shape.state;
            if (state == 2 || state == 3) in.subStates[shape.map] = state;
        }
        if ((state == 2 || state == 3) && ::IsWindow(in.page)) {
            // With 40 shapes on the page, the tenth one handled shows 10 * 100 / 40 = 25 percent.
            // The final 100 is sent after the loop, since the count need not reach the total.
            if (in.frame != nullptr)
                SendProgressFormatted(in.frame, "%d", count,
                                      static_cast<LPARAM>(count * 100 / total));
            {
                // The lock covers just the push. The message posted afterwards carries no data;
                // its handler takes one result from the front, so queue and messages stay in step.
                std::lock_guard<std::mutex> hold(share->lock);
                share->results.push_back({shape.id, shape.map, state});
            }
            ::PostMessage(in.page, HqVisoIEView::kRecolourShapeMessage, 0, 0);
        }
    }
    if (in.frame != nullptr) SendProgressFormatted(in.frame, "%d", count, 100);
    // Set after a stopped run too, and before the reload is posted, so the page no longer sees the
    // worker as running when it handles that message.
    share->finished = true;
    if (::IsWindow(in.page)) ::PostMessage(in.page, HqVisoIEView::kReloadDrawingMessage, 0, 0);
    VisoPostStatus(in.frame, in.doneText);
}

}  // namespace

// Fills the hooks with their console defaults. A hook may also be empty: the methods test it
// before the call and then fall back to null, a default value or no action.
HqVisoIEView::HqVisoIEView()
    : m_document([]() -> CHqDataDocoment* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? &app->GetDataDocument() : nullptr;
      }),
      m_collection([this]() -> CVisioCollection* {
          CHqDataDocoment* document = Document();
          return document != nullptr ? document->GetDocumentSlot<CVisioCollection>() : nullptr;
      }),
      m_server([] { return GetDataHost().GetServerAddress(); }),
      m_refreshInterval([] {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          // In seconds, as OnShowDrawing multiplies it by 1000; 120 stands in when there is no
          // application object.
          return app != nullptr ? app->m_nRefreshInterval : 120;
      }),
      m_frame([] { return GetViewWindow(kViewCodeMainFrame); }),
      m_notice([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_menu([this](const MenuItems& items, POINT at) { ShowMenu(items, at); }),
      m_showObjects([this](const std::list<std::string>& ids, POINT at) {
          m_devicePopup.m_pOwnerView = this;
          m_devicePopup.ShowForObject(this, ids, at.x, at.y);
      }),
      m_openNode([](TreeData* node) {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          if (app == nullptr) return;
          // The node becomes the current one before the page opens. The tree window is looked up
          // only after that, because opening the page may be what creates it.
          app->GetDataDocument().m_pCurrentNode = node;
          ShowMainMenuPage(0, 0);
          if (HWND tree = GetViewWindow(kMonitorTreeSlot))
              ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                            reinterpret_cast<WPARAM>(node), 0);
      }),
      m_cursor([] {
          POINT at{0, 0};
          ::GetCursorPos(&at);
          return at;
      }),
      m_fullScreen([this](bool on) {
          CFullScreenSwitch* screen = GetFullScreenSwitch();
          if (screen == nullptr) return;
          if (on)
              screen->EnterFullScreen(1, &m_browser);
          else
              screen->LeaveFullScreen();
      }) {}

HqVisoIEView::~HqVisoIEView() {
    // DestroyWindow leads to OnDestroyPage, which still needs the members. The StopWorker after it
    // covers a page that has no window any more and does nothing if the thread is already joined.
    if (m_hWnd != nullptr) DestroyWindow();
    StopWorker();
}

std::unique_ptr<CHqCenterChildView> HqVisoIEView::Make() {
    return std::make_unique<HqVisoIEView>();
}

BOOL HqVisoIEView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CHqCenterChildView::PreCreateWindow(cs)) return FALSE;
    // Keeps the page's own painting out of the area that the browser window covers.
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

LRESULT HqVisoIEView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // The base handles creation first, and its -1 is passed on so that the window is not
            // created.
            if (CHqCenterChildView::WindowProc(message, wParam, lParam) == -1) return -1;
            return OnCreateBrowser();
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_DESTROY:
            // Runs before the base, while the browser child window still exists and its sink can
            // be disconnected.
            OnDestroyPage();
            return CHqCenterChildView::WindowProc(message, wParam, lParam);
        case kShowDrawingMessage:
            return OnShowDrawing(reinterpret_cast<CVisioTopo*>(lParam));
        case kMonitorNodeMessage:
            return OnMonitorNode(reinterpret_cast<TreeData*>(lParam));
        case kCommandBarMessage:
            return OnCommandBar(static_cast<UINT>(wParam));
        case kFullScreenEndedMessage:
            m_bFullScreen = false;
            return 0;
        case kRecolourShapeMessage:
            return OnRecolourShape();
        case kReloadDrawingMessage:
            return OnReloadDrawing();
        default:
            return CHqCenterChildView::WindowProc(message, wParam, lParam);
    }
}

BOOL HqVisoIEView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdOpenSubDrawing:
            OnOpenSubDrawing();
            return TRUE;
        case kCmdShowIpDevices:
            OnShowIpDevices();
            return TRUE;
        case kCmdShowDevice:
            OnShowDevice();
            return TRUE;
        case kCmdGoToMonitor:
            OnGoToMonitor();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

int HqVisoIEView::OnCreateBrowser() {
    RegisterVmlViewerClass();
    SetVmlDrawingsFolder(VisioFolder());
    CLSID clsid{};
    // A browser that cannot be created does not fail the page. m_control then stays unattached,
    // and Navigate and OnReloadDrawing return without doing anything.
    if (ClsidFromString(kWebBrowserClassId, &clsid))
        m_browser.CreateControl(clsid, "NULL", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                CRect(0, 0, 400, 500), this, kBrowserId);
    if (::IsWindow(m_browser.m_hWnd)) {
        m_control = COleDispatchDriver(AfxGetControlDispatch(m_browser.m_hWnd));
        m_sink = std::make_shared<VisoBrowserSink>(this);
        AfxConnectControlSink(m_browser.m_hWnd, m_sink);
    }
    RecalcTitleLayout();
    return 0;
}

// The worker is joined first, so it posts nothing more to this window. The sink is detached before
// it is disconnected, so an event still on its way finds no page.
void HqVisoIEView::OnDestroyPage() {
    StopWorker();
    if (m_nTimerId != -1) KillTimer(static_cast<UINT_PTR>(m_nTimerId));
    m_nTimerId = -1;
    m_devicePopup.Close();
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
    if (m_sink) static_cast<VisoBrowserSink*>(m_sink.get())->Detach();
    if (::IsWindow(m_browser.m_hWnd)) AfxConnectControlSink(m_browser.m_hWnd, nullptr);
    m_control = COleDispatchDriver();
}

void HqVisoIEView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // In full screen the browser is placed by the full-screen switch, and moving it here would
    // undo that.
    if (!::IsWindow(m_browser.m_hWnd) || m_bFullScreen) return;
    CRect client;
    GetClientRect(&client);
    // One pixel stays free at the left, right and bottom: a client width of 800 gives a browser
    // 798 wide, starting at x = 1. The max calls keep a very small window from giving negative
    // sizes.
    m_browser.MoveWindow(1, kTitleHeight, std::max(0, client.Width() - 2),
                         std::max(0, client.Height() - kTitleHeight - 1));
    m_browser.ShowWindow(SW_SHOW);
}

void HqVisoIEView::HideOnClose() {
    m_devicePopup.Close();
    CHqCenterChildView::HideOnClose();
}

CHqDataDocoment* HqVisoIEView::Document() const { return m_document ? m_document() : nullptr; }

CVisioCollection* HqVisoIEView::Collection() const {
    return m_collection ? m_collection() : nullptr;
}

std::string HqVisoIEView::Text(int id) const {
    return GetDataHost().LoadText(static_cast<int>(id));
}

void HqVisoIEView::Notice(int text) const {
    if (m_notice) m_notice(Text(text));
}

// The old timer is killed first, so at most one runs. An id of -1 stands for no timer and merely
// stops the present one.
void HqVisoIEView::SetRefreshTimer(int id, UINT periodMs) {
    if (m_nTimerId != -1 && m_hWnd != nullptr) KillTimer(static_cast<UINT_PTR>(m_nTimerId));
    m_nTimerId = -1;
    if (m_hWnd == nullptr || id == -1) return;
    SetTimer(static_cast<UINT_PTR>(id), periodMs, nullptr);
    m_nTimerId = id;
}

// A thread that has done its work stays joinable until it is joined, so the finished flag has to
// tell whether it is still busy.
bool HqVisoIEView::IsWorkerRunning() const {
    return m_worker.joinable() && m_share != nullptr && !m_share->finished.load();
}

// Waits for the worker to end by itself, whereas StopWorker asks it to end early.
void HqVisoIEView::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

// Blocks the calling thread until the worker notices the request, which its loop checks before
// each shape.
void HqVisoIEView::StopWorker() {
    if (!m_worker.joinable()) return;
    m_worker.request_stop();
    m_worker.join();
}

void HqVisoIEView::Navigate(const std::string& address) {
    if (address.empty() || !m_control.IsAttached()) return;
    // Navigate takes the address, flags, target frame, post data and headers; the last three are
    // left empty.
    m_control.InvokeMethod(kVmlDispidNavigate, {COleVariant(address), COleVariant(1024),
                                                COleVariant(), COleVariant(), COleVariant()});
}

// A request that comes while the worker runs is dropped, not queued.
LRESULT HqVisoIEView::OnShowDrawing(CVisioTopo* topo) {
    if (topo == nullptr || IsWorkerRunning()) return 0;
    CHqDataDocoment* document = Document();
    CVisioCollection* collection = Collection();
    if (document == nullptr || collection == nullptr) return 0;
    // The entry is read only when the current collection holds it: a reload or a delete may
    // have freed the one a pending 2033 names.
    std::string name;
    // There is no break on a match, because the loop also resets the evaluation fields of every
    // entry. The address is only compared; the entries read are those the collection holds.
    for (auto& [key, entry] : collection->m_topos) {
        if (entry.get() == topo) name = key;
        entry->m_nEvalThread = 0;
        entry->m_nCachedState = 0;
    }
    // An empty name means that the collection does not hold this entry. The drawing already on
    // show is not loaded again.
    if (name.empty() || (name == m_strShownName && m_pages != nullptr)) return 0;
    // The page set is built on one document, so it is made anew when the document is a different
    // one.
    if (m_pages == nullptr || m_pagesDocument != document) {
        m_pages = std::make_unique<CVisioPages>(*document);
        m_pagesDocument = document;
        // The hook only records the wish. StartWorker copies m_shapes, so it has to wait until
        // PreparePages has returned.
        m_pages->m_startWorker = [this] { m_bWorkerWanted = true; };
    }
    m_strShownName = name;
    m_bWorkerWanted = false;
    const std::string address = m_pages->PreparePages(name, m_server ? m_server() : "");
    if (m_bWorkerWanted) StartWorker();
    Navigate(address);
    const int interval = m_refreshInterval ? m_refreshInterval() : 120;
    // An interval of 120 gives 120000 ms; 0 or a negative value is raised to 1 and gives 1000 ms.
    SetRefreshTimer(static_cast<int>(kRefreshTimer),
                    static_cast<UINT>(std::max(interval, 1)) * 1000u);
    m_bTimerStarted = true;
    return 0;
}

// Copies shapes, drawings, states and texts on the page's thread before the new thread starts, so
// later changes to the page's lists do not reach the worker.
void HqVisoIEView::StartWorker() {
    m_bWorkerWanted = false;
    CHqDataDocoment* document = Document();
    if (document == nullptr || m_pages == nullptr) return;
    StopWorker();
    VisoWorkerInput in;
    in.document = document;
    in.server = m_server ? m_server() : "";
    if (CVisioCollection* collection = Collection())
        in.drawings = CVisioStateEvaluation::CopyDrawings(*collection);
    in.shown = m_strShownName;
    in.shapeCount = m_pages->m_shapes.size();
    for (const auto& node : m_pages->m_shapes) {
        if (!node->HasProperty("ZQ_MAP")) continue;
        // Trimming makes an address of blanks count as none, so the worker still evaluates such a
        // shape.
        in.shapes.push_back({node->m_nId, node->Property("ZQ_MAP"),
                             VisoTrimmed(node->Property("ZQ_IP")), node->m_nState});
    }
    in.subStates = m_pages->m_subStates;
    in.page = m_hWnd;
    in.frame = m_frame ? m_frame() : nullptr;
    in.startText = Text(kWorkerStartText);
    in.doneText = Text(kWorkerDoneText);
    // Each run gets a new share. Results of an earlier run that were not collected are dropped,
    // and a message left over from it finds an empty list or takes a new result early.
    m_share = std::make_shared<WorkerShare>();
    m_worker = std::jthread(VisoStateWorker, std::move(in), m_share);
}

// A tick is skipped while the page is hidden or the worker is busy, and the next one tries again.
// The address from PreparePages is not used here: the browser stays where it is and is refreshed
// by script.
void HqVisoIEView::OnTimer(UINT_PTR id) {
    if (static_cast<int>(id) != m_nTimerId || !IsWindowVisible() || IsWorkerRunning()) return;
    if (m_pages == nullptr || m_strShownName.empty()) return;
    m_bWorkerWanted = false;
    m_pages->PreparePages(m_strShownName, m_server ? m_server() : "");
    if (m_bWorkerWanted) StartWorker();
    OnReloadDrawing();
}

LRESULT HqVisoIEView::OnRecolourShape() {
    if (m_share == nullptr || m_pages == nullptr) return 0;
    Recolour result;
    {
        // The lock is held just to take one result, so the worker does not have to wait while
        // pages are recoloured.
        std::lock_guard<std::mutex> hold(m_share->lock);
        if (m_share->results.empty()) return 0;
        result = std::move(m_share->results.front());
        m_share->results.pop_front();
    }
    CShapeNode* node = FindShapeNode(m_pages->m_shapes, result.shapeId);
    // The shape may be gone if the pages were prepared again after the worker copied its list.
    if (node == nullptr) return 0;
    // The state is stored even while the page is hidden. The copy in m_pages is also what
    // StartWorker gives the next worker as known states.
    node->m_subStates[result.label] = result.state;
    m_pages->m_subStates[result.label] = result.state;
    if (IsWindowVisible()) m_pages->RecolourPages(node, result.label);
    return 0;
}

// Goes from the control to its document and on to the script window, and runs the reload script
// there. If there is no such window, nothing is reloaded.
LRESULT HqVisoIEView::OnReloadDrawing() {
    if (!m_control.IsAttached()) return 0;
    COleDispatchDriver window = m_control.Get(kVmlDispidDocument).Get(kVmlDispidParentWindow);
    if (!window.IsAttached()) return 0;
    window.InvokeMethod(kVmlDispidExecScript,
                        {COleVariant(std::string(kReloadScript)), COleVariant("JavaScript")});
    return 0;
}

// Works on the address alone and changes no member; OnBeforeNavigate2 stores the values. One
// address may carry several keys, and the items come in the order tested here. Finding a key is
// enough to cancel the navigation, but a blank value adds no item: ZQ_IP with only spaces sets
// cancel and leaves the menu without that entry. ZQ_MAP adds its item whatever the value.
HqVisoIEView::ShapeClick HqVisoIEView::ReadShapeClick(const std::string& url,
                                                      const std::function<std::string(int)>& text) {
    ShapeClick click;
    if (url.find("ZQ_MAP") != std::string::npos) {
        click.cancel = true;
        click.map = ExtractQuotedValue(url, "ZQ_MAP");
        click.items.emplace_back(kCmdOpenSubDrawing, text(kOpenSubDrawingText));
    }
    if (url.find("ZQ_IP") != std::string::npos) {
        click.cancel = true;
        click.ip = VisoTrimmed(ExtractQuotedValue(url, "ZQ_IP"));
        // The item shows the address itself, not a loaded text.
        if (!click.ip.empty()) click.items.emplace_back(kCmdShowIpDevices, click.ip);
    }
    if (url.find("ZQ_DEVICE") != std::string::npos) {
        click.cancel = true;
        click.device = VisoTrimmed(ExtractQuotedValue(url, "ZQ_DEVICE"));
        if (!click.device.empty()) click.items.emplace_back(kCmdShowDevice, text(kShowDeviceText));
    }
    if (url.find("ZQ_MONITOR") != std::string::npos) {
        click.cancel = true;
        click.monitor = VisoTrimmed(ExtractQuotedValue(url, "ZQ_MONITOR"));
        if (!click.monitor.empty())
            click.items.emplace_back(kCmdGoToMonitor, text(kGoToMonitorText));
    }
    return click;
}

bool HqVisoIEView::OnBeforeNavigate2(const std::string& url) {
    const ShapeClick click = ReadShapeClick(url, [this](int id) { return Text(id); });
    // A value is replaced only when the address names its key. One kept from an earlier click is
    // not used by the new menu, which has items just for the present keys.
    if (url.find("ZQ_MAP") != std::string::npos) m_strClickedMap = click.map;
    if (url.find("ZQ_IP") != std::string::npos) m_strClickedIp = click.ip;
    if (url.find("ZQ_DEVICE") != std::string::npos) m_strClickedDevice = click.device;
    if (url.find("ZQ_MONITOR") != std::string::npos) m_strClickedMonitor = click.monitor;
    // Remembered because the object popup opens at this point later, when the pointer has moved on
    // to the menu.
    m_clickPoint = m_cursor ? m_cursor() : POINT{0, 0};
    if (click.cancel && m_menu) m_menu(click.items, m_clickPoint);
    return click.cancel;
}

void HqVisoIEView::ShowMenu(const MenuItems& items, POINT at) {
    // Held in a member so that OnDestroyPage can close the menu if the page goes away; a new menu
    // replaces the last one.
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    for (const auto& [command, text] : items)
        m_pMenu->AppendMenu(text.c_str(), CCustomMenu::kAppendItem, static_cast<int>(command), "");
    m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
}

void HqVisoIEView::OnOpenSubDrawing() {
    CVisioCollection* collection = Collection();
    CVisioTopo* found = nullptr;
    if (collection != nullptr) {
        for (auto& [name, entry] : collection->m_topos) {
            // The clicked value is compared with the entry's label, not with the collection's key.
            // If labels repeat, the first in the collection's order is taken.
            if (entry->m_strLabel == m_strClickedMap) {
                found = entry.get();
                break;
            }
        }
    }
    if (found == nullptr) {
        Notice(kNoDrawingText);
        return;
    }
    // The entry may be deleted before the posted message is handled, which is why OnShowDrawing
    // checks the address against the collection before using it.
    PostMessage(kShowDrawingMessage, 0, reinterpret_cast<LPARAM>(found));
    if (HWND tree = GetViewWindow(kViewTreeSlot))
        ::PostMessage(tree, kSelectDrawingMessage, 0, reinterpret_cast<LPARAM>(found));
}

void HqVisoIEView::ShowBoundObjects(const char* binding, const std::string& value) {
    const CHqDataDocoment* document = Document();
    if (document == nullptr) return;
    std::vector<CCommObj*> objects;
    CollectBoundObjects(*document, document->GetRootNode(), objects, binding, value);
    std::list<std::string> ids;
    // The popup is given ids and not object pointers. Without a match it is still called, with an
    // empty list.
    for (const CCommObj* object : objects) ids.push_back(object->m_strId.str());
    if (m_showObjects) m_showObjects(ids, m_clickPoint);
}

void HqVisoIEView::OnShowIpDevices() { ShowBoundObjects("ZQ_IP", m_strClickedIp); }

void HqVisoIEView::OnShowDevice() { ShowBoundObjects("ZQ_DEVICE", m_strClickedDevice); }

void HqVisoIEView::OnGoToMonitor() {
    const CHqDataDocoment* document = Document();
    TreeData* node = nullptr;
    // The order of the tests matters: the document is checked before it is used, and node is read
    // only after FindTreeData has returned 0.
    if (document == nullptr || m_strClickedMonitor.empty() ||
        document->FindTreeData(m_strClickedMonitor, node) != 0 || node == nullptr) {
        Notice(kNoMonitorText);
        return;
    }
    if (m_openNode) m_openNode(node);
}

LRESULT HqVisoIEView::OnMonitorNode(TreeData* node) {
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return 0;
    // Full screen is left before the monitor page opens, as the browser would otherwise still
    // cover it.
    if (m_bFullScreen) {
        m_bFullScreen = false;
        if (m_fullScreen) m_fullScreen(false);
    }
    if (m_openNode) m_openNode(node);
    return 0;
}

LRESULT HqVisoIEView::OnCommandBar(UINT command) {
    if (command != kCmdFullScreen || !::IsWindow(m_browser.m_hWnd)) return 0;
    // Set before the switch, so that a layout run caused by the change leaves the browser alone.
    m_bFullScreen = true;
    if (m_fullScreen) m_fullScreen(true);
    return 0;
}

BOOL HqVisoIEView::PreTranslateMessage(MSG* msg) {
    // TRUE drops the right-button messages before they are dispatched, so the browser's own
    // context menu does not open.
    if (msg->message == WM_RBUTTONDOWN || msg->message == WM_RBUTTONUP) return TRUE;
    // Escape leaves full screen wherever the key went: the browser has the focus there.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_bFullScreen) {
        // Cleared before the layout call, because RecalcTitleLayout returns early while the flag
        // is set and the browser would not go back to its place.
        m_bFullScreen = false;
        if (m_fullScreen) m_fullScreen(false);
        RecalcTitleLayout();
        return TRUE;
    }
    // Messages for the browser's own window skip the base's key translation and are dispatched as
    // they are. Its child windows have other handles and still go through the base.
    if (msg->hwnd == m_browser.m_hWnd) return FALSE;
    return CHqCenterChildView::PreTranslateMessage(msg);
}
