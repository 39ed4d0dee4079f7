/*
 * Keeps a device's configuration files as a tree of day folders and sends the server commands that
 * load, import, download, save and delete them. A load fetches the file lists on the
 * user-interface thread, plans the items on m_loader and hands the plan back by message; ApplyPlan
 * then makes the folders at once and the files in slices. A clear deletes file by file on
 * m_clearer and ends with the pane being told to reload. Workers touch no tree item and speak
 * through window messages. File operations that add or remove items call FinishPendingItems first.
 */
#include "console/netconfig/net_config_tree_view.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <utility>

#include "console/controls/batch_import_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/data_host.h"
#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_request.h"

BEGIN_MESSAGE_MAP(CNetConfigTreeView, CDSTreeCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(CNetConfigTreeView::kMsgRelayToPane, OnRelayToPane)
ON_MESSAGE(CNetConfigTreeView::kMsgShowPane, OnShowPane)
ON_MESSAGE(CNetConfigTreeView::kMsgEnableTree, OnEnableTree)
ON_MESSAGE(CNetConfigTreeView::kMsgPlanReady, OnPlanReady)
ON_MESSAGE(CNetConfigTreeView::kMsgClearDone, OnClearDone)
ON_MESSAGE(CNetConfigTreeView::kMsgClearEnded, OnClearEnded)
ON_MESSAGE(CNetConfigTreeView::kMsgAddSlice, OnAddSlice)
END_MESSAGE_MAP()

namespace {

constexpr int kTotalCode = 40;
constexpr int kCurrentCode = 41;
constexpr int kDoneCode = 42;
constexpr int kNotDoneCode = 43;
constexpr int kStatusCode = 44;
constexpr int kCloseOffCode = 45;
constexpr int kCloseOnCode = 46;

// A pane message a worker asks the tree to send on the user-interface thread.
struct PaneRelay {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What a worker says to the pane, through the tree's window.
class TreePaneVoice {
public:
    explicit TreePaneVoice(CDialogWorker& worker) : m_worker(worker) {}
    void Relay(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        PaneRelay relay{message, wParam, lParam};
        // The relay lives on this stack frame, so the call relies on Send not returning before the
        // tree has handled the message. The counter and button values below rely on the same.
        m_worker.Send(CNetConfigTreeView::kMsgRelayToPane, 0, reinterpret_cast<LPARAM>(&relay));
    }
    void Counter(int code, const std::string& text) {
        BatchImportCounter counter{code, text};
        Relay(CNetConfigTreeView::kPaneCounterMessage, 0, reinterpret_cast<LPARAM>(&counter));
    }
    void Counter(int code, int value) { Counter(code, std::to_string(value)); }
    void Button(int code) {
        std::int32_t value = code;
        Relay(CNetConfigTreeView::kPaneButtonMessage, 0, reinterpret_cast<LPARAM>(&value));
    }
    void Progress(int percent) {
        Relay(CNetConfigTreeView::kPaneProgressMessage, 0, static_cast<LPARAM>(percent));
    }
    void Show(int show) { m_worker.Send(CNetConfigTreeView::kMsgShowPane, show, 0); }
    void EnableTree(bool enable) {
        m_worker.Send(CNetConfigTreeView::kMsgEnableTree, enable ? 1 : 0, 0);
    }

private:
    CDialogWorker& m_worker;
};

void FillFileRequest(CCommObj& request, const std::string& key, const std::string& server) {
    // m_pRequest serves one command after another, so the texts of the last one are cleared before
    // the new key and server go in.
    ClearTaskRecord(request);
    request.m_strId = key.c_str();
    request.m_strServer = server;
}

// The text a section keeps for `key` ("" when it has none), moving `at` along the section: called
// for keys in increasing order, it passes each entry of the section once.
const std::string& SectionValue(const std::map<std::string, std::string>& section,
                                std::map<std::string, std::string>::const_iterator& at,
                                const std::string& key) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    // The cursor steps over smaller keys and stays on a larger one, which a later call may ask
    // for. With entries a and c and calls for a, b and c, the call for b moves to c and returns
    // the empty text, and the call for c finds its entry at once.
    while (at != section.end()) {
        const int order = at->first.compare(key);
        if (order == 0) return at->second;
        if (order > 0) break;
        ++at;
    }
    return kNone;
}

// A node counts as within itself, and a null node is within nothing, so pointers that are not set
// can be passed.
bool IsWithin(const CDSTreeCtrl::Node* node, const CDSTreeCtrl::Node* top) {
    for (; node != nullptr; node = node->pParent)
        if (node == top) return true;
    return false;
}

}  // namespace

CNetConfigTreeView::CNetConfigTreeView() {
    CDataHost& host = GetDataHost();
    std::string clientId;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        clientId = app->GetDataDocument().GetClientGuid();
    // Without an application the client id stays empty, and the request is still made.
    SetServer(host.GetServerAddress(), host.GetWebPort(), clientId);
}

// The functions given to the workers capture this, so both threads must end before any member is
// destroyed.
CNetConfigTreeView::~CNetConfigTreeView() { StopWorkers(); }

void CNetConfigTreeView::SetServer(const std::string& server, int webPort,
                                   const std::string& clientId) {
    // The workers are joined before the connection fields and the request change, so setting the
    // server also ends a load or clear in progress.
    StopWorkers();
    m_strServer = server;
    m_nWebPort = webPort;
    m_strClientId = clientId;
    m_pRequest = std::make_unique<CCommObj>(SharedText(server), webPort, SharedText(clientId));
}

int CNetConfigTreeView::OnCreate(LPCREATESTRUCT cs) { return CDSTreeCtrl::OnCreate(cs); }

void CNetConfigTreeView::OnDestroy() {
    // Both calls come while the window still exists: DropPendingItems has a timer to kill on it.
    StopWorkers();
    DropPendingItems();
    CWnd::OnDestroy();
}

void CNetConfigTreeView::StopWorkers() {
    // RequestStop only asks; Join waits. The workers look at the request between two files, so a
    // clear in the middle of a server command can hold this call up until that command returns.
    m_loader.RequestStop();
    m_loader.Join();
    m_clearer.RequestStop();
    m_clearer.Join();
}

vorn::TimeFace CNetConfigTreeView::Now() const {
    // A set m_now replaces the clock for everything here that depends on the date: day folders,
    // stamps and the file times sent to the server.
    return m_now ? m_now() : vorn::TimeFace::GetNowTime();
}

void CNetConfigTreeView::Tell(const std::string& text) {
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text, "", 0);
}

