// The monitored-objects pane: the commands of its context menus, each acting on the context node
// (the node the menu was opened for). Most become object messages the pane sends or posts to
// itself (hq_monitor_tree_view_objects.cpp); questions go through the pane's message box.
#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/device_export_request.h"
#include "console/common/requests/excel_import_request.h"
#include "console/common/requests/monitor_state_export_request.h"
#include "console/common/requests/object_order_request.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/controls/device_monitor_workbook.h"
#include "console/core/document_states.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/monitor_tree_menus.h"
#include "console/navigation/monitor_tree_sorts.h"

namespace {

constexpr unsigned kAnswerYes = 6;
constexpr unsigned kAnswerNo = 7;
constexpr int kYesNoBox = 4;
// Tabs of the device page that show the disabled state.
constexpr int kDeviceStateTabs[] = {81, 80};
constexpr UINT kMsgDeviceTabChanged = 2039;
constexpr UINT kMsgAlertRulesCommand = 2045;
constexpr int kAlertRulesPageCode = 52;
// Monitors of these ways are left out of a device's test and of the test after an enable.
constexpr int kWayNotTested = 2;
constexpr int kWayNotTestedOnEnable = 3;

constexpr int kOkCancelBox = 1;
constexpr unsigned kAnswerOk = 1;

// The device types of the devices below `node` (groups walked down), each once, in the order
// they are met.
void CollectDeviceTypes(CHqDataDocoment& document, TreeData* node,
                        std::vector<std::string>& types) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child->m_nType == TreeData::kKindGroup) {
            CollectDeviceTypes(document, child, types);
            continue;
        }
        if (child->m_nType != TreeData::kKindDevice) continue;
        CCommObj* object = nullptr;
        if (document.FindCommObj(child->GetId().str(), object) != 0 || object == nullptr) continue;
        const std::string type = object->GetDeviceType().str();
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
}

// Whether the object counts as switched off for a test: its own or its owner's mark.
bool IsSwitchedOff(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

}  // namespace

BOOL CHqMonitorTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Controls go to the base; menus send plain commands (no control).
    if (lParam != 0) return CHqLeftChildView::OnCommand(wParam, lParam);
    TreeData* node = m_pContextNode;
    // Before any context menu only the commands that need no node (the find row) run.
    if (node == nullptr) return CHqLeftChildView::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const auto lNode = reinterpret_cast<LPARAM>(node);
    HWND self = m_hWnd;
    switch (id) {
        case 259:
        case 260:
            TestNow(node, id == 260 ? 1 : 0);
            break;
        case 261:
        case 262:
            if (id == 261)
                GetNodeClipboard().Cut({node});
            else
                GetNodeClipboard().Copy({node});
            break;
        case 263:
            PasteInto(node);
            break;
        case 264:
            DisableAfterQuestion(node);
            break;
        case 267:
        case 597:
            EnableAfterQuestion(node);
            break;
        case 271:
        case 287:
            if (node->m_nType < TreeData::kKindMonitor || node->m_nType > TreeData::kKindGroup)
                return 0;
            DeleteAfterQuestion(node);
            break;
        case 279:
            PostMessage(kAddGroupMessage, 0, lNode);
            break;
        case 296:
            PostMessage(kAddDeviceMessage, 0, lNode);
            break;
        case 289:
            PostMessage(kEditDeviceMessage, 0, lNode);
            break;
        case 280:
        case 281:
        case 282:
        case 294:
        case 298:
            PostMessage(kEditObjectMessage, 0, lNode);
            break;
        case 283:
        case 295:
        case 299:
            PostMessage(kEditObjectMessage, 1, lNode);
            break;
        case 297:
            SendToView(kAlertRulesPageCode, kMsgAlertRulesCommand, 297, 0);
            break;
        case 303:
        case 304:
        case 305:
        case 306:
        case 307:
            SortChildren(node, id);
            break;
        case 309:
            StartLogServerThread(node->GetId());
            break;
        case 342: {
            MonitorStateExportRequest request;
            request.id = node->GetId().str();
            request.kind = node->m_nType;
            RunDialog(self, request);
            break;
        }
        case 344:
            ExportMonitors(node);
            break;
        case 343:
            // Only a group's devices are exported.
            if (node->m_nType == TreeData::kKindGroup) ExportDevices(node);
            break;
        case 596:
            DisableForTime(node);
            break;
        case 345: {
            ExcelImportRequest request;
            request.id = node->GetId().str();
            RunDialog(self, request);
            break;
        }
        case kSnmpConfigCommand:
            ConfigureSnmpDevice();
            break;
        default:
            // The items plug-ins and device types added to the menu last built.
            if (node->m_nType == TreeData::kKindMonitor)
                PostMonitorTreeTextEx(id, m_pluginMenuMap, node);
            else if (node->m_nType == TreeData::kKindDevice) {
                PostMonitorTreeText(id, m_templateMenuMap, node);
                // The device's remote tools (the pop-up its menu ends with).
                RunRemoteTool(id, node->GetId().str());
            }
            break;
    }
    if (!::IsWindow(self)) return TRUE;
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

