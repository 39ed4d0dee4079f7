// The device detail page's operating side: the two command bars' states, the monitor rows'
// pop-up menu and the commands given on the device or on the picked monitors. Every change of a
// monitored object is asked of the monitor tree (window 6); lists and texts handed to it become
// the tree's.
#include <list>

#include "arborstore/arborstore.h"
#include "console/common/app_nodes.h"
#include "console/common/node_clipboard.h"
#include "console/common/node_questions.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/dynamic_menu.h"
#include "console/pages/node/device_detail_bar_states.h"
#include "console/pages/node/hq_device_detail_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "platform/list_view.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Values handed to CreateDSMenuItem: kMenuCommand and kMenuSeparator go in as the second argument,
// kMenuDisabled as the third, where usable items pass 0.
constexpr int kMenuCommand = 16;
constexpr int kMenuSeparator = 256;
constexpr int kMenuDisabled = 3;

// Disabled only because an ancestor is.
bool DisabledThroughAncestor(const CCommObj& object) {
    // Own mark 0 with inherited mark 1 gives true. With both set it gives false, because the
    // object then has a mark of its own as well. Allow uses this to pick out monitors that have no
    // own mark to clear.
    return object.m_nDisabled == 0 && object.m_nDeviceDisabled != 0;
}

// Allow reads this straight after sending kDisableMessage, so it depends on the tree having
// updated the object's marks before the send returns. With a posted message the old marks would be
// read.
bool StillDisabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

// The own and the inherited mark are folded into one flag, while the timed mark stays separate. An
// object with only m_nTimedDisable set gives {false, true}; BuildMonitorMenu's testable flag and
// TestMonitors look at the first value alone.
DisableMarks MarksOf(const CCommObj& object) {
    return DisableMarks{object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0,
                        object.m_nTimedDisable != 0};
}

void AppendItem(DSMenuItem* root, int command, int state, const std::string& text,
                const char* icon) {
    AppendDSMenuSubItem(
        root, CreateDSMenuItem(command, kMenuCommand, state, text.c_str(), text.c_str(), icon));
}

void AppendSeparator(DSMenuItem* root) {
    AppendDSMenuSubItem(root, CreateDSMenuItem(0, kMenuSeparator, 0, nullptr, nullptr, nullptr));
}

// A new list of the nodes for a message whose receiver takes it.
std::list<TreeData*>* HandedList(const std::vector<TreeData*>& nodes) {
    // Only the pointers are copied. The list lives on the heap because a posted message is read
    // after the sender's vector is gone.
    return new std::list<TreeData*>(nodes.begin(), nodes.end());
}

}  // namespace

// Notices, the plug-in store and saving go through replaceable functions, so the commands below
// don't call the application directly for them. openPluginData and closePluginData form a pair: a
// key that was opened successfully has to be given back through the second.
CHqDeviceDetailView::Hooks CHqDeviceDetailView::DefaultHooks() {
    Hooks hooks;
    hooks.notice = [](const std::string& text, const std::string& caption, int type) {
        return ShowNoticeBox(text, caption, type);
    };
    hooks.openPluginData = [](void*& key) {
        return ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) == 1;
    };
    hooks.closePluginData = [](void*& key) { ARB_CloseARBHandle(key); };
    // SaveCommObj reports success as 0, which is turned into true here. Without an application
    // object the save counts as failed, and EndTimedDisable passes that on to its caller.
    hooks.saveObject = [](CCommObj& object) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr && app->GetDataDocument().SaveCommObj(&object) == 0;
    };
    return hooks;
}

// Each call reads the selection afresh from the list, whose item data holds the TreeData pointer
// of the row. Rows without a node are dropped, so the result can be shorter than the number of
// marked rows and never holds a null pointer; callers use its elements unchecked.
std::vector<TreeData*> CHqDeviceDetailView::SelectedNodes() {
    std::vector<TreeData*> nodes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) {
        // This call also moves position on to the next selected row, which is what ends the loop.
        const int row = m_list.GetNextSelectedItem(position);
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row)))
            nodes.push_back(node);
    }
    return nodes;
}