bool CNetConfigTreeView::CurrentNode(std::string& id, std::string& name) {
    // A set m_currentNode answers alone; the application is not asked even when it returns false.
    if (m_currentNode) return m_currentNode(id, name);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return false;
    const auto* node = static_cast<const TreeData*>(app->GetDataDocument().m_pCurrentNode);
    if (node == nullptr) return false;
    id = node->GetId().GetString();
    name = node->GetName().GetString();
    return true;
}

std::string CNetConfigTreeView::CurrentRootKey() {
    // The device of the last load comes before the current node, so an import goes to the device
    // whose files are on show even after another node has become current.
    if (!m_strDeviceId.empty()) return FileRootKey(m_strDeviceId);
    std::string id, name;
    return CurrentNode(id, name) ? FileRootKey(id) : std::string();
}

void CNetConfigTreeView::Redraw() {
    if (m_hWnd == nullptr) return;
    RecalcLayout();
    Invalidate(FALSE);
}

CNetConfigTreeView::Node* CNetConfigTreeView::AddFileItem(Node* parent, const std::string& text,
                                                          const char* imageKey, std::string key,
                                                          Node* after) {
    void* data = nullptr;
    if (!key.empty()) {
        // The item's data pointer refers to the string inside m_keys. The container must therefore
        // keep its elements in place while it grows, and it may be emptied only after the items
        // are gone. An item without a key keeps null data, which GetConfigItemKey reads as no
        // file.
        m_keys.push_back(std::move(key));
        data = &m_keys.back();
    }
    return InsertItem(text.c_str(), parent, after, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                      text.c_str(), imageKey, 0, 0, data);
}

CNetConfigTreeView::Node* CNetConfigTreeView::ChildNamed(Node* parent, const char* text) {
    for (Node* child = parent != nullptr ? parent->pChild : nullptr; child != nullptr;
         child = child->pNext)
        if (std::strcmp(child->szText, text) == 0) return child;
    return nullptr;
}

CNetConfigTreeView::Node* CNetConfigTreeView::PlaceDayFolder(const std::string& stamp) {
    const DayFolderName day = DayFolderOf(stamp, DateOf(Now()));
    if (day.kind == DayFolderKind::kNone || m_pRootItem == nullptr) return nullptr;
    Node** cached = nullptr;
    if (day.kind == DayFolderKind::kToday) cached = &m_pDayFolders[0];
    if (day.kind == DayFolderKind::kYesterday) cached = &m_pDayFolders[1];
    if (day.kind == DayFolderKind::kDayBefore) cached = &m_pDayFolders[2];
    // The three latest days have a cached pointer each; an older day is found by its text among
    // the children of the root.
    Node* folder = cached != nullptr ? *cached : ChildNamed(m_pRootItem, day.text.c_str());
    if (folder == nullptr) {
        folder = AddFileItem(m_pRootItem, day.text, day.imageKey, {});
        // The download folder must come first: IsFolderItem knows a day folder by a first child
        // with this text.
        AddFileItem(folder, NetConfigFilePlan::kDownloadFolder, "NETCONFIG_FOLDERDOWNLOAD", {});
        AddFileItem(folder, NetConfigFilePlan::kImportFolder, "NETCONFIG_FOLDERIMPORT", {});
        if (cached != nullptr) *cached = folder;
    }
    SelectItem(folder);
    return folder;
}

// Clears the stored item pointers ahead of DeleteAllItems, so none is left pointing at a deleted
// item. Deferred imports are dropped with them, since they belong to the tree being replaced.
void CNetConfigTreeView::ForgetItems() {
    m_pLastSelItem = nullptr;
    m_pEditItem = nullptr;
    m_pRootItem = nullptr;
    for (Node*& folder : m_pDayFolders) folder = nullptr;
    m_deferred.clear();
}

void CNetConfigTreeView::ShowPane(int show) {
    // The pane may be absent or its window already closed; loading and clearing go on without it.
    if (m_pPane != nullptr && ::IsWindow(m_pPane->m_hWnd)) m_pPane->ShowWindow(show);
}