unsigned CHqMonitorTreeView::AskAboutNode(TreeData* node, unsigned first, unsigned last,
                                          unsigned caption) {
    const std::string text = LoadText(first) + " " + node->GetName().str() + " " + LoadText(last);
    if (m_showNotice) return m_showNotice(text, LoadText(caption), kYesNoBox);
    return ::ShowNoticeBox(text, LoadText(caption), kYesNoBox);
}

void CHqMonitorTreeView::TestNow(TreeData* node, int mode) {
    CHqDataDocoment& document = Document();
    auto* list = new std::list<TreeData*>;
    CCommObj* object = nullptr;
    if (node->m_nType == TreeData::kKindMonitor) {
        if (document.FindCommObj(node->GetId().str(), object) == 0 && object != nullptr &&
            !IsSwitchedOff(*object))
            list->push_back(node);
    } else if (node->m_nType == TreeData::kKindDevice) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children) {
            CCommObj* monitor = nullptr;
            if (document.FindCommObj(child->GetId().str(), monitor) != 0 || monitor == nullptr ||
                IsSwitchedOff(*monitor) ||
                monitor->GetMonitorWayFromTree(document.m_hTemplateCache) == kWayNotTested)
                continue;
            list->push_back(child);
        }
    }
    if (list->empty()) {
        delete list;
        return;
    }
    SendMessage(kTestMonitorsMessage, mode, reinterpret_cast<LPARAM>(list));
    RefreshNodeIcons(node);
}

void CHqMonitorTreeView::PasteInto(TreeData* target) {
    PasteSeams seams;
    seams.paste = [this](TreeData* device, TreeData* into) {
        return SendMessage(kPasteObjectMessage, reinterpret_cast<WPARAM>(device),
                           reinterpret_cast<LPARAM>(into));
    };
    seams.notice = [this](const std::string& text) { ShowNotice(text); };
    seams.text = [](int id) { return LoadText(static_cast<unsigned>(id)); };
    PasteClipboard(GetNodeClipboard(), target, seams);
}

void CHqMonitorTreeView::DisableAfterQuestion(TreeData* node) {
    unsigned caption = 0;
    switch (node->m_nType) {
        case TreeData::kKindDevice:
            caption = 61258;
            break;
        case TreeData::kKindMonitor:
            caption = 61259;
            break;
        case TreeData::kKindGroup:
            caption = 61257;
            break;
        default:
            return;
    }
    if (AskAboutNode(node, 61260, 33633, caption) != kAnswerYes) return;
    SendMessage(kSetDisabledMessage, 1, reinterpret_cast<LPARAM>(node));
    for (int tab : kDeviceStateTabs)
        PostToView(tab, kMsgDeviceTabChanged, 0, reinterpret_cast<LPARAM>(node));
}

void CHqMonitorTreeView::EnableAfterQuestion(TreeData* node) {
    const unsigned caption = node->m_nType == TreeData::kKindDevice    ? 61263
                             : node->m_nType == TreeData::kKindMonitor ? 61264
                                                                       : 61262;
    // As it always was: only an explicit No stops an enable.
    if (AskAboutNode(node, 61266, 33633, caption) == kAnswerNo) return;
    CHqDataDocoment& document = Document();
    CCommObj* object = nullptr;
    if (document.FindCommObj(node->GetId().str(), object) != 0 || object == nullptr) return;
    // Switched off through its owner: the owner has to be enabled.
    if (object->m_nDeviceDisabled != 0) return;
    SendMessage(kSetDisabledMessage, 0, reinterpret_cast<LPARAM>(node));
    std::list<TreeData*> tested;
    if (node->m_nType == TreeData::kKindDevice) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        if (children.empty()) {
            RefreshNodeIcons(node);
            return;
        }
        for (TreeData* child : children) {
            CCommObj* monitor = nullptr;
            if (document.FindCommObj(child->GetId().str(), monitor) != 0 || monitor == nullptr ||
                monitor->GetMonitorWayFromTree(document.m_hTemplateCache) ==
                    kWayNotTestedOnEnable ||
                IsSwitchedOff(*monitor))
                continue;
            tested.push_back(child);
        }
    } else if (node->m_nType == TreeData::kKindMonitor) {
        if (object->GetMonitorWayFromTree(document.m_hTemplateCache) == kWayNotTestedOnEnable)
            return;
        if (!IsSwitchedOff(*object)) tested.push_back(node);
    } else {
        return;
    }
    SendMessage(kTestMonitorsMessage, 0,
                reinterpret_cast<LPARAM>(new std::list<TreeData*>(std::move(tested))));
    for (int tab : kDeviceStateTabs)
        PostToView(tab, kMsgDeviceTabChanged, 0, reinterpret_cast<LPARAM>(node));
    RefreshNodeIcons(node);
}