// Sets the items of one command bar from the node's rights and marks and from the whole selection.
// An empty barKey means the bar is chosen by the node's kind; a node that is neither device nor
// monitor then changes nothing, as does a null node.
void CHqDeviceDetailView::UpdateMenuStates(const std::string& barKey, TreeData* node) {
    if (node == nullptr) return;
    std::string key = barKey;
    if (key.empty()) {
        if (node->m_nType == TreeData::kKindDevice) key = kDeviceBarKey;
        if (node->m_nType == TreeData::kKindMonitor) key = kMonitorBarKey;
    }
    if (key.empty()) return;
    const std::vector<TreeData*> selected = SelectedNodes();
    std::vector<DisableMarks> marks;
    // Nodes without an object add no mark, so the selection's size is passed to the plan
    // separately. Three picked rows, one of them without an object, give two marks and a count of
    // 3.
    for (TreeData* each : selected)
        if (CCommObj* object = FindNodeObject(each)) marks.push_back(MarksOf(*object));
    CCommObj* object = FindNodeObject(node);
    // The empty marks are only a filler: without an object the plan gets a null pointer, which
    // keeps "no object" apart from "object with no marks".
    const DisableMarks nodeMarks = object != nullptr ? MarksOf(*object) : DisableMarks{};
    const BarStatePlan plan = PlanBarStates(key, CanOperateObject(node->GetId().GetString()),
                                            object != nullptr ? &nodeMarks : nullptr, marks,
                                            static_cast<int>(selected.size()));
    ApplyBarStatePlan(key.c_str(), plan);
}

// Both the monitor bar's item and the Delete row of the pop-up menu ask this, so the two agree.
// Without an application object or a node the answer is false.
bool CHqDeviceDetailView::IsExtraMonitor(TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr && node != nullptr && app->GetDataDocument().CanDeleteMonitor(node) != 0;
}