void CNetConfigTreeView::SendPaneCounter(int code, const std::string& text) {
    if (m_pPane == nullptr || !::IsWindow(m_pPane->m_hWnd)) return;
    // A local object is enough here, because SendMessage returns only after the pane has handled
    // it.
    BatchImportCounter counter{code, text};
    m_pPane->SendMessage(kPaneCounterMessage, 0, reinterpret_cast<LPARAM>(&counter));
}

void CNetConfigTreeView::SendPaneButton(int code) {
    if (m_pPane == nullptr || !::IsWindow(m_pPane->m_hWnd)) return;
    std::int32_t value = code;
    m_pPane->SendMessage(kPaneButtonMessage, 0, reinterpret_cast<LPARAM>(&value));
}

// ---- Load ----

bool CNetConfigTreeView::LoadNetConfigTree() {
    std::string id, name;
    // Without a current node the method leaves before touching anything, and the present tree
    // stays as it is.
    if (!CurrentNode(id, name)) return false;
    // Nothing may still point at the items about to go.
    StopWorkers();
    DropPendingItems();
    ForgetItems();
    EnableWindow(FALSE);
    DeleteAllItems();
    // The keys go only after the items, whose data pointers refer to them.
    m_keys.clear();
    m_pRootItem = AddFileItem(nullptr, name, "NETCONFIG_SERVER", {});
    // Set before the command is sent, so that after a failed load, too, later commands address the
    // device named by the root.
    m_strDeviceId = id;
    FillFileRequest(*m_pRequest, FileRootKey(id), m_strServer);
    if (!CCommObj::SendMonitorCommand(*m_pRequest, "", kGetAllFileDataCommand)) {
        // After a refusal the tree holds only its root, and the maps are emptied to agree with it.
        m_names.clear();
        m_kinds.clear();
        m_times.clear();
        EnableWindow(TRUE);
        Redraw();
        return false;
    }
    auto& sections = m_pRequest->Parts().m_commandTexts->m_fileSections;
    // Sections 0, 1 and 2 hold names, kinds and times, each by file key. They are moved because
    // the lists can be long, and cleared afterwards because a map that was moved from has no
    // promised content and the request is used again.
    m_names = std::move(sections[0]);
    m_kinds = std::move(sections[1]);
    m_times = std::move(sections[2]);
    for (auto& section : sections) section.clear();
    ShowPane(SW_SHOW);
    SendPaneButton(kCloseOffCode);
    StartLoader();
    Redraw();
    EnableWindow(TRUE);
    return true;
}

void CNetConfigTreeView::StartLoader() {
    m_loader.ResetStop();
    // One date serves the whole load, so passing midnight during it cannot change which files
    // count as today's.
    const CalendarDate today = DateOf(Now());
    m_loader.Start(m_hWnd, [this, today](CDialogWorker& worker) {
        // The maps change only at the next load, which joins this thread first.
        TreePaneVoice pane(worker);
        m_bClearStop = false;
        const int total = static_cast<int>(m_names.size());
        pane.Counter(kStatusCode, "正在载入数据，请耐心等待....!");
        pane.Counter(kTotalCode, total);
        pane.Relay(kPaneProgressStartMessage);
        NetConfigFilePlan plan(today);
        plan.Reserve(m_names.size());
        // The pane hears of the files as often as a person can see it change: at a new percent
        // at most every tenth of a second, and at the last file placed. Every message is a round
        // trip to the user-interface thread, and one per file made a long list wait on them far
        // longer than on the work.
        constexpr auto kTellEvery = std::chrono::milliseconds(100);
        int placed = 0, told = 0, toldPercent = -1;
        // Set back by one interval, and with toldPercent at -1, so the first file placed is
        // reported without a wait.
        auto toldAt = std::chrono::steady_clock::now() - kTellEvery;
        const auto tell = [&] {
            pane.Counter(kCurrentCode, placed);
            pane.Counter(kDoneCode, placed);
            pane.Progress(total > 0 ? placed * 100 / total : 100);
            told = placed;
            toldAt = std::chrono::steady_clock::now();
        };
        // The three sections are read side by side in key order, each key found by stepping
        // along them rather than by a search per key.
        auto kind = m_kinds.cbegin();
        auto time = m_times.cbegin();
        for (const auto& [key, name] : m_names) {
            // A stop leaves without any further message, as the thread that asked for it goes on
            // to wait in Join.
            if (worker.StopRequested()) return;
            // A refused entry ends the loop but not the load: the items planned so far are still
            // shown.
            if (!plan.AddEntry(key, name, SectionValue(m_kinds, kind, key),
                               SectionValue(m_times, time, key)))
                break;
            ++placed;
            // The loop body runs only when there is a name, so total is at least 1 here. Whole
            // percents are compared: of 1000 files, the tenth to the nineteenth all give 1.
            const int percent = placed * 100 / total;
            if (percent != toldPercent && std::chrono::steady_clock::now() - toldAt >= kTellEvery) {
                toldPercent = percent;
                tell();
            }
        }
        if (worker.StopRequested()) return;
        // Reports the files placed since the last message, which the time limit may have held
        // back; without it the pane could stop short of the final count.
        if (placed != told) tell();
        // The plan is local to this function, so the tree must take what it needs from it before
        // the message returns.
        worker.Send(kMsgPlanReady, 0, reinterpret_cast<LPARAM>(&plan));
        pane.Relay(kPaneProgressEndMessage);
        pane.Button(kCloseOnCode);
        pane.Show(SW_HIDE);
    });
}

