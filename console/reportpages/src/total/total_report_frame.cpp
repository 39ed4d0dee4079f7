/*
 * Carries out the commands of a report page on the tree node now shown, and supplies the page's
 * helpers for its tool bar, log database server, template label and picture file. RunCommand is
 * the centre: it takes the two halves of a WM_COMMAND, works on CurrentNode and passes changes on
 * to the tree pane as messages. Dialogs and the monitor lookup are reached through
 * TotalReportHooks, which ConsoleHooks fills with the real ones. The disabled flags that choose
 * the tool bar's items also keep monitors out of a test list.
 */
#include "console/reportpages/total/total_report_frame.h"

#include <mutex>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/template_checks.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "datalane/datalane.h"
#include "platform/common_file_dialogs.h"
#include "platform/file_dialog.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "platform/wnd.h"

namespace total_report {

namespace {

bool HasChildren(const TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    return !children.empty();
}

// Either flag is enough. A timed disable is held in m_nTimedDisable and does not count here;
// HiddenPositions looks at it separately.
bool Disabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

// "<text a> <name> <text b>": the disable and enable questions.
std::string Question(int text, TreeData* node, int tail) {
    return NodeText(text) + " " + std::string(node->GetName().GetString()) + " " + NodeText(tail);
}

bool AskYesNo(const std::string& text, const std::string& caption) {
    return ShowNoticeBox(text, caption, 4) == 6;
}

bool DisableForATime(TreeData* node) {
    TimedDisableRequest request;
    request.node = node;
    // The tree pane's window is the dialog's parent, and any result other than IDOK counts as a
    // refusal.
    return RunDialog(GetViewWindow(kTreePaneCode), request) == IDOK;
}

bool ChoosePicture(std::string* path) {
    // Saving lets the operator name a new file: an overwrite prompt and no read-only box, never
    // "the file must exist".
    CFileDialog dialog(FALSE, "jpg", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       NodeText(33036).c_str(), nullptr);
    if (dialog.DoModal() != IDOK) return false;
    *path = dialog.GetPathName().GetString();
    return !path->empty();
}

// Adds one way per object in the order given, so ways[i] belongs to objects[i]; TestableChildren
// relies on that pairing. When the key can't be opened, nothing is added.
bool MonitorWays(const std::vector<CCommObj*>& objects, std::vector<int>* ways) {
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "PluginData", "", 8) != 1) {
        // Both exits pass key to the close call, the failed open included; key starts as null for
        // that case.
        ARB_CloseARBHandle(key);
        return false;
    }
    for (CCommObj* object : objects) ways->push_back(object->GetMonitorWay(key));
    ARB_CloseARBHandle(key);
    return true;
}

void SendToTree(UINT message, WPARAM wParam, LPARAM lParam) {
    SendToViewCode(kTreePaneCode, message, wParam, lParam);
}

// Posts a test list to the tree pane, which takes it; freed here when nobody is there.
void PostTestList(std::list<TreeData*>* list) {
    if (!PostToViewCode(kTreePaneCode, kTestMonitors, 0, reinterpret_cast<LPARAM>(list)))
        delete list;
}

}  // namespace

TotalReportHooks ConsoleHooks() {
    TotalReportHooks hooks;
    hooks.askYesNo = AskYesNo;
    hooks.disableForATime = DisableForATime;
    hooks.choosePicture = ChoosePicture;
    hooks.monitorWays = MonitorWays;
    // The warning takes a pointer and the hook a reference, so the lambda only bridges the two.
    hooks.nameDisabledOwner = [](CCommObj& device) { WarnDisabledAncestor(&device); };
    return hooks;
}

