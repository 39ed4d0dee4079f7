// Feeds arbitrary bytes to the navigation trees. The first byte picks the target:
//   0  the monitored-objects pane over a small document, stateful: a run of the messages that
//      keep it current (2047 with keys of any bytes, also unterminated 1025-byte ones; 2056,
//      2058, 2060, 2148, 2229; 2257 with notice texts and task-server names of any bytes) and
//      the opening of nodes. No sanitizer report, and afterwards every item's node points back
//      at its item.
//   1  the find dialog's walk over the same document: texts, modes, cases and starts of any
//      bytes, pressed several times.
//   2  the context menus of any facts.
//   3  the items plug-ins add to the menus, as the template cache holds them: item keys, labels,
//      library and export names of any bytes, read back, numbered into a menu, and the library
//      names judged (none with a path is ever accepted).
//   4  the auto-topology tree's search reports: labels and values of any bytes turned into the
//      tree's messages (texts never longer than their buffer, never holding a NUL; only the
//      end labels end a search).
//   5  the search statistics block of any bytes, read as the answer to the statistics question.
//   6  the web stand-in's parser of updateLine.dyn id lists: every id it accepts is a plain
//      dotted name that names no path.
//   From 0xE0 on: the events pane's messages and commands over a rules source of four groups,
//   the alert service taking or refusing each change; every rule's item stays in the tree.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/alert_rules_source.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/controls/tree_find_search.h"
#include "console/core/error_task_servers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/nnm_commands.h"
#include "console/navigation/dynamic_menu.h"
#include "console/navigation/hq_event_tree_view.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/monitor_tree_menus.h"
#include "console/navigation/plugin_library_call.h"
#include "console/navigation/topo_search_listener.h"
#include "line_update_page.h"
#include "platform/display.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/skin/skin_session.h"