LRESULT CNetConfigTreeView::OnPlanReady(WPARAM, LPARAM lParam) {
    // The loader waits on this message and reads its plan no more: its keys are taken here.
    auto* plan = reinterpret_cast<NetConfigFilePlan*>(lParam);
    if (plan != nullptr && m_pRootItem != nullptr) ApplyPlan(*plan);
    return 1;
}

void CNetConfigTreeView::ApplyPlan(NetConfigFilePlan& plan) {
    // Besides emptying the old plan this starts a new run number, so slices still queued for the
    // old one do nothing.
    DropPendingItems();
    m_plan = std::move(plan.Items());
    const int count = static_cast<int>(m_plan.size());
    // The plan lists its items as it made them, folders of many days interleaved. Appending
    // each to its parent in that order would have the tree look for the end of a long list of
    // children at almost every item; made depth first instead, every item goes right after the
    // sibling made before it, which the tree finds among the ancestors of the item it made last.
    // Each parent still gets its children in the plan's order, so the tree is the same.
    constexpr int kNone = -1;
    // These arrays turn the flat plan into linked lists of indices. If item 0 has the children 1
    // and 4, then firstChild[0] is 1, nextSibling[1] is 4, lastChild[0] ends as 4 and
    // m_planAfter[4] is 1. An entry of kNone ends a list or marks a first child.
    std::vector<int> firstChild(static_cast<std::size_t>(count), kNone);
    std::vector<int> lastChild(static_cast<std::size_t>(count), kNone);
    std::vector<int> nextSibling(static_cast<std::size_t>(count), kNone);
    std::vector<int> depth(static_cast<std::size_t>(count), 1);
    m_planAfter.assign(static_cast<std::size_t>(count), kNone);
    m_planNodes.assign(static_cast<std::size_t>(count), nullptr);
    int lastUnderRoot = kNone, lastTop = kNone;
    for (int i = 0; i < count; ++i) {
        const int parent = m_plan[static_cast<std::size_t>(i)].parent;
        // Items without a parent in the plan form two separate lists, one under the root item and
        // one at the top level. Both have depth 1.
        int* last = parent == NetConfigFilePlan::kTopLevel ? &lastTop : &lastUnderRoot;
        if (parent >= 0) {
            last = &lastChild[static_cast<std::size_t>(parent)];
            if (*last == kNone) firstChild[static_cast<std::size_t>(parent)] = i;
            // This reads the parent's depth, so the plan must list a parent before its children.
            depth[static_cast<std::size_t>(i)] = depth[static_cast<std::size_t>(parent)] + 1;
        }
        if (*last != kNone) nextSibling[static_cast<std::size_t>(*last)] = i;
        m_planAfter[static_cast<std::size_t>(i)] = *last;
        *last = i;
    }
    // The first frame needs the day folders and their origin folders (what the expanded root
    // shows, with the buttons of folders that have children): they are made now, in the plan's
    // order. The files and versions below them follow depth first in slices (AddPendingSlice).
    for (int i = 0; i < count; ++i)
        if (depth[static_cast<std::size_t>(i)] <= 2) MakePlanItem(static_cast<std::size_t>(i));
    m_planOrder.clear();
    m_planOrder.reserve(static_cast<std::size_t>(count));
    std::vector<int> stack;
    for (int top = 0; top < count; ++top) {
        // Every item deeper than 2 has an ancestor at depth 2, so walks from these alone reach all
        // that the loop above has not made. The depth 2 items themselves are not queued again.
        if (depth[static_cast<std::size_t>(top)] != 2) continue;
        for (int child = firstChild[static_cast<std::size_t>(top)]; child != kNone;
             child = nextSibling[static_cast<std::size_t>(child)]) {
            stack.push_back(child);
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                m_planOrder.push_back(i);
                // Children in reverse onto the stack, so the first comes off first.
                std::size_t mark = stack.size();
                for (int c = firstChild[static_cast<std::size_t>(i)]; c != kNone;
                     c = nextSibling[static_cast<std::size_t>(c)])
                    stack.push_back(c);
                // For children 5 and 6 the stack now ends in 6, 5, so 5 and everything below it
                // are queued before 6.
                std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
            }
        }
    }
    m_nPlanNext = 0;
    const DayFolderKind kinds[3] = {DayFolderKind::kToday, DayFolderKind::kYesterday,
                                    DayFolderKind::kDayBefore};
    for (int slot = 0; slot < 3; ++slot) {
        // The folders are looked up while m_planNodes is still filled, since DropPendingItems
        // below may empty it. A negative index leaves the slot null, and PlaceDayFolder makes that
        // folder when it is first needed.
        const int index = plan.CachedFolder(kinds[slot]);
        m_pDayFolders[slot] = index >= 0 ? m_planNodes[static_cast<std::size_t>(index)] : nullptr;
    }
    if (plan.SelectedFolder() >= 0)
        SelectItem(m_planNodes[static_cast<std::size_t>(plan.SelectedFolder())]);
    Redraw();
    Expand(m_pRootItem, 2);
    if (m_planOrder.empty())
        DropPendingItems();
    else
        SchedulePendingSlice();
}