// Adds the children that may be tested to out. It returns false only when the ways could not be
// read, and out is then unchanged; no testable child at all still returns true with nothing added.
// Three children with ways 0, 2 and 1, the third one disabled, add just the first.
bool TestableChildren(TreeData* device, const TotalReportHooks& hooks, std::list<TreeData*>* out) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    std::vector<TreeData*> nodes;
    std::vector<CCommObj*> objects;
    for (TreeData* child : children) {
        // Children without an object are dropped from both vectors at once, so one index serves
        // nodes, objects and ways.
        if (CCommObj* object = FindNodeObject(child)) {
            nodes.push_back(child);
            objects.push_back(object);
        }
    }
    std::vector<int> ways;
    // A list of another length would pair ways with the wrong nodes, so it is treated like a
    // failed read, as is an unset hook.
    if (!hooks.monitorWays || !hooks.monitorWays(objects, &ways) || ways.size() != objects.size())
        return false;
    // A way of 2 keeps a child out whatever its flags say.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (ways[i] != 2 && !Disabled(*objects[i])) out->push_back(nodes[i]);
    return true;
}

// Returns true once the command is recognised, even if the operator declines or there is nothing
// to do; false leaves it to the caller.
bool RunCommand(CWnd& panel, WPARAM wParam, LPARAM lParam, const TotalReportHooks& hooks,
                const std::function<void()>& refresh, const std::function<void()>& exportPicture) {
    if (!panel.IsWindowVisible()) return false;
    TreeData* node = CurrentNode();
    // In WM_COMMAND a nonzero lParam is the window handle of the sending control, so only commands
    // that come without one go further.
    if (node == nullptr || lParam != 0) return false;
    const LPARAM nodeParam = reinterpret_cast<LPARAM>(node);
    switch (LOWORD(wParam)) {
        case kCmdTest: {
            if (!HasChildren(node)) return true;
            auto list = std::make_unique<std::list<TreeData*>>();
            if (!TestableChildren(node, hooks, list.get())) return true;
            // PostTestList takes the list over and frees it itself if the post fails, so the
            // unique_ptr has to let go first.
            PostTestList(list.release());
            return true;
        }
        case kCmdDisable:
            if (!hooks.askYesNo(Question(61260, node, 33633), NodeText(61258))) return true;
            // wParam is the state wanted: 1 disables, and kCmdEnable sends 0 with the same
            // message. The refresh comes after it so that the page is redrawn following the
            // change.
            SendToTree(kSetDisabled, 1, nodeParam);
            refresh();
            return true;
        case kCmdEnable: {
            if (hooks.askYesNo(Question(61266, node, 33633), NodeText(61263)))
                SendToTree(kSetDisabled, 0, nodeParam);
            CCommObj* device = FindNodeObject(node);
            // With this flag set the operator is told which owner is disabled, and the command
            // ends before a test list is built.
            if (device != nullptr && device->m_nDeviceDisabled != 0) {
                hooks.nameDisabledOwner(*device);
                return true;
            }
            if (!HasChildren(node)) return true;
            auto list = std::make_unique<std::list<TreeData*>>();
            if (!TestableChildren(node, hooks, list.get())) return true;
            SendToTree(kTestMonitors, 0, reinterpret_cast<LPARAM>(list.release()));
            SendToTree(kNodeChanged, 0, nodeParam);
            refresh();
            return true;
        }
        case kCmdProperties:
            PostToViewCode(kTreePaneCode, kFetchProperties, 0, nodeParam);
            return true;
        case kCmdEdit:
            // wParam 1 is what kCmdView sends, so an operator without the right to operate the
            // object gets the same request as for viewing.
            SendToTree(kEditObject, CanOperateObject(node->GetId().GetString()) ? 0 : 1, nodeParam);
            return true;
        case kCmdView:
            SendToTree(kEditObject, 1, nodeParam);
            return true;
        case kCmdRefresh:
            refresh();
            return true;
        case kCmdExport:
            exportPicture();
            return true;
        case kCmdDisableForATime:
            // Cancelling the dialog sends no message and leaves the page as it was.
            if (!hooks.disableForATime(node)) return true;
            SendToTree(kTimedDisabled, 0, nodeParam);
            refresh();
            return true;
        default:
            return false;
    }
}

