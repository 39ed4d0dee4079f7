// The monitor tree's adds: a group (2174) and a device (2175) under the node in lParam, each
// made by its dialog, added on the server and shown; the device then gets its first monitors
// (2176).
#include <memory>
#include <string>

#include "console/common/request_dialogs.h"
#include "console/common/requests/add_device_request.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/data/comm_obj.h"
#include "console/navigation/hq_monitor_tree_view.h"

namespace {

constexpr unsigned kTextObjectAddFailed = 34600;
constexpr unsigned kTextNewDeviceTitle = 34667;
constexpr int kLogGroupAdded = 11;
constexpr int kLogDeviceAdded = 21;
constexpr const char* kAddedSyslogDeviceType = "Others\\PassiveDevice\\Syslog";
// Device types the device settings cannot add; they are left to the Unix server dialog.
constexpr const char* kAddedUnixDeviceTypes[] = {
    "Server\\UnixServer\\Linux RedHat", "Server\\UnixServer\\IBM AIX", "Server\\UnixServer\\HP UX",
    "Server\\UnixServer\\FreeBSD", "Server\\UnixServer\\Sun Solaris"};

bool IsUnixDeviceType(const std::string& type) {
    for (const char* unix : kAddedUnixDeviceTypes)
        if (type == unix) return true;
    return false;
}

}  // namespace

TreeData* CHqMonitorTreeView::AddObjectUnder(TreeData* parent, std::unique_ptr<CCommObj> object,
                                             int logCode) {
    CHqDataDocoment& document = Document();
    const std::string parentId = parent->GetId().str();
    // The server takes it first; only then does the document keep it and the log tell of it.
    if (!object || document.AddMonitor(object.get(), parentId) != 0) {
        ShowNotice(LoadText(kTextObjectAddFailed));
        return nullptr;
    }
    CCommObj* added = document.KeepCommObj(std::move(object));
    TreeData* node = nullptr;
    if (document.FindTreeData(added->m_strId.str(), node) != 0 || node == nullptr) return nullptr;
    WriteOperationLog(logCode,
                      logCode == kLogGroupAdded ? parent->GetName().str() : added->m_strName.str());
    TreeData::SetFlagRecursive(node);
    PostToView(kViewCodeMonitorTree, kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(node));
    return node;
}

LRESULT CHqMonitorTreeView::OnAddGroup(WPARAM, LPARAM lParam) {
    auto* parent = reinterpret_cast<TreeData*>(lParam);
    if (parent == nullptr || PeekDocument() == nullptr) return 0;
    GroupAddRequest request;
    request.parentId = parent->GetId().str();
    HWND self = m_hWnd;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self) || !request.group) return 0;
    return reinterpret_cast<LRESULT>(
        AddObjectUnder(parent, std::move(request.group), kLogGroupAdded));
}

LRESULT CHqMonitorTreeView::OnAddDevice(WPARAM, LPARAM lParam) {
    auto* parent = reinterpret_cast<TreeData*>(lParam);
    if (parent == nullptr || PeekDocument() == nullptr) return 0;
    AddDeviceRequest chosen;
    HWND self = m_hWnd;
    if (RunDialog(self, chosen) != IDOK || !::IsWindow(self)) return 0;
    if (IsUnixDeviceType(chosen.templatePath)) return 0;
    DeviceSetRequest request;
    request.parentId = parent->GetId().str();
    request.title = LoadText(kTextNewDeviceTitle);
    request.templateName = chosen.templatePath;
    request.syslogFlag = chosen.templatePath == kAddedSyslogDeviceType ? 1 : 0;
    if (RunDialog(self, request) != IDOK || !::IsWindow(self) || !request.device) return 0;
    TreeData* node = AddObjectUnder(parent, std::move(request.device), kLogDeviceAdded);
    if (node != nullptr)
        PostToView(kViewCodeMonitorTree, kEditDeviceMessage, 1, reinterpret_cast<LPARAM>(node));
    return reinterpret_cast<LRESULT>(node);
}