// The parent and the sibling before the item must have been made already, which both the folder
// loop and m_planOrder see to. The key is moved out of the plan, so an index may be made only
// once.
void CNetConfigTreeView::MakePlanItem(std::size_t index) {
    NetConfigFilePlan::Item& item = m_plan[index];
    Node* parent = item.parent == NetConfigFilePlan::kUnderRoot ? m_pRootItem
                   : item.parent == NetConfigFilePlan::kTopLevel
                       ? nullptr
                       : m_planNodes[static_cast<std::size_t>(item.parent)];
    const int after = m_planAfter[index];
    m_planNodes[index] =
        AddFileItem(parent, item.text, item.imageKey, std::move(item.key),
                    after >= 0 ? m_planNodes[static_cast<std::size_t>(after)] : nullptr);
}

void CNetConfigTreeView::AddPendingSlice() {
    // The last slice may be shorter: with 250 items and slices of 100 the ends are 100, 200 and
    // 250.
    const std::size_t end = std::min(m_planOrder.size(), m_nPlanNext + m_nSliceItems);
    bool shown = false;
    while (m_nPlanNext < end) {
        const auto index = static_cast<std::size_t>(m_planOrder[m_nPlanNext++]);
        MakePlanItem(index);
        // One item in sight is enough to call for a repaint, so the climb through the ancestors is
        // skipped once one has been found. A single folded ancestor hides the item.
        if (!shown && m_planNodes[index] != nullptr) {
            // Shown when every item above it is expanded.
            shown = true;
            for (Node* above = m_planNodes[index]->pParent; above != nullptr && shown;
                 above = above->pParent)
                shown = (above->dwState & DSTIS_EXPANDED) != 0;
        }
    }
    const bool done = m_nPlanNext >= m_planOrder.size();
    if (done) DropPendingItems();
    // Each slice that adds something in sight shows it at once: the slices' messages come
    // before painting in the queue.
    if (shown && m_hWnd != nullptr) {
        Redraw();
        UpdateWindow();
    }
    if (!done) SchedulePendingSlice();
}

void CNetConfigTreeView::SchedulePendingSlice() {
    // Without a window neither message nor timer could arrive; the items then wait for
    // FinishPendingItems.
    if (m_hWnd == nullptr) return;
    // A posted message comes before input: with input waiting, the next slice comes by the
    // timer instead, which waits for the input and the painting.
    if (((::GetQueueStatus(QS_INPUT) >> 16) & QS_INPUT) != 0)
        SetTimer(kSliceTimer, 10, nullptr);
    else
        PostMessage(kMsgAddSlice, m_nPlanRun, 0);
}

LRESULT CNetConfigTreeView::OnAddSlice(WPARAM wParam, LPARAM) {
    // A slice of a load that has ended (or been replaced) since it was posted does nothing.
    if (static_cast<unsigned>(wParam) != m_nPlanRun || PendingItems() == 0) return 0;
    AddPendingSlice();
    return 1;
}

// Makes the rest of an applied plan in one go, for methods about to change or walk the tree.
// Without it the walk in ClearConfigFiles, for one, would miss files that no slice has placed yet.
// With nothing pending it costs nothing and does not redraw.
void CNetConfigTreeView::FinishPendingItems() {
    if (PendingItems() == 0) return;
    while (m_nPlanNext < m_planOrder.size())
        MakePlanItem(static_cast<std::size_t>(m_planOrder[m_nPlanNext++]));
    DropPendingItems();
    Redraw();
}

void CNetConfigTreeView::DropPendingItems() {
    // Emptying the plan is not enough to silence slices already posted: after a quick reload an
    // old message would find the new plan and work on it. The number it carries no longer matches,
    // so OnAddSlice turns it away. Items already made stay in the tree.
    ++m_nPlanRun;
    if (m_hWnd != nullptr) KillTimer(kSliceTimer);
    m_plan.clear();
    m_planNodes.clear();
    m_planAfter.clear();
    m_planOrder.clear();
    m_nPlanNext = 0;
}