// Builds the pop-up menu for a monitor row, in the order shown on screen. Rights are asked for the
// parent device, whereas the allow, forbid and test rows follow the marks of all picked rows, not
// just the clicked one. It also refills m_pluginMenu, which RunCommand needs later to make sense
// of a plug-in command. The result is null if the root can't be made, and a bare root if there is
// no node.
DSMenuItem* CHqDeviceDetailView::BuildMonitorMenu(TreeData* node) {
    CDataHost& host = GetDataHost();
    DSMenuItem* root = CreateDSMenuItem(0, 1, kMenuDisabled, kMonitorBarKey, nullptr, nullptr);
    if (root == nullptr || node == nullptr) return root;
    const std::string device = node->m_pParent != nullptr ? node->m_pParent->GetId().str() : "";
    const bool operate = CanOperateObject(device);
    // The two rights together decide the first row: with operate it is a usable Edit, with view
    // alone a usable View, and with neither a disabled Edit.
    const bool view = CanViewObject(device);
    // 1. Edit, 2. configure.
    AppendItem(root, kEditMonitorCommand, operate || view ? 0 : kMenuDisabled,
               host.LoadText(operate || !view ? kEditText : kViewText), "ICON_EDIT");
    AppendSeparator(root);
    AppendItem(root, kConfigureCommand, operate ? 0 : kMenuDisabled, host.LoadText(kConfigureText),
               "ICON_CONFIG");
    AppendSeparator(root);
    // 3. Allow, forbid, forbid for a time, by the selection's marks.
    const std::vector<TreeData*> selected = SelectedNodes();
    // The flags are gathered over the selection and don't exclude each other. One forbidden and
    // one free monitor picked together set both someDisabled and someNot, so Allow, Forbid and the
    // timed forbid are all offered.
    bool someDisabled = false, someNot = false, testable = false;
    for (TreeData* each : selected)
        if (CCommObj* object = FindNodeObject(each)) {
            // The conditional picks one of the two flags and the assignment sets it, so each
            // object counts on exactly one side.
            const DisableMarks marks = MarksOf(*object);
            (marks.AnyWay() ? someDisabled : someNot) = true;
            if (!marks.disabled) testable = true;
        }
    // Without the operate right these rows are left out altogether, unlike Configure and Delete,
    // which stay visible but disabled.
    if (operate && !selected.empty()) {
        if (someDisabled)
            AppendItem(root, kAllowCommand, 0, host.LoadText(kAllowText), "ICON_ALLOW");
        if (someNot) {
            AppendItem(root, kForbidCommand, 0, host.LoadText(kForbidText), "ICON_FOBIT");
            AppendItem(root, kTimedForbidCommand, 0, host.LoadText(kTimedForbidText), "ICON_FOBIT");
        }
    }
    AppendSeparator(root);
    // 4. Delete, for the extra monitors of the device's type.
    if (IsExtraMonitor(node)) {
        AppendItem(root, kDeleteCommand, operate ? 0 : kMenuDisabled, host.LoadText(kDeleteText),
                   "ICON_DELETE");
        AppendSeparator(root);
    }
    // 5. Test and forced test when something can be tested; 6. refresh.
    if (testable) {
        AppendItem(root, kTestCommand, 0, host.LoadText(kTestText), "ICON_TEST");
        AppendItem(root, kForcedTestCommand, 0, host.LoadText(kForcedTestText), "ICON_TEST");
    }
    AppendItem(root, kRefreshCommand, 0, host.LoadText(kRefreshText), "ICON_REFRESH");
    // 7. The plug-in's own items.
    m_pluginMenu.clear();
    // m_pluginMenu has been emptied before these checks, so when this node brings no plug-in
    // items, those of the previously clicked node don't linger.
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = FindNodeObject(node);
    std::string plugin;
    // The items are read from the template cache, so this is skipped while the templates are still
    // loading; the menu then simply ends with Refresh.
    if (app != nullptr && object != nullptr && !app->GetDataDocument().IsTemplateLoadRunning() &&
        object->GetPluginName(plugin) && !plugin.empty()) {
        std::vector<DynamicMenuEntry> items;
        if (ReadDynamicMenuItems(app->GetDataDocument().m_hTemplateCache, kPluginMenuSource, plugin,
                                 items))
            AppendDynamicMenuRows(root, items, kFirstPluginMenuId, 0, m_pluginMenu);
    }
    return root;
}

// A right click on a row leads to that monitor's menu and bar; a click beside the rows, where
// iItem is -1, or on a row without a node leads to the device's. Either way the matching command
// bar is brought up along with the menu.
void CHqDeviceDetailView::OnListRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(pNotify);
    const int row = record != nullptr ? record->iItem : -1;
    auto* node = row >= 0 ? reinterpret_cast<TreeData*>(m_list.GetItemData(row)) : nullptr;
    const CPoint at = record != nullptr ? CPoint(record->ptAction) : CPoint();
    // The menu is kept in a member so that it outlives this handler; the next right click replaces
    // it.
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    if (node == nullptr) {
        // No monitor is meant here, so the document's selected object is cleared before the
        // device's menu opens.
        SetSelectedObject(CHqBaseApp::GetInstance()->GetDataDocument(), nullptr);
        m_pMenu->LoadMenu(kDeviceBarKey);
        m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
        UpdateMenuStates(kDeviceBarKey, CurrentNode());
        ShowCommandBar(m_hWnd, kDeviceBarKey);
        return;
    }
    // Remembered because a plug-in command arrives in RunCommand as a bare id, and the node it was
    // offered for has to be known then.
    m_pMenuNode = node;
    EnableCommandBarItem(kMonitorBarKey, 6, IsExtraMonitor(node) ? 1 : 0);
    UpdateMenuStates(kMonitorBarKey, node);
    ShowCommandBar(m_hWnd, kMonitorBarKey);
    m_pMenu->SetMenuItem(BuildMonitorMenu(node), true);
    m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
}

