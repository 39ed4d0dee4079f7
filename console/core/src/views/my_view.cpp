#include "console/core/my_view.h"

#include <set>

#include "console/core/key_counter.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "sub_key_sync.h"

namespace {

const char kRoot[] = "MyView";

std::string ViewName(int n) { return "View" + std::to_string(n); }
std::string UserPath(const std::string& user) { return std::string(kRoot) + "\\user_" + user; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Reads one chart pane; false (nothing added) when its layout does not read.
bool LoadMyViewChartWindow(HqMyView& view, void*& key, const std::string& viewPath,
                           const std::string& name) {
    if (MoveKey(key, viewPath) != kKeyOk) return false;
    auto layout = std::make_unique<CHandtaillor>();
    if (!layout->Load(key, viewPath, name)) return false;
    int number = layout->WindowNum;
    // A second layout for a window already charted would have no pane of its own.
    if (view.m_charts.count(number) != 0) return false;
    view.m_charts[number] = std::move(layout);
    auto window = std::make_unique<MyViewWindow>();
    window->m_nViewType = 5;
    window->m_nWindowNum = number;
    view.m_windows.push_back(std::move(window));
    return true;
}

// Reads one pane; its Datalane code (nothing added unless 1).
int LoadMyViewWindow(HqMyView& view, void*& key, const std::string& viewPath,
                     const std::string& name) {
    int status = MoveKey(key, viewPath + "\\" + name);
    if (status != kKeyOk) return status;
    PropertyList properties;
    status = SelectKeyPropertys(key, properties);
    if (status != kKeyOk) return status;
    auto window = std::make_unique<MyViewWindow>();
    window->m_nViewType = FindPropertyInt(properties, "ViewType", -1);
    window->m_nViewId = FindPropertyInt(properties, "ViewId", -1);
    window->m_nWindowNum = FindPropertyInt(properties, "ViewWinId", -1);
    window->m_strId = FindPropertyString(properties, "StrId", "");
    view.m_windows.push_back(std::move(window));
    return kKeyOk;
}

// The six view properties, each added or replaced; true when all were written.
bool WriteViewProperties(void*& key, const HqMyView& view) {
    bool ok = PutKeyPropertyInt("zqId", view.m_nNumber, key);
    ok = PutKeyPropertyString("zqLable", view.m_strLabel, key) && ok;
    ok = PutKeyPropertyString("WindowList", FormatWindowList(view.m_windowList), key) && ok;
    ok = PutKeyPropertyString("Remark", view.m_strRemark, key) && ok;
    ok = PutKeyPropertyInt("WindowStyle", view.m_nWindowStyle, key) && ok;
    return PutKeyPropertyInt("interval", view.m_nInterval, key) && ok;
}

int PutPaneProperties(void*& key, const MyViewWindow& window) {
    if (!PutKeyPropertyInt("ViewWinId", window.m_nWindowNum, key)) return 0;
    if (!PutKeyPropertyInt("ViewType", window.m_nViewType, key)) return 0;
    if (!PutKeyPropertyInt("ViewId", window.m_nViewId, key)) return 0;
    if (!PutKeyPropertyString("StrId", window.m_strId, key)) return 0;
    return kKeyOk;
}

const CHandtaillor* ChartOf(const HqMyView& view, const MyViewWindow& window) {
    auto found = view.m_charts.find(window.m_nWindowNum);
    return found == view.m_charts.end() ? nullptr : found->second.get();
}

}  // namespace

HqMyView::HqMyView() = default;

HqMyView::~HqMyView() { ClearWindows(); }

void HqMyView::ClearWindows() {
    m_windows.clear();
    m_charts.clear();
}

std::string HqMyView::KeyPath() const { return UserPath(m_strUserId) + "\\" + ViewName(m_nNumber); }

MyViewList::~MyViewList() { DeleteAll(); }

void MyViewList::DeleteAll() {
    for (HqMyView* view : m_views) delete view;
    m_views.clear();
}

void MyViewList::Retire(HqMyView* view) {
    m_views.remove(view);
    m_retired.emplace_back(view);
}

bool FindMyViewByNumber(const MyViewList& list, int number, HqMyView*& out) {
    for (HqMyView* view : list.m_views) {
        if (view->m_nNumber == number) {
            out = view;
            return true;
        }
    }
    return false;
}

int LoadMyViews(MyViewList& list, void*& key, const std::string& server) {
    if (MoveKey(key, kRoot, server) != kKeyOk) return 1;
    std::string parent = UserPath(list.m_strUserId);
    std::list<std::string> names;
    std::set<int> loaded;
    if (ListSubKeys(parent, key, names)) {
        for (const std::string& name : names) {
            int number = ParseLeadingInt(name.size() > 4 ? std::string_view(name).substr(4) : "");
            HqMyView* view = nullptr;
            if (!FindMyViewByNumber(list, number, view)) {
                view = new HqMyView;
                list.m_views.push_back(view);
            }
            view->m_strUserId = list.m_strUserId;
            view->m_nNumber = number;
            LoadMyView(*view, key, parent);
            loaded.insert(view->m_nNumber);
        }
    }
    // Views of the list that the server no longer has (or a second view of one number) leave
    // the list; pages holding them find them gone with FindMyViewByNumber.
    std::set<int> kept;
    std::list<HqMyView*> gone;
    for (HqMyView* view : list.m_views) {
        if (loaded.count(view->m_nNumber) == 0 || !kept.insert(view->m_nNumber).second)
            gone.push_back(view);
    }
    for (HqMyView* view : gone) list.Retire(view);
    return 1;
}

void LoadMyView(HqMyView& view, void*& key, const std::string& parentPath) {
    view.ClearWindows();
    std::string viewPath = parentPath + "\\" + ViewName(view.m_nNumber);
    if (MoveKey(key, parentPath) != kKeyOk || MoveKey(key, viewPath) != kKeyOk) return;
    PropertyList properties;
    SelectKeyPropertys(key, properties);
    view.m_nNumber = FindPropertyInt(properties, "zqId", -1);
    view.m_strLabel = FindPropertyString(properties, "zqLable", "");
    view.m_strRemark = FindPropertyString(properties, "Remark", "");
    view.m_nWindowStyle = FindPropertyInt(properties, "WindowStyle", -1);
    ParseMyViewWindowList(FindPropertyString(properties, "WindowList", ""), view.m_windowList);
    KeepPaneOrder(view.m_windowList);
    view.m_nInterval = FindPropertyInt(properties, "interval", 30);

    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return;
    for (const std::string& name : names) {
        if (StartsWith(name, "Child"))
            LoadMyViewChartWindow(view, key, viewPath, name);
        else
            LoadMyViewWindow(view, key, viewPath, name);
    }
}

int EnsureMyViewUserKey(const HqMyView& view, const std::string& server, void*& key) {
    int status = MoveKey(key, kRoot, server);
    if (status == kKeyMissing) {
        status = MoveKey(key, "", server);
        if (status != kKeyOk) return status;
        std::string name = kRoot;
        status = AppendSubKey(key, name);
        if (status != kKeyOk && status != kKeyExistsStatus) return status;
        status = MoveKey(key, kRoot, server);
    }
    if (status != kKeyOk) return status;
    std::string userPath = UserPath(view.m_strUserId);
    status = MoveKey(key, userPath, server);
    if (status != kKeyMissing) return status;
    status = MoveKey(key, kRoot, server);
    if (status != kKeyOk) return status;
    std::string name = "user_" + view.m_strUserId;
    int made = AppendSubKey(key, name);
    if (made != kKeyOk && made != kKeyExistsStatus) return made;
    status = MoveKey(key, userPath, server);
    if (status == kKeyOk && made == kKeyOk && !PutKeyPropertyInt("zqMaxId", 0, key)) return 0;
    return status;
}

int WriteMyViewWindow(void*& key, const MyViewWindow& window, const std::string& viewPath) {
    int status = MoveKey(key, viewPath);
    if (status != kKeyOk) return status;
    std::string name = ViewName(window.m_nWindowNum);
    status = AppendSubKey(key, name);
    if (status != kKeyOk) return status;
    status = MoveKey(key, viewPath + "\\" + name);
    if (status != kKeyOk) return status;
    return PutPaneProperties(key, window);
}

int AddMyView(HqMyView& view, void*& key, const std::string& server) {
    if (EnsureMyViewUserKey(view, server, key) != kKeyOk) return -1;
    CounterClaim claim =
        ClaimNumberedSubKey(key, KeyCounter{"zqMaxId", CounterForm::kNextToGive, -1, &ViewName});
    if (claim.status != kKeyOk) return -1;
    view.m_nNumber = claim.number;
    int result = claim.number;
    std::string viewPath = view.KeyPath();
    if (MoveKey(key, viewPath, server) != kKeyOk || !WriteViewProperties(key, view)) result = -1;
    for (const auto& window : view.m_windows) {
        if (window->m_nViewType == 5) {
            if (const CHandtaillor* chart = ChartOf(view, *window))
                chart->AppendToKey(key, viewPath);
        } else if (WriteMyViewWindow(key, *window, viewPath) != kKeyOk) {
            result = -1;
        }
    }
    return result;
}

int SaveMyView(HqMyView& view, const std::string& server) {
    void* key = NoKeyHandle();
    if (OpenDatalaneKey(server, "ZQ_INI", kRoot, key, 8) != kKeyOk) {
        CloseCTHandle(key);
        return -1;
    }
    std::string viewPath = view.KeyPath();
    int status = MoveKey(key, viewPath, server);
    if (status == kKeyMissing) {
        // Deleted elsewhere: made again under the same number.
        std::string name = ViewName(view.m_nNumber);
        if (MoveKey(key, UserPath(view.m_strUserId), server) == kKeyOk) AppendSubKey(key, name);
        status = MoveKey(key, viewPath, server);
    }
    if (status != kKeyOk) {
        CloseCTHandle(key);
        return -1;
    }
    bool failed = !WriteViewProperties(key, view);
    bool doubled = false;
    std::list<std::string> existing;
    bool listed = SelectSubKeys(key, existing) == kKeyOk;
    std::set<std::string> have(existing.begin(), existing.end());
    std::set<std::string> keep;
    for (const auto& window : view.m_windows) {
        if (window->m_nViewType == 5) {
            const CHandtaillor* chart = ChartOf(view, *window);
            if (chart == nullptr || !keep.insert(chart->ChildKeyName()).second) continue;
            if (have.count(chart->ChildKeyName()) != 0)
                chart->Save(key, viewPath);
            else
                chart->AppendToKey(key, viewPath);
            continue;
        }
        std::string name = ViewName(window->m_nWindowNum);
        if (!keep.insert(name).second) {
            doubled = true;  // a second pane for one window number has no key of its own
            continue;
        }
        int written = MoveKey(key, viewPath, server);
        if (written == kKeyOk && have.count(name) == 0) {
            std::string made = name;
            written = AppendSubKey(key, made);
        }
        if (written == kKeyOk) written = MoveKey(key, viewPath + "\\" + name, server);
        if (written == kKeyOk) written = PutPaneProperties(key, *window);
        if (written != kKeyOk) failed = true;
    }
    // Panes and charts the view no longer has; only when every pane was written, so a failed
    // save never leaves the view emptier than before.
    if (listed && !failed && MoveKey(key, viewPath, server) == kKeyOk)
        DeleteSubKeysExcept(key, viewPath, existing, keep, server);
    CloseCTHandle(key);
    return failed || doubled ? -1 : view.m_nNumber;
}

bool DeleteMyView(const HqMyView& view, const std::string& server) {
    void* key = NoKeyHandle();
    bool deleted = false;
    if (OpenDatalaneKey(server, "ZQ_INI", kRoot, key, 8) == kKeyOk &&
        MoveKey(key, view.KeyPath(), server) == kKeyOk)
        deleted = DeleteKey(key) == kKeyOk;
    CloseCTHandle(key);
    return deleted;
}