void CNetConfigTreeView::OnTimer(UINT_PTR id) {
    if (id != kSliceTimer) {
        CDSTreeCtrl::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed. Killing it first lets AddPendingSlice choose
    // afresh between a message and the timer for the next slice.
    KillTimer(kSliceTimer);
    if (PendingItems() > 0) AddPendingSlice();
}

// ---- Relays from the workers ----

LRESULT CNetConfigTreeView::OnRelayToPane(WPARAM, LPARAM lParam) {
    const auto* relay = reinterpret_cast<const PaneRelay*>(lParam);
    // Without a pane window the relay is dropped with 0, so a worker can run to its end after the
    // pane has closed.
    if (relay == nullptr || m_pPane == nullptr || !::IsWindow(m_pPane->m_hWnd)) return 0;
    return m_pPane->SendMessage(relay->message, relay->wParam, relay->lParam);
}

LRESULT CNetConfigTreeView::OnShowPane(WPARAM wParam, LPARAM) {
    ShowPane(static_cast<int>(wParam));
    return 1;
}

LRESULT CNetConfigTreeView::OnEnableTree(WPARAM wParam, LPARAM) {
    EnableWindow(wParam != 0 ? TRUE : FALSE);
    return 1;
}

// ---- Files ----

std::string CNetConfigTreeView::GetConfigItemKey(Node* item) const {
    // The marker DSTI_ROOTITEM must be ruled out before pData is read. Day and origin folders are
    // made without a key, so their null data gives an empty text as well.
    if (item == nullptr || item == DSTI_ROOTITEM || item == m_pRootItem || item->pData == nullptr)
        return {};
    return *static_cast<const std::string*>(item->pData);
}

bool CNetConfigTreeView::IsFolderItem(Node* item) const {
    if (item == nullptr || item == DSTI_ROOTITEM) return false;
    if (std::strcmp(item->szText, NetConfigFilePlan::kImportFolder) == 0 ||
        std::strcmp(item->szText, NetConfigFilePlan::kDownloadFolder) == 0)
        return true;
    // A day folder has a varying text, so it is known by its first child, the download folder that
    // PlaceDayFolder puts there.
    return item->pChild != nullptr &&
           std::strcmp(item->pChild->szText, NetConfigFilePlan::kDownloadFolder) == 0;
}

std::string CNetConfigTreeView::FetchSelectedFileText() {
    const std::string key = GetConfigItemKey(GetSelectedItem());
    if (key.empty()) return {};
    // The command goes out on the calling thread and overwrites the shared request. An empty
    // result can mean no file selected, a refused command or a file without text.
    FillFileRequest(*m_pRequest, key, m_strServer);
    if (!CCommObj::SendMonitorCommand(*m_pRequest, "", kGetFileDataCommand)) return {};
    return m_pRequest->Parts().m_commandTexts->m_strFileData;
}

// Reads a file and sends it to the server as a new child of rootKey, without touching the tree.
// `key` is set only when the result is kAdded; placing the item is left to PlaceImportedFile. The
// request is a parameter, so a caller can use one other than m_pRequest.
CNetConfigTreeView::ImportStep CNetConfigTreeView::AddImportedFile(CCommObj& request,
                                                                   const std::string& rootKey,
                                                                   const std::string& name,
                                                                   const std::string& path,
                                                                   std::string& key) const {
    std::ifstream file(path, std::ios::binary);
    if (!file) return ImportStep::kUnreadable;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) return ImportStep::kUnreadable;
    // Tested before the buffer is made, so an oversized file costs no memory. A file of exactly
    // m_nImportLimit bytes still passes.
    if (static_cast<std::uint64_t>(size) > m_nImportLimit) return ImportStep::kTooLarge;
    file.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    // An empty file skips the read and is sent as an empty text.
    if (size > 0 && !file.read(text.data(), size)) return ImportStep::kUnreadable;
    // The text ends at its first NUL, byte for byte otherwise.
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    // This clears the command texts, so the name, data, origin and time must be filled in after
    // it.
    FillFileRequest(request, rootKey, m_strServer);
    CommandTexts& texts = *request.Parts().m_commandTexts;
    texts.m_strFileRequest3 = name;
    texts.m_strFileData = text;
    texts.m_strFileRequest2 = m_nKindFlag.load() == 1 ? "import" : "download";
    texts.m_strFileTime = ServerTimeText(Now());
    if (!CCommObj::SendMonitorCommand(request, "", kAddChildNameCommand))
        return ImportStep::kRefused;
    key = request.Parts().m_commandTexts->m_strFileResult;
    return ImportStep::kAdded;
}

bool CNetConfigTreeView::ImportConfigFile(const std::string& name, const std::string& path) {
    std::string key;
    switch (AddImportedFile(*m_pRequest, CurrentRootKey(), name, path, key)) {
        case ImportStep::kUnreadable:
        case ImportStep::kTooLarge:
            Tell("打开文件失败");
            return false;
        case ImportStep::kRefused:
            Tell("创建节点失败");
            return false;
        case ImportStep::kAdded:
            break;
    }
    PlaceImportedFile(key, name);
    return true;
}

void CNetConfigTreeView::PlaceImportedFile(const std::string& key, const std::string& name) {
    FinishPendingItems();
    // The first eight digits are the date, 20240305 of 20240305140709, which is all a day folder
    // needs.
    m_strStamp = StampText(Now()).substr(0, 8);
    Node* folder = PlaceDayFolder(m_strStamp);
    Node* origin = ChildNamed(folder, NetConfigFilePlan::kImportFolder);
    // Covers a missing day folder too, because ChildNamed returns null for a null parent.
    if (origin == nullptr) return;
    // During a batch the day folder is made but the file is only noted; InsertDeferredImports adds
    // the items later with a single redraw.
    if (m_bBatch.load() != 0) {
        m_deferred.push_back({key, name});
        return;
    }
    AddFileItem(origin, name, "NETCONFIG_FILEIMPORT", key);
    Redraw();
    Expand(m_pRootItem, 2);
}