// ---- Commands -----------------------------------------------------------------------------

BOOL CHqDeviceDetailView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A hidden page leaves the command unhandled, so it doesn't act on a device the user can't see
    // here.
    if (!IsWindowVisible()) return FALSE;
    // lParam is 0 for menu and accelerator commands; notifications from child controls carry the
    // control's handle and are not commands of this page.
    if (lParam == 0) RunCommand(LOWORD(wParam));
    // A command can end with this window destroyed. The message must then not go on to the base
    // class, and TRUE reports it as handled.
    if (!::IsWindow(m_hWnd)) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

// Device, selection and the operate right are read once, before the command runs, and the handlers
// work on these copies. A handler given an empty selection either turns to the device, as Forbid
// does, or does nothing, as Delete does.
void CHqDeviceDetailView::RunCommand(UINT command) {
    TreeData* device = CurrentNode();
    const std::vector<TreeData*> selected = SelectedNodes();
    // Editing and viewing a monitor work on one node only, so with several picked rows the first
    // one is taken.
    TreeData* first = selected.empty() ? nullptr : selected.front();
    const bool operate = device != nullptr && CanOperateObject(device->GetId().str());
    switch (command) {
        case kTestCommand:
        case kForcedTestCommand:
            TestMonitors(command == kForcedTestCommand ? 1 : 0, selected, device);
            break;
        case kCutCommand:
        case kCopyCommand:
            // Cut and copy always take the device, even when monitor rows are picked.
            if (device == nullptr) break;
            if (command == kCutCommand)
                GetNodeClipboard().Cut({device});
            else
                GetNodeClipboard().Copy({device});
            break;
        case kConfigureCommand:
            if (device != nullptr)
                PostToViewCode(kMonitorTreeCode, kConfigureMessage, 0,
                               reinterpret_cast<LPARAM>(device));
            break;
        case kEditDeviceCommand:
            // The view command sends 1 in the same place, so an edit without the operate right
            // turns into a view instead of being refused. The monitor's edit command further down
            // follows the same rule.
            if (device != nullptr)
                SendToViewCode(kMonitorTreeCode, kPropertyMessage, operate ? 0 : 1,
                               reinterpret_cast<LPARAM>(device));
            break;
        case kViewDeviceCommand:
            if (device != nullptr)
                SendToViewCode(kMonitorTreeCode, kPropertyMessage, 1,
                               reinterpret_cast<LPARAM>(device));
            break;
        case kEditMonitorCommand:
            if (first != nullptr)
                SendToViewCode(kMonitorTreeCode, kPropertyMessage, operate ? 0 : 1,
                               reinterpret_cast<LPARAM>(first));
            break;
        case kViewMonitorCommand:
            if (first != nullptr)
                SendToViewCode(kMonitorTreeCode, kPropertyMessage, 1,
                               reinterpret_cast<LPARAM>(first));
            break;
        case kForbidCommand:
            Forbid(selected, device);
            break;
        case kRefreshCommand:
            Refresh(device);
            break;
        case kAllowCommand:
            Allow(selected, device);
            break;
        case kDeleteCommand:
            Delete(selected, device);
            break;
        case kTimedForbidCommand:
            TemporarilyDisable(selected, device);
            break;
        case kEndTimedForbidCommand:
            CancelTemporaryDisable(selected, device);
            break;
        default:
            // The node is the one last right-clicked, not the first of the selection, because
            // m_pluginMenu was filled for exactly that node. Without an earlier right click on a
            // monitor row, nothing is posted.
            if (command >= kLastTemplateMenuId && m_pMenuNode != nullptr &&
                m_pMenuNode->m_nType == TreeData::kKindMonitor)
                PostMonitorTreeTextEx(command, m_pluginMenu, m_pMenuNode);
            break;
    }
}