void CHqMonitorTreeView::DeleteAfterQuestion(TreeData* node) {
    const unsigned caption = node->m_nType == TreeData::kKindGroup    ? 61268
                             : node->m_nType == TreeData::kKindDevice ? 61269
                                                                      : 61270;
    // Only an explicit Yes deletes: a box that could not be shown deletes nothing.
    if (AskAboutNode(node, 61271, 33197, caption) != kAnswerYes) return;
    HWND self = m_hWnd;
    const LRESULT done = SendMessage(kDeleteObjectsMessage, 0,
                                     reinterpret_cast<LPARAM>(new std::list<TreeData*>{node}));
    if (done == 0 && ::IsWindow(self)) ShowNotice(LoadText(33520) + LoadText(34482));
}

void CHqMonitorTreeView::SortChildren(TreeData* node, UINT command) {
    CDSTreeCtrl::Node* item = FindItem(node);
    if (item == nullptr) return;
    MonitorTreeSortContext context;
    context.document = &Document();
    context.treeFile = Document().m_hTemplateCache;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    context.labels = app != nullptr ? &app->GetPluginLabelCache() : nullptr;
    int (*compare)(void*, void*, void*) = nullptr;
    switch (command) {
        case 303:
            compare = CompareByKindAndIndex;
            break;
        case 304:
            compare = CompareByName;
            break;
        case 305:
            compare = node->m_nType == TreeData::kKindDevice ? CompareByMonitorPlugin
                                                             : CompareByKindAndType;
            break;
        case 306: {
            // The operator puts the children in order (nothing without the picker).
            ObjectOrderRequest request;
            std::list<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (TreeData* child : children) {
                PropertyValue entry(child->GetId().str());
                entry.m_strText = child->GetName().str();
                request.entries.push_back(entry);
            }
            HWND self = m_hWnd;
            if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
            for (const PropertyValue& entry : request.entries)
                context.order.push_back(entry.m_strValue);
            compare = CompareByCustomOrder;
            break;
        }
        case 307:
            FlipStateSortDirection();
            SortChildNodes(m_tree, item, CompareByState, context);
            return;
        default:
            return;
    }
    SortChildNodes(m_tree, item, compare, context);
    PostMessage(kResaveChildrenMessage, 0, reinterpret_cast<LPARAM>(node));
}

void CHqMonitorTreeView::ExportDevices(TreeData* node) {
    const std::string question = LoadText(34237);
    const unsigned answer = m_showNotice ? m_showNotice(question, std::string(), kOkCancelBox)
                                         : ::ShowNoticeBox(question, std::string(), kOkCancelBox);
    if (answer != kAnswerOk) return;
    DeviceExportRequest request;
    request.id = node->GetId().str();
    CollectDeviceTypes(Document(), node, request.deviceTypes);
    request.server = Server();
    RunDialog(m_hWnd, request);
}

void CHqMonitorTreeView::ExportMonitors(TreeData* node) {
    const std::string question = LoadText(33440);
    const unsigned answer = m_showNotice ? m_showNotice(question, std::string(), kOkCancelBox)
                                         : ::ShowNoticeBox(question, std::string(), kOkCancelBox);
    if (answer != kAnswerOk) return;
    // The monitors below the node, one sheet per monitor type, into a delivered book.
    CMonitorTypeList list;
    if (BuildMonitorTypeList(list, node) == 1) ExportMonitorsToExcel(list, nullptr);
}

void CHqMonitorTreeView::DisableForTime(TreeData* node) {
    if (node->m_nType == TreeData::kKindMonitor) {
        // A monitor's window needs its device known and switched on.
        CCommObj* device = nullptr;
        if (node->m_pParent == nullptr ||
            Document().FindCommObj(node->m_pParent->GetId().str(), device) != 0 ||
            device == nullptr) {
            ShowNotice(LoadText(61244));
            return;
        }
        if (device->m_nDisabled != 0) {
            ShowNotice(LoadText(61245));
            return;
        }
    }
    TimedDisableRequest request;
    request.node = node;
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self)) return;
    PostMessage(kNodeRenamedMessage, 0, reinterpret_cast<LPARAM>(node));
}