namespace {

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Int(int lo, int hi) { return lo + static_cast<int>(Byte()) % (hi - lo + 1); }
    std::string Text(std::size_t most) {
        std::string out;
        for (std::size_t n = Byte() % (most + 1); n > 0 && !Done(); --n)
            out.push_back(static_cast<char>(Byte()));
        return out;
    }
    bool Done() const { return pos_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The document: a root, groups, devices and monitors, built once.
struct Fixture {
    CHqDataDocoment document;
    std::vector<std::string> ids;
    std::vector<CCommObj*> objects;

    CCommObj* Add(const std::string& id, int kind, const std::string& name) {
        auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = 1;
        if (kind == TreeData::kKindDevice) made->m_props["_target_ip"] = PropertyValue("10.1.1.1");
        CCommObj* object = document.KeepCommObj(std::move(made));
        if (id == "1") {
            document.SetCommObj(id, object);
            document.SetRootObject(*object);
        } else {
            document.RegisterCommObj(*object);
        }
        ids.push_back(id);
        objects.push_back(object);
        return object;
    }
    Fixture() {
        Add("1", TreeData::kKindTopGroup, "All");
        for (int g = 1; g <= 3; ++g) {
            const std::string group = "1." + std::to_string(g);
            Add(group, TreeData::kKindGroup, "group " + std::to_string(g));
            for (int d = 1; d <= 3; ++d) {
                const std::string device = group + "." + std::to_string(d);
                Add(device, TreeData::kKindDevice, "device " + std::to_string(d));
                for (int m = 1; m <= 2; ++m)
                    Add(device + "." + std::to_string(m), TreeData::kKindMonitor, "monitor");
            }
        }
    }
    TreeData* Node(Bytes& in) {
        const int pick = in.Int(0, static_cast<int>(ids.size()));
        return pick == 0 ? nullptr : document.LookupTreeData(ids[pick - 1].c_str());
    }
    CCommObj* Object(Bytes& in) {
        const int pick = in.Int(0, static_cast<int>(objects.size()));
        return pick == 0 ? nullptr : objects[pick - 1];
    }
};

Fixture& TheFixture() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

// The skin started once, as the console starts it.
void StartSkinOnce() {
    static const bool started = tarvex_test::StartSkin().empty();
    if (!started) std::abort();
}

// The pane on a headless screen, made for one input and closed after it as the console closes
// its windows.
struct Screen {
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd host;
    std::unique_ptr<CHqMonitorTreeView> pane;
    Screen() {
        StartSkinOnce();
        display = std::make_unique<tarvex::display::HeadlessDisplay>(400, 600);
        InitViewEventBus();
        InitPendingNotices();
        if (!host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           260, 600, nullptr, nullptr))
            std::abort();
        pane = std::make_unique<CHqMonitorTreeView>();
        if (!pane->Create(nullptr, "Monitored objects", WS_CHILD | WS_VISIBLE,
                          CRect(0, 0, 250, 590), &host, 1))
            std::abort();
        RegisterViewWindow(kViewCodeMonitorTree, pane->m_hWnd);
        pane->UseDocument(&TheFixture().document, "127.0.0.1");
        pane->SetNoticeShower([](const std::string&, const std::string&, int) { return 1u; });
    }
    ~Screen() {
        if (pane->m_hWnd != nullptr) pane->DestroyWindow();
        if (host.m_hWnd != nullptr) host.DestroyWindow();
        display->PumpUntilIdle();
        pane.reset();
        AfxDeleteTempMap();
        display.reset();
        InitViewEventBus();
    }
};

// Every item of the pane that carries a node is the one its node points at.
void CheckItems(CHqMonitorTreeView& pane) {
    auto check = [&](CDSTreeCtrl::Node* item, auto& self) -> void {
        for (; item != nullptr; item = item->pNext) {
            if (item->pData != nullptr &&
                pane.FindItem(static_cast<TreeData*>(item->pData)) != item)
                std::abort();
            self(item->pChild, self);
        }
    };
    check(pane.GetTree().GetRootItem(), check);
}

const char* const kNoticeTexts[] = {"HqU:TASKSERVER:NOFIND", "HqU:TASKSERVER:TSREG",
                                    "HqU:TASKSERVER:UNKNOWN"};

void PaneMessages(Bytes& in) {
    Screen screen;
    Fixture& fixture = TheFixture();
    CHqMonitorTreeView& pane = *screen.pane;
    HWND window = pane.m_hWnd;
    for (int step = 0; step < 64 && !in.Done(); ++step) {
        switch (in.Int(0, 9)) {
            case 0: {
                auto* record = new StateChangeData;
                if (in.Byte() & 1) {
                    // A key that fills the whole area, no terminator of its own.
                    std::memset(record->m_szId, 'k', sizeof record->m_szId);
                    for (std::size_t i = 0; i < 16 && !in.Done(); ++i)
                        record->m_szId[in.Int(0, 255)] = static_cast<char>(in.Byte());
                } else {
                    TreeData* node = fixture.Node(in);
                    record->SetId(node != nullptr ? node->GetId().str() : in.Text(40));
                }
                record->m_nState = in.Int(-1, 6);
                ::SendMessage(window, CHqMonitorTreeView::kStateChangeMessage, 0,
                              reinterpret_cast<LPARAM>(record));
                break;
            }
            case 1:
                ::SendMessage(window, CHqMonitorTreeView::kBuildTreeMessage, 0,
                              reinterpret_cast<LPARAM>(fixture.Object(in)));
                break;
            case 2:
                ::SendMessage(window, CHqMonitorTreeView::kShowTreeDataMessage, 0,
                              reinterpret_cast<LPARAM>(fixture.Node(in)));
                break;
            case 3:
                ::SendMessage(window, CHqMonitorTreeView::kSelectNodeMessage,
                              reinterpret_cast<WPARAM>(fixture.Node(in)), 0);
                break;
            case 4:
                ::SendMessage(window, CHqMonitorTreeView::kMonitorCreatedMessage, 0,
                              reinterpret_cast<LPARAM>(fixture.Object(in)));
                break;
            case 5:
                ::SendMessage(window, CHqMonitorTreeView::kRefreshNodeTextMessage, 0,
                              reinterpret_cast<LPARAM>(fixture.Node(in)));
                break;
            case 6: {
                auto* notice = new PendingNotice;
                const int text = in.Int(0, 3);
                notice->m_strLabel = text < 3 ? CString(kNoticeTexts[text]) : CString(in.Text(30));
                notice->m_strServer = CString(in.Text(12));
                if (in.Byte() & 1)
                    GetErrorDeviceSets()[notice->m_strServer.str()].insert(
                        fixture.ids[in.Int(0, static_cast<int>(fixture.ids.size()) - 1)]);
                ::SendMessage(window, CHqMonitorTreeView::kPendingNoticeMessage, 0,
                              reinterpret_cast<LPARAM>(notice));
                break;
            }
            case 7:
                ::SendMessage(window, CHqMonitorTreeView::kRefreshStatesMessage, 0, 0);
                break;
            case 8:
                pane.LoadChildren(fixture.Node(in));
                break;
            default:
                pane.BuildTree();
                break;
        }
        screen.display->PumpUntilIdle();
        CheckItems(pane);
    }
    std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
    RemovePendingNotices(nullptr);
    GetErrorDeviceSets().clear();
}

void FindWalk(Bytes& in) {
    Fixture& fixture = TheFixture();
    CTreeFindSearch search(&fixture.document);
    search.SetRoot(fixture.document.GetRootNode());
    while (!in.Done()) {
        search.SetStartNode(fixture.Node(in), (in.Byte() & 1) != 0);
        search.SetQuery(in.Text(8), in.Int(0, 2), in.Int(0, 1));
        for (int press = in.Int(0, 12); press > 0; --press) search.SetCurrent(search.FindNext());
    }
}

void Menus(Bytes& in) {
    while (!in.Done()) {
        MonitorMenuFacts facts;
        facts.kind = in.Int(0, 5);
        const std::uint8_t bits = in.Byte();
        facts.mayOperate = bits & 1;
        facts.mayView = bits & 2;
        facts.objectFound = bits & 4;
        facts.disabled = bits & 8;
        facts.clipboardFilled = bits & 16;
        facts.monitorDeletable = bits & 32;
        facts.plugin = in.Text(16);
        DSMenuItem* root =
            BuildMonitorTreeMenu(facts, [](unsigned id) { return std::to_string(id); });
        if (root == nullptr) std::abort();
        FreeDSMenuItem(root);
    }
}

// A local template cache of its own, the plug-in's menu key made anew for every input.
void* TemplateCache() {
    static void* file = [] {
        void* opened = reinterpret_cast<void*>(-1);
        const std::string path =
            "/tmp/tarvex-navigation-fuzz-" + std::to_string(::getpid()) + ".arb";
        std::remove(path.c_str());
        if (ARB_OpenFile(path.c_str(), opened, 1) != 1) std::abort();
        return opened;
    }();
    return file;
}

void DynamicMenuEntries(Bytes& in) {
    void* file = TemplateCache();
    void* key = reinterpret_cast<void*>(-1);
    // The plug-in's key, emptied: PluginData\Fuzz\DynMenu.
    if (ARB_OpenKey(file, key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, "PluginData", "", 1) != 1) std::abort();
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file, key, "PluginData", "", 8) != 1) std::abort();
    }
    if (ARB_ReopenSubKey(key, "Fuzz", 8) == 1) ARB_DeleteKey(key);
    ARB_ReopenSubKey(key, "", 8);
    std::string name = "Fuzz";
    ARB_AppendSubKey(key, name);
    ARB_ReopenSubKey(key, "Fuzz", 8);
    name = "DynMenu";
    ARB_AppendSubKey(key, name);
    std::vector<std::string> keys;
    for (int n = in.Int(0, 6); n > 0 && !in.Done(); --n) {
        ARB_ReopenSubKey(key, "Fuzz\\DynMenu", 8);
        std::string item = in.Text(12);
        if (ARB_AppendSubKey(key, item) != 1) continue;
        keys.push_back(item);
        if (ARB_ReopenSubKey(key, "Fuzz\\DynMenu\\" + item, 8) != 1) continue;
        for (const char* property : {"zqlabel", "zqdll", "zqdllfun"}) {
            vorn::VariableData value(in.Text(24).c_str());
            ARB_AppendProperty(key, property, value);
        }
    }
    ARB_CloseARBHandle(key);
    std::vector<DynamicMenuEntry> items;
    ReadDynamicMenuItems(file, kPluginMenuSource, "Fuzz", items);
    if (items.size() > keys.size()) std::abort();
    DynamicMenuMap map;
    DSMenuItem* root = CreateDSMenuItem(257, 1, 0, "", "", nullptr);
    AppendDynamicMenuRows(root, items, kFirstPluginMenuId, 0, map);
    if (map.size() != items.size()) std::abort();
    FreeDSMenuItem(root);
    for (const std::string& item : keys) {
        const DynamicMenuCall call = ReadDynamicMenuCall(file, kPluginMenuSource, "Fuzz", item);
        if (IsBareLibraryName(call.library) && (call.library.find('/') != std::string::npos ||
                                                call.library.find('\\') != std::string::npos ||
                                                call.library.find("..") != std::string::npos))
            std::abort();
    }
}