// Asks the tree to test the picked monitors, or all children of the device when none is picked.
// Disabled ones and those whose GetMonitorWay is 2 are left out. If none remains, no message is
// posted and no list is allocated. The forced flag travels as the message's first parameter.
void CHqDeviceDetailView::TestMonitors(int forced, const std::vector<TreeData*>& selected,
                                       TreeData* device) {
    // GetMonitorWay needs this key, so it is opened ahead of the filtering. If that fails, no test
    // is asked for at all.
    void* pluginData = nullptr;
    if (!m_hooks.openPluginData || !m_hooks.openPluginData(pluginData)) return;
    std::vector<TreeData*> candidates = selected;
    if (candidates.empty() && device != nullptr) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(device, children);
        candidates.assign(children.begin(), children.end());
    }
    std::vector<TreeData*> tests;
    for (TreeData* node : candidates) {
        CCommObj* object = FindNodeObject(node);
        // The disabled mark includes the inherited one, so a monitor that is held only by its
        // ancestor is passed over too.
        if (object == nullptr || MarksOf(*object).disabled) continue;
        if (object->GetMonitorWay(pluginData) == 2) continue;
        tests.push_back(node);
    }
    if (m_hooks.closePluginData) m_hooks.closePluginData(pluginData);
    if (!tests.empty())
        PostToViewCode(kMonitorTreeCode, kTestMessage, static_cast<WPARAM>(forced),
                       reinterpret_cast<LPARAM>(HandedList(tests)));
}

// Asks the user first and then sends kDisableMessage with 1; Allow sends the same message with 0.
// An empty selection means the device itself. Without a device nothing happens, even if monitors
// are picked.
void CHqDeviceDetailView::Forbid(const std::vector<TreeData*>& selected, TreeData* device) {
    if (device == nullptr) return;
    CDataHost& host = GetDataHost();
    // The tree may destroy this page while it handles a sent message. The handle is copied so that
    // the check after the send needs no member of the page.
    const HWND self = m_hWnd;
    if (selected.empty()) {
        const std::string question = OneNodeQuestion(kForbidQuestion, device->GetName().str());
        if (m_hooks.notice(question, host.LoadText(kForbidDeviceCaption), kYesNoQuestion) !=
            kAnswerYes)
            return;
        SendToViewCode(kMonitorTreeCode, kDisableMessage, 1, reinterpret_cast<LPARAM>(device));
        if (::IsWindow(self)) UpdateMenuStates(kDeviceBarKey, device);
        return;
    }
    const bool one = selected.size() == 1;
    const std::string question =
        one ? OneNodeQuestion(kForbidQuestion, selected[0]->GetName().str())
            : SeveralNodesQuestion(kForbidQuestion);
    const std::string caption = host.LoadText(one ? kForbidMonitorCaption : kForbidMonitorsCaption);
    if (m_hooks.notice(question, caption, kYesNoQuestion) != kAnswerYes) return;
    for (TreeData* node : selected) {
        SendToViewCode(kMonitorTreeCode, kDisableMessage, 1, reinterpret_cast<LPARAM>(node));
        // Checked after every single send, since any of them can take the page away; the nodes
        // still waiting are then left as they are.
        if (!::IsWindow(self)) return;
    }
    // The empty key lets UpdateMenuStates choose the bar by the kind of the last node handled.
    UpdateMenuStates("", selected.back());
}

// Fetches the device's current data first and then rewrites the rows from the nodes, so that the
// rows show what was fetched. Without a device or application the fetch is skipped, but the rows
// are still rewritten from what is in memory.
void CHqDeviceDetailView::Refresh(TreeData* device) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app != nullptr && device != nullptr)
        app->GetDataDocument().FetchDynamicData(device->GetId().str(), FALSE);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row)))
            UpdateMonitorRow(node, row);
    PostToViewCode(kPanelCode, kShowMonitorMessage, 0, 0);
    m_list.Redraw();
}