void CNetConfigTreeView::InsertDeferredImports() {
    FinishPendingItems();
    EnableWindow(FALSE);
    // The entries hold no date of their own, so all go under the day on which this method runs,
    // even if they were imported before midnight.
    const std::string today = StampText(Now()).substr(0, 8);
    for (const DeferredImport& entry : m_deferred) {
        Node* origin = ChildNamed(PlaceDayFolder(today), NetConfigFilePlan::kImportFolder);
        if (origin != nullptr) AddFileItem(origin, entry.name, "NETCONFIG_FILEIMPORT", entry.key);
    }
    Redraw();
    EnableWindow(TRUE);
}

void CNetConfigTreeView::SaveVersionUnder(Node* item, const std::string& name,
                                          const std::string& text) {
    FinishPendingItems();
    if (item == nullptr) return;
    // The item's own key is sent as the parent, so the new version becomes its child on the server
    // as well as in the tree.
    FillFileRequest(*m_pRequest, GetConfigItemKey(item), m_strServer);
    CommandTexts& texts = *m_pRequest->Parts().m_commandTexts;
    texts.m_strFileRequest3 = name;
    texts.m_strFileData = text;
    texts.m_strFileRequest2 = m_nKindFlag.load() == 1 ? "import" : "download";
    texts.m_strFileTime = ServerTimeText(Now());
    if (!CCommObj::SendMonitorCommand(*m_pRequest, "", kAddChildNameCommand)) {
        Tell("创建节点失败");
        return;
    }
    // `texts` refers into the request, so after the command its m_strFileResult holds the key that
    // the server gave to the new version.
    AddFileItem(item, name, "NETCONFIG_FILEEDIT", texts.m_strFileResult);
    Redraw();
    Expand(item, 2);
}

bool CNetConfigTreeView::DeleteSelectedConfigFile() {
    FinishPendingItems();
    Node* selected = GetSelectedItem();
    const std::string key = GetConfigItemKey(selected);
    // The root and the folders have no key and end here; only files and their versions can be
    // deleted this way.
    if (key.empty()) {
        Tell("请选择一个配置文件进行操作!");
        return false;
    }
    FillFileRequest(*m_pRequest, key, m_strServer);
    // The server comes first: when it refuses, the item stays in the tree.
    if (!CCommObj::SendMonitorCommand(*m_pRequest, "", kDeleteFileDataCommand)) return false;
    // Stored pointers into the subtree are cleared while its nodes still exist. After DeleteItem
    // the climb in IsWithin would read deleted nodes.
    if (IsWithin(m_pLastSelItem, selected)) m_pLastSelItem = nullptr;
    if (IsWithin(m_pEditItem, selected)) m_pEditItem = nullptr;
    for (Node*& folder : m_pDayFolders)
        if (IsWithin(folder, selected)) folder = nullptr;
    DeleteItem(selected);
    Redraw();
    return true;
}

void CNetConfigTreeView::DownloadDeviceConfig() {
    FinishPendingItems();
    std::string id = m_strDeviceId, name;
    // The current node is asked only when no load has set a device yet.
    if (id.empty() && !CurrentNode(id, name)) {
        Tell("配置文件下载失败!");
        return;
    }
    // The request carries the bare device id here, not the file root key that an import uses.
    FillFileRequest(*m_pRequest, id, m_strServer);
    CommandTexts& texts = *m_pRequest->Parts().m_commandTexts;
    texts.m_strFileResult = id + ".SubMonitor.NetDevConfMgr_";
    texts.m_strFileData = kDownloadContent;
    if (!CCommObj::SendMonitorCommand(*m_pRequest, "", kDownloadFileCommand)) {
        Tell("配置文件下载失败!");
        return;
    }
    const std::string reply = texts.m_strFileResult;
    // The reply reads stamp, percent sign, key: "20240305140709%k1" gives the stamp 20240305140709
    // and the key k1. Without a percent sign the whole reply is the stamp and the key stays empty.
    const std::size_t percent = reply.find('%');
    const std::string stamp = reply.substr(0, percent);
    const std::string key =
        percent == std::string::npos ? std::string() : reply.substr(percent + 1);
    EnableWindow(FALSE);
    Node* origin = ChildNamed(PlaceDayFolder(stamp), NetConfigFilePlan::kDownloadFolder);
    if (origin != nullptr) {
        AddFileItem(origin, DownloadItemText(stamp), "NETCONFIG_FILEDOWNLOAD", key);
        EnableWindow(TRUE);
        Redraw();
        Expand(m_pRootItem, 2);
        Tell("配置文件下载成功!");
    } else {
        EnableWindow(TRUE);
        Tell("下载配置文件失败!");
    }
    texts.m_strFileResult.clear();
}

// ---- Clear ----