// The events pane over a rules source of five groups (all rules off, mixed, none, all on, and one
// whose id a rule carries, holding a rule of a group's id and one listed twice): a run
// of the alert pages' messages (2026, 2030-2034, 2046) with ids of the groups, their rules and
// strangers, records of any flags, wParams in and out of their lists, the pane's commands and
// tabs, with the alert service taking or refusing each change. No sanitizer report, and
// afterwards every group's item sits under the root and every rule's under its own group.
std::vector<AlertGroupInfo>& EventGroups() {
    static std::vector<AlertGroupInfo> groups;
    return groups;
}

void ResetEventGroups() {
    std::vector<AlertGroupInfo>& groups = EventGroups();
    groups.clear();
    const bool states[4][3] = {{true, true, true}, {true, false, true}, {}, {false, false, false}};
    const int sizes[4] = {3, 3, 0, 3};
    for (int g = 0; g < 4; ++g) {
        AlertGroupInfo group;
        group.groupId = 10 + g;
        group.name = "group " + std::to_string(g);
        for (int r = 0; r < sizes[g]; ++r) {
            AlertRuleInfo rule;
            rule.alertId = 100 + g * 10 + r;
            rule.groupId = group.groupId;
            rule.label = "rule";
            rule.disabled = states[g][r];
            group.rules.push_back(rule);
        }
        groups.push_back(group);
    }
    // A group and rules whose ids other rules and groups also carry.
    AlertGroupInfo shared;
    shared.groupId = 110;
    shared.name = "shared ids";
    for (const int id : {13, 101}) {
        AlertRuleInfo rule;
        rule.alertId = id;
        rule.groupId = shared.groupId;
        rule.label = "rule";
        shared.rules.push_back(rule);
    }
    groups.push_back(shared);
}