// Works on picked monitors only; an empty selection never falls back to the device. A refusal for
// several ends at once with a notice. In the other cases, including a "no" to the question, the
// page returns to the device's command bar, provided it still exists.
void CHqDeviceDetailView::Delete(const std::vector<TreeData*>& selected, TreeData* device) {
    if (selected.empty()) return;
    CDataHost& host = GetDataHost();
    const HWND self = m_hWnd;
    const bool one = selected.size() == 1;
    const std::string question =
        one ? OneNodeQuestion(kDeleteQuestion, selected[0]->GetName().str(), kDeleteQuestionEndText)
            : SeveralNodesQuestion(kDeleteQuestion);
    const std::string caption = host.LoadText(one ? kDeleteOneCaption : kDeleteSeveralCaption);
    if (m_hooks.notice(question, caption, kYesNoQuestion) == kAnswerYes) {
        // Sent rather than posted, because the reply decides what follows: 0 means the tree
        // refused.
        const LRESULT done = SendToViewCode(kMonitorTreeCode, kDeleteMessage, 0,
                                            reinterpret_cast<LPARAM>(HandedList(selected)));
        if (!::IsWindow(self)) return;
        if (done == 0) {
            if (!one) {
                m_hooks.notice(host.LoadText(kDeleteSeveralRefused), "", 0);
                return;
            }
            // For a single monitor the notice can name it, and the code then goes on to the device
            // bar below.
            m_hooks.notice(host.LoadText(kDeleteRefusedStart) + selected[0]->GetName().str() +
                               host.LoadText(kDeleteRefusedEnd),
                           "", 0);
        }
    }
    ShowCommandBar(m_hWnd, kDeviceBarKey);
    UpdateMenuStates(kDeviceBarKey, device);
}

// The dialog carries out the request; what remains here is to refresh the rows and have the tree
// update the names. A cancelled dialog changes neither. With nothing picked the device is the
// target.
void CHqDeviceDetailView::TemporarilyDisable(const std::vector<TreeData*>& selected,
                                             TreeData* device) {
    CDataHost& host = GetDataHost();
    TimedDisableRequest request;
    if (selected.empty()) {
        if (device == nullptr) return;
        request.node = device;
        if (RunDialog(m_hWnd, request) != IDOK) return;
        PostToViewCode(kMonitorTreeCode, kTimedNameMessage, 0, reinterpret_cast<LPARAM>(device));
        UpdateMenuStates(kDeviceBarKey, device);
        return;
    }
    TreeData* first = selected.front();
    if (first->m_nType == TreeData::kKindMonitor) {
        // Before the dialog opens, the parent of the first picked monitor is looked at. If it has
        // no object, or is itself disabled for a time, a notice says so and the command ends.
        CCommObj* owner = FindNodeObject(first->m_pParent);
        if (owner == nullptr) {
            m_hooks.notice(host.LoadText(kNoDeviceText), "", 0);
            return;
        }
        if (owner->m_nTimedDisable != 0) {
            m_hooks.notice(host.LoadText(kDeviceTimedText), "", 0);
            return;
        }
    }
    // A single pick goes into node and several go into nodes, never both, and the choice after the
    // dialog relies on that.
    if (selected.size() == 1)
        request.node = first;
    else
        request.nodes.assign(selected.begin(), selected.end());
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // A single node is wrapped in a list so that one loop serves both cases.
    const std::list<TreeData*> done =
        request.node != nullptr ? std::list<TreeData*>{request.node} : request.nodes;
    for (TreeData* node : done) {
        // The row number isn't known here, so -1 is passed; Refresh, which walks the rows, passes
        // the real one.
        UpdateMonitorRow(node, -1);
        PostToViewCode(kMonitorTreeCode, kTimedNameMessage, 0, reinterpret_cast<LPARAM>(node));
    }
}