void CNetConfigTreeView::ClearConfigFiles() {
    FinishPendingItems();
    Node* selected = GetSelectedItem();
    if (selected == nullptr) {
        Tell("请选择一个项目进行删除!");
        return;
    }
    if (selected->pChild == nullptr) {
        Tell("配置文件列表为空,请先添加配置文件!");
        return;
    }
    // While a clear is running another request is ignored, before the loader or the pane is
    // touched.
    if (m_clearer.Running()) return;
    // The clear reloads the tree when it ends: a load still filing items is of no more use.
    m_loader.RequestStop();
    m_loader.Join();
    std::vector<std::string> keys;
    // The lambda receives itself as its first argument so that it can recurse. Folders give no key
    // but are still walked, and a file's key is collected before those of its versions.
    auto collect = [&](auto&& self, Node* parent) -> void {
        for (Node* child = parent->pChild; child != nullptr; child = child->pNext) {
            if (!IsFolderItem(child)) {
                const std::string key = GetConfigItemKey(child);
                if (!key.empty()) keys.push_back(key);
            }
            self(self, child);
        }
    };
    // The walk begins below the selected item, so clearing a file removes its versions and keeps
    // the file itself.
    collect(collect, selected);
    ShowPane(SW_SHOW);
    if (m_pPane != nullptr && ::IsWindow(m_pPane->m_hWnd)) m_pPane->ResetCounters();
    m_bClearStop = false;
    m_clearer.ResetStop();
    // The number travels with the end message, so OnClearEnded can tell this clear from a later
    // one.
    const unsigned run = ++m_nClearRun;
    auto request =
        std::make_shared<CCommObj>(SharedText(m_strServer), m_nWebPort, SharedText(m_strClientId));
    const std::string server = m_strServer;
    // The worker gets its own keys, request and server text, because the user-interface thread may
    // change the tree and m_pRequest while it runs.
    m_clearer.Start(
        m_hWnd, [this, keys = std::move(keys), request, server, run](CDialogWorker& worker) {
            TreePaneVoice pane(worker);
            const int n = static_cast<int>(keys.size());
            pane.EnableTree(false);
            pane.Button(kCloseOffCode);
            pane.Counter(kStatusCode, "正在清空数据，请稍后...!");
            pane.Counter(kTotalCode, n);
            pane.Relay(kPaneProgressStartMessage);
            int done = 0, failed = 0;
            bool stopped = false;
            for (int k = 1; k <= n; ++k) {
                if (worker.StopRequested()) return;
                pane.Counter(kCurrentCode, k);
                // This flag pauses the clear and still lets it report and finish with a reload,
                // whereas a stop request above makes the thread leave at once without a message.
                // Files already deleted stay deleted.
                if (m_bClearStop.load()) {
                    pane.Counter(kStatusCode, "清空文件进度被暂停!");
                    pane.Button(kCloseOnCode);
                    pane.EnableTree(true);
                    // Paused at k = 4 of 10, three files have been tried and 10 - 4 + 1 = 7 are
                    // left.
                    pane.Counter(kNotDoneCode, n - k + 1);
                    stopped = true;
                    break;
                }
                FillFileRequest(*request, keys[static_cast<std::size_t>(k - 1)], server);
                if (CCommObj::SendMonitorCommand(*request, "", kDeleteFileDataCommand)) {
                    pane.Counter(kDoneCode, ++done);
                    // Progress follows the place in the list, not the number of successes: if file
                    // 1 of 4 fails and file 2 is deleted, it shows 50.
                    pane.Progress(k * 100 / n);
                } else {
                    pane.Counter(kNotDoneCode, ++failed);
                }
            }
            if (worker.StopRequested()) return;
            // A paused clear has already set the status, the button and the tree, so this part is
            // for a full pass. Both then send kMsgClearDone.
            if (!stopped) {
                pane.Relay(kPaneProgressEndMessage);
                pane.Counter(kStatusCode, "清空文件已经完成!");
                pane.Button(kCloseOnCode);
                pane.EnableTree(true);
            }
            worker.Send(kMsgClearDone, run, 0);
        });
}

LRESULT CNetConfigTreeView::OnClearDone(WPARAM wParam, LPARAM) {
    // The reload joins the clear thread, so it must not run inside the thread's own message.
    PostMessage(kMsgClearEnded, wParam, 0);
    return 1;
}

LRESULT CNetConfigTreeView::OnClearEnded(WPARAM wParam, LPARAM) {
    // Ignores the message of a clear that has been replaced by a newer one or whose thread has
    // already been joined, for example by StopWorkers.
    if (static_cast<unsigned>(wParam) != m_nClearRun || !m_clearer.Running()) return 0;
    m_clearer.Join();
    if (m_pPane != nullptr && ::IsWindow(m_pPane->m_hWnd)) m_pPane->SendMessage(kPaneReloadMessage);
    return 1;
}

// ---- Expand and fold ----

void CNetConfigTreeView::ExpandItemLevel() {
    FinishPendingItems();
    Node* selected = GetSelectedItem();
    if (selected != nullptr && selected->pChild != nullptr) selected->dwState |= DSTIS_EXPANDED;
    // The selected item is opened, and each of its children is flipped: folded ones open and open
    // ones fold, so a second call turns them back. Without a selection the top items are flipped.
    // Deeper levels keep their state.
    for (Node* item = selected != nullptr ? selected->pChild : GetRootItem(); item != nullptr;
         item = item->pNext)
        item->dwState ^= DSTIS_EXPANDED;
    Redraw();
}

void CNetConfigTreeView::FoldSelectedItem() {
    FinishPendingItems();
    Node* selected = GetSelectedItem();
    // Only an open item with children is folded. Code 1 folds, where the 2 passed elsewhere opens.
    if (selected != nullptr && selected->pChild != nullptr && (selected->dwState & DSTIS_EXPANDED))
        Expand(selected, 1);
    Redraw();
}