int EventId(Bytes& in) {
    static const int kIds[] = {10, 11, 12, 13, 100, 101, 102, 110, 111, 130, 999, -1, 0};
    return kIds[in.Int(0, 12)];
}

void EventPaneMessages(Bytes& in) {
    StartSkinOnce();
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(400, 600);
    InitViewEventBus();
    ResetEventGroups();
    bool serviceTakes = (in.Byte() & 1) != 0;
    AlertRulesSource source;
    source.groups = [](bool) { return EventGroups(); };
    source.addGroup = [&serviceTakes](const std::string&) { return serviceTakes ? 77 : -1; };
    source.renameGroup = [](int, const std::string&) { return true; };
    source.removeGroup = [&serviceTakes](int) { return serviceTakes; };
    SetAlertRulesSource(std::move(source));
    RegisterDialog<AlertGroupNameRequest>([](HWND, AlertGroupNameRequest& request) -> INT_PTR {
        request.name = "named";
        return IDOK;
    });
    {
        CWnd host;
        if (!host.CreateEx(0, nullptr, "Events", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 260,
                           600, nullptr, nullptr))
            std::abort();
        CHqEventTreeView pane;
        const std::uint8_t rights = in.Byte();
        CHqEventTreeView::Rights given;
        given.canViewGroup = [rights](const std::string& id) { return id != "11" || rights & 1; };
        given.canOperateGroup = [rights](const std::string&) { return (rights & 2) != 0; };
        given.canViewLog = [rights] { return (rights & 4) != 0; };
        given.grant = [](const std::string&) {};
        given.remove = [](const std::string&) {};
        pane.SetRights(std::move(given));
        pane.SetNoticeShower([](const std::string&, const std::string&, int) { return 6u; });
        pane.SetServerClock([] { return vorn::TimeFace(2026, 12, 19, 0, 0, 5); });
        pane.SetMonitorIds([] { return std::list<std::string>{"1.1.1.1"}; });
        pane.SetServiceRequest([&in](const std::string&, std::string& reply) {
            reply = (in.Byte() & 1) ? "error" : "ok";
            return (in.Byte() & 1) != 0;
        });
        pane.SetAdvancedSearch([](CWnd*, int) {});
        if (!pane.Create(nullptr, "Events", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 590), &host, 2))
            std::abort();
        RegisterViewWindow(kViewCodeEventTree, pane.m_hWnd);
        pane.SelectTab(0);
        static const UINT kCommands[] = {257, 258, 259, 264, 266, 267, 269, 271,
                                         279, 282, 287, 309, 500, 501, 502, 505};
        // A group's or a rule's item, as the next byte chooses.
        auto anyItem = [&pane, &in](int id) {
            return (in.Byte() & 1) != 0 ? pane.FindGroupItem(id) : pane.FindAlertItem(id);
        };
        for (int step = 0; step < 48 && !in.Done(); ++step) {
            AlertRuleInfo rule;
            rule.alertId = EventId(in);
            rule.groupId = EventId(in);
            rule.label = "changed";
            rule.disabled = (in.Byte() & 1) != 0;
            const auto record = reinterpret_cast<LPARAM>(&rule);
            const auto wide = static_cast<WPARAM>(static_cast<INT_PTR>(in.Int(0, 5) - 1));
            switch (in.Int(0, 9)) {
                case 0:
                    pane.SendMessage(CHqEventTreeView::kGroupCommandMessage, wide, EventId(in));
                    break;
                case 1:
                    pane.SendMessage(CHqEventTreeView::kAlertChangedMessage, 0, record);
                    break;
                case 2:
                    pane.SendMessage(CHqEventTreeView::kAlertAddedMessage,
                                     static_cast<WPARAM>(EventId(in)), record);
                    break;
                case 3:
                    pane.SendMessage(CHqEventTreeView::kAlertRemovedMessage, 0, record);
                    break;
                case 4:
                    pane.SendMessage(CHqEventTreeView::kShowItemMessage, wide, EventId(in));
                    break;
                case 5:
                    pane.SendMessage(CHqEventTreeView::kAlertImageMessage, wide, record);
                    break;
                case 6:
                    pane.GetTree().SelectItem(anyItem(EventId(in)));
                    pane.SendMessage(WM_COMMAND, kCommands[in.Int(0, 15)], 0);
                    break;
                case 7:
                    pane.SelectTab(in.Int(0, 5));
                    break;
                case 8: {
                    pane.GetTree().SelectItem(anyItem(EventId(in)));
                    NMDSTREE notice{};
                    notice.hdr.hwndFrom = pane.GetTree().m_hWnd;
                    notice.hdr.idFrom = CHqEventTreeView::kTreeId;
                    notice.hdr.code = DSTN_DBLCLK;
                    pane.SendMessage(WM_NOTIFY, CHqEventTreeView::kTreeId,
                                     reinterpret_cast<LPARAM>(&notice));
                    break;
                }
                default:
                    if (DSMenuItem* menu = pane.BuildContextMenu(anyItem(EventId(in))))
                        FreeDSMenuItem(menu);
                    break;
            }
            display->PumpUntilIdle();
            // Every group's item sits under the root and every rule's under its own group.
            CDSTreeCtrl::Node* root = pane.GetTree().GetRootItem();
            for (const int id : {100, 101, 102, 110, 111, 130, 10, 11, 12, 13, 77}) {
                if (CDSTreeCtrl::Node* item = pane.FindGroupItem(id)) {
                    const auto* group = static_cast<const CHqEventTreeView::Group*>(item->pData);
                    if (item->pParent != root || item->nUser1 != CHqEventTreeView::kGroupItem ||
                        group->id != id)
                        std::abort();
                }
                if (CDSTreeCtrl::Node* item = pane.FindAlertItem(id)) {
                    const auto* alert = static_cast<const CHqEventTreeView::Alert*>(item->pData);
                    CDSTreeCtrl::Node* parent = item->pParent;
                    if (item->nUser1 != CHqEventTreeView::kAlertItem || alert->id != id ||
                        parent == nullptr || parent->pParent != root ||
                        static_cast<const CHqEventTreeView::Group*>(parent->pData)->id !=
                            alert->groupId)
                        std::abort();
                }
            }
        }
        pane.DestroyWindow();
        host.DestroyWindow();
        display->PumpUntilIdle();
    }
    RegisterDialog<AlertGroupNameRequest>({});
    SetAlertRulesSource({});
    AfxDeleteTempMap();
    display.reset();
    InitViewEventBus();
}