// Puts one question together from text pieces, naming the monitor or device if it is a single one,
// and then ends the timed state node by node. With nothing picked, nodes becomes the device alone,
// so the loop below needs no special case.
void CHqDeviceDetailView::CancelTemporaryDisable(const std::vector<TreeData*>& selected,
                                                 TreeData* device) {
    CDataHost& host = GetDataHost();
    std::string question = host.LoadText(kEndTimedQuestion) + " ";
    std::vector<TreeData*> nodes = selected;
    if (selected.size() > 1) {
        question += host.LoadText(kEndTimedSeveral) + " ";
    } else if (selected.size() == 1) {
        question += host.LoadText(kEndTimedMonitor) + " " + selected[0]->GetName().str();
    } else {
        if (device == nullptr) return;
        question += host.LoadText(kEndTimedDevice) + " " + device->GetName().str();
        nodes = {device};
    }
    question += "？";
    if (m_hooks.notice(question, "", 1) != 1) return;
    // One failure doesn't stop the rest. If the second of three nodes fails, the first and third
    // are still handled, and a single notice follows at the end.
    bool failed = false;
    for (TreeData* node : nodes)
        if (!EndTimedDisable(node)) failed = true;
    if (failed) m_hooks.notice(host.LoadText(kEndTimedFailed), "", 0);
}

// Clears the timed mark in the object, saves it, and then updates the row and the tree's name.
// False means that there is no object or that saving failed.
bool CHqDeviceDetailView::EndTimedDisable(TreeData* node) {
    CCommObj* object = FindNodeObject(node);
    if (object == nullptr) return false;
    PropertyValue value;
    // Only the value "time" is replaced by "0"; any other value stays as it is. Such an object is
    // still saved, and the result is then true if the save succeeds.
    if (object->GetPropertyValue("zqdisable", value) && value.m_strValue == "time") {
        object->SetProp(CString(""), CString("zqdisable"), false, PropertyValue("0"));
        object->m_nTimedDisable = 0;
    }
    // Saving comes before the row and the tree are told, so neither is refreshed for a change that
    // wasn't stored.
    if (!m_hooks.saveObject || !m_hooks.saveObject(*object)) return false;
    UpdateMonitorRow(node, -1);
    PostToViewCode(kMonitorTreeCode, kTimedNameMessage, 0, reinterpret_cast<LPARAM>(node));
    return true;
}

// Climbs from the parent upwards and names the nearest ancestor with a mark of its own. If the
// device has m_nDisabled 0 and the node above it has 1, that upper node is named, since that is
// where the user has to allow. If no ancestor qualifies, no notice appears.
void CHqDeviceDetailView::NameDisabledAncestor(TreeData* node) {
    for (TreeData* up = node != nullptr ? node->m_pParent : nullptr; up != nullptr;
         up = up->m_pParent) {
        CCommObj* object = FindNodeObject(up);
        if (object != nullptr && object->m_nDisabled != 0) {
            const std::string name = up->GetName().str();
            m_hooks.notice(FormatText(GetDataHost().LoadText(kAncestorDisabledText), {name}), "",
                           0);
            return;
        }
    }
}