// The order of the tests is the precedence: a device that is disabled and also has a timed disable
// gives 7, 8 and 11, a timed disable alone gives 7 and 8, and a device with neither gives 6.
std::vector<int> HiddenPositions(const CCommObj& device) {
    if (Disabled(device)) return {7, 8, 11};
    if (device.m_nTimedDisable != 0) return {7, 8};
    return {6};
}

void ApplyToolBar(TreeData* node, CCommObj& device, bool showAllFirst) {
    ApplyToolBar(node, device, showAllFirst, kBarKey);
}

// The last step only switches items off. Without showAllFirst, positions hidden by an earlier call
// therefore stay hidden, which matters when the device's state has changed since.
void ApplyToolBar(TreeData* node, CCommObj& device, bool showAllFirst, const char* barKey) {
    if (showAllFirst) {
        // This is the union of what HiddenPositions can return; a position added there must be
        // added here, and the count of 4 raised, or it would never come back.
        static const int all[] = {6, 7, 8, 11};
        CheckCommandBarItems(barKey, all, 4, 1);
    }
    if (node == nullptr || !CanOperateObject(node->GetId().GetString())) return;
    const std::vector<int> hidden = HiddenPositions(device);
    CheckCommandBarItems(barKey, hidden.data(), static_cast<int>(hidden.size()), 0);
}

// Only a direct child of the current node counts, not the node itself or anything deeper. The
// lParam is dereferenced, so it must point to a live tree node.
bool IsEventOfShownDevice(LPARAM lParam) {
    const TreeData* current = CurrentNode();
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    return current != nullptr && node != nullptr && node->m_pParent == current;
}

// Falls back to the server's own address when no key handle is had or the device names no log
// server.
std::string LogDatabaseServer(CCommObj& device) {
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    std::string name;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", server) == 1) {
        // The lock covers the use of the host's data source. It ends with this block, before the
        // lease declared outside gives its handle back.
        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        name = device.GetLogDBServer(server.c_str(), host.GetDataSource(), false, lease.Key())
                   .GetString();
    }
    return name.empty() ? server : name;
}

// The label is written only when the key opens and the property is read, so a default the caller
// put there survives a failure.
void ReadTemplateLabel(const std::string& deviceType, std::string* label) {
    void* key = nullptr;
    if (ARB_OpenKey(GetDataHost().GetLocalTreeFile(), key, "EntityTemplate", deviceType, 8) == 1) {
        std::string text;
        if (ReadTreePropertyString("zqlabel", text, key)) *label = text;
    }
    ARB_CloseARBHandle(key);
}

bool SavePicture(HBITMAP bitmap, const std::string& path) {
    const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(bitmap);
    if (view.pixels == nullptr || view.width < 1 || view.height < 1) return false;
    tarvex::DecodedImage image;
    image.width = view.width;
    image.height = view.height;
    image.pixels.resize(static_cast<size_t>(view.width) * static_cast<size_t>(view.height));
    // Rows are copied by stride, which is in bytes and may include padding, hence the division by
    // 4. With a width of 3 and a stride of 16, the second row starts at source pixel 4 but at
    // target pixel 3. The alpha byte is forced to opaque, as GDI drawing often leaves it 0:
    // 0x00123456 becomes 0xFF123456.
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            image.pixels[static_cast<size_t>(y) * view.width + x] =
                view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x] | 0xFF000000u;
    tarvex::ImageFormat format = tarvex::ImageFormatFromPath(path);
    // A path whose format is unknown or an icon is written as JPEG; the path itself is not
    // changed.
    if (format == tarvex::ImageFormat::Unknown || format == tarvex::ImageFormat::Ico)
        format = tarvex::ImageFormat::Jpeg;
    return tarvex::SaveImageFile(path, image, format) == tarvex::ImageError::None;
}

}  // namespace total_report