void SearchReports(Bytes& in) {
    while (!in.Done()) {
        const std::string label = in.Text(6);
        const std::string value = in.Text(255) + std::string(in.Int(0, 3) * 400, 'v');
        const CTopoSearchListener::Reaction r = CTopoSearchListener::React(label, value, "over");
        for (const CTopoSearchListener::Post* post : {&r.first, &r.second}) {
            if (!post->text) continue;
            if (post->value.size() >= CTopoSearchListener::kTextBuffer) std::abort();
            if (post->value.find('\0') != std::string::npos) std::abort();
        }
        if (r.ends != (label == "1" || label == "15")) std::abort();
    }
}

void StatisticsBlock(Bytes& in) {
    std::string block;
    while (!in.Done()) block.push_back(static_cast<char>(in.Byte()));
    vorn::VariableData answer;
    answer.SetBinary(block.data(), static_cast<int>(block.size()), true);
    NnmScanStatus status;
    const bool whole = ReadNnmScanStatus(answer, status);
    if (whole && block.size() != kNnmScanStatusSize) std::abort();
    if (status.m_strServer.size() >= kNnmServerAreaSize ||
        status.m_strText.size() >= kNnmServerAreaSize)
        std::abort();
}

void LineIdLists(Bytes& in) {
    std::string text;
    while (!in.Done()) text.push_back(static_cast<char>(in.Byte()));
    for (const std::string& id : standins::web::ParseLineIdList(text)) {
        if (!standins::web::IsLineEndId(id)) std::abort();
        if (id.empty() || id.find('/') != std::string::npos || id.find('\\') != std::string::npos ||
            id.find("..") != std::string::npos)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Bytes in(data + 1, size - 1);
    if (data[0] >= 0xE0) {
        EventPaneMessages(in);
        return 0;
    }
    switch (data[0] % 7) {
        case 0:
            PaneMessages(in);
            break;
        case 1:
            FindWalk(in);
            break;
        case 2:
            Menus(in);
            break;
        case 3:
            DynamicMenuEntries(in);
            break;
        case 4:
            SearchReports(in);
            break;
        case 5:
            StatisticsBlock(in);
            break;
        default:
            LineIdLists(in);
            break;
    }
    return 0;
}