// Lifts the forbid from the device, one monitor or several, and collects in tests those that are
// really free afterwards; these are tested at once. The selection is taken by value because the
// branch for several monitors removes entries from it.
void CHqDeviceDetailView::Allow(std::vector<TreeData*> selected, TreeData* device) {
    if (device == nullptr) return;
    CDataHost& host = GetDataHost();
    const HWND self = m_hWnd;
    std::vector<TreeData*> tests;
    if (selected.empty()) {
        if (m_hooks.notice(OneNodeQuestion(kAllowQuestion, device->GetName().str()),
                           host.LoadText(kAllowDeviceCaption), kYesNoQuestion) != kAnswerYes)
            return;
        SendToViewCode(kMonitorTreeCode, kDisableMessage, 0, reinterpret_cast<LPARAM>(device));
        if (!::IsWindow(self)) return;
        UpdateMenuStates(kDeviceBarKey, device);
        std::list<TreeData*> children;
        TreeData::CopyChildren(device, children);
        // Allowing the device doesn't free a child that has a mark of its own, so each child's
        // marks are looked at again before it is put up for testing.
        for (TreeData* child : children)
            if (CCommObj* object = FindNodeObject(child);
                object != nullptr && !StillDisabled(*object))
                tests.push_back(child);
    } else if (selected.size() == 1) {
        TreeData* node = selected[0];
        if (m_hooks.notice(OneNodeQuestion(kAllowQuestion, node->GetName().str()),
                           host.LoadText(kAllowMonitorCaption), kYesNoQuestion) != kAnswerYes)
            return;
        CCommObj* object = FindNodeObject(node);
        if (object == nullptr) return;
        // Such a monitor's own mark is already 0, so clearing it would change nothing. The user is
        // told which ancestor is in the way instead.
        if (DisabledThroughAncestor(*object)) {
            NameDisabledAncestor(node);
            return;
        }
        SendToViewCode(kMonitorTreeCode, kDisableMessage, 0, reinterpret_cast<LPARAM>(node));
        if (!::IsWindow(self)) return;
        if (!StillDisabled(*object)) tests.push_back(node);
    } else {
        if (m_hooks.notice(SeveralNodesQuestion(kAllowQuestion),
                           host.LoadText(kAllowMonitorsCaption), kYesNoQuestion) != kAnswerYes)
            return;
        const std::size_t before = selected.size();
        // Monitors held only through an ancestor are taken out. With three picked and one of them
        // held that way, two remain, a notice says that some were left out, and the work goes on;
        // if none remains, it ends. Nodes without an object stay in the list here and are skipped
        // in the loop below.
        std::erase_if(selected, [](TreeData* node) {
            CCommObj* object = FindNodeObject(node);
            return object != nullptr && DisabledThroughAncestor(*object);
        });
        if (selected.size() != before) {
            if (selected.empty()) {
                m_hooks.notice(host.LoadText(kNoneLeftText), "", 0);
                return;
            }
            m_hooks.notice(host.LoadText(kSomeLeftText), "", 0);
        }
        void* pluginData = nullptr;
        // Opened before the first message goes out, so a failure here leaves all picked monitors
        // unchanged.
        if (!m_hooks.openPluginData || !m_hooks.openPluginData(pluginData)) return;
        for (TreeData* node : selected) {
            CCommObj* object = FindNodeObject(node);
            if (object == nullptr || object->GetMonitorWay(pluginData) == 2) continue;
            SendToViewCode(kMonitorTreeCode, kDisableMessage, 0, reinterpret_cast<LPARAM>(node));
            if (!::IsWindow(self)) break;
            if (!StillDisabled(*object)) tests.push_back(node);
        }
        if (m_hooks.closePluginData) m_hooks.closePluginData(pluginData);
        if (!::IsWindow(self)) return;
    }
    // If nothing became free, neither the test nor the change message for the device is sent.
    if (tests.empty()) return;
    // The test request goes first and the device's change message second. Both are sent, so each
    // is finished before the next step, and the page is checked after each one.
    SendToViewCode(kMonitorTreeCode, kTestMessage, 0, reinterpret_cast<LPARAM>(HandedList(tests)));
    if (!::IsWindow(self)) return;
    SendToViewCode(kMonitorTreeCode, kNodeChangedRequest, 0, reinterpret_cast<LPARAM>(device));
    if (::IsWindow(self)) UpdateMenuStates("", tests.front());
}
