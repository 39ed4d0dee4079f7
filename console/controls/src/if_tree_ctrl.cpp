/*
 * Fills a pop-up tree with the facts, commands and monitor values of one network interface, and
 * reports a chosen command to the owner. FillInterface is the entry point: it stores the device
 * and the interface index, which the connected-host search, the monitor group and the command
 * message use later. The tree sits in a parent pop-up window, and both loss of focus and a command
 * destroy that parent. m_bClosing marks this teardown so that the focus change it causes does not
 * start a second one.
 */
#include "console/controls/if_tree_ctrl.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "console/controls/interface_popup_record.h"
#include "console/controls/text_pattern.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree_node.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "datalane/datalane.h"

BEGIN_MESSAGE_MAP(CIfTreeCtrl, CDSTreeCtrl)
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kIfItemShow = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;

std::string DecimalText(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

CHqDataDocoment& IfDocument() { return CHqBaseApp::GetInstance()->GetDataDocument(); }

// A missing field and a null text both come back as an empty string, so callers have a single case
// to test.
std::string RowText(const std::map<std::string, vorn::VariableData>& row, const char* field) {
    const auto it = row.find(field);
    if (it == row.end()) return std::string();
    const char* text = it->second.GetString();
    return text != nullptr ? text : std::string();
}

}  // namespace

CIfTreeCtrl::~CIfTreeCtrl() = default;

// Adds every line of the tree and tracks the longest text by character count, not by drawn width.
// A command passed in becomes the item data that OnLButtonDblClk reads back; the item just borrows
// it.
CIfTreeCtrl::Node* CIfTreeCtrl::AddLine(Node* parent, const std::string& text, CMenuData* command,
                                        const char* icon) {
    if (text.size() > static_cast<std::size_t>(m_strLongest.GetLength()))
        m_strLongest = text.c_str();
    return InsertItem(text.c_str(), parent, nullptr, kIfItemShow, 0, text.c_str(), icon, 0, 0,
                      command);
}

// Appends the interface, command and monitor groups without clearing the tree, so it expects a
// fresh one. portMap is keyed by the decimal interface index. An unknown device or a missing
// interface row leaves the tree without lines.
void CIfTreeCtrl::FillInterface(CCommObj* device, int index,
                                const std::map<std::string, std::string>& portMap) {
    if (device == nullptr) return;
    m_pDevice = device;
    m_nIndex = index;
    CDataHost& host = GetDataHost();
    CString logServer;
    {
        // The data lock covers just the log server lookup and is released before the slower
        // property and record reads below.
        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        logServer = device->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(),
                                           false, host.GetEntityRootKey());
    }
    const std::string deviceId(device->m_strId.view());
    TreeData* node = nullptr;
    // This is a check that the document knows the device; the node itself is not used further.
    if (IfDocument().FindTreeData(deviceId, node) != 0 || node == nullptr) return;
    // Properties are fetched on demand, when the device has none yet, because the row search below
    // reads them.
    if (EntityTreeNode::IsEmpty(device->PartsView().m_deviceData.View()))
        device->GetDeviceProperty();
    char path[64];
    std::snprintf(path, sizeof path, "%s\\Interfaces", "Auto");
    const std::string indexText = DecimalText(index);
    // Interface rows are found by their Name property, which holds the index as decimal text:
    // index 3 matches "3".
    EntityTreeNode* row =
        EntityTreeNode::FindNode(*device->Parts().m_deviceData, path, "Name", indexText);
    if (row == nullptr) return;

    std::string label, speed;
    EntityTreeNode::GetProp(*row, "Label", label);
    EntityTreeNode::GetProp(*row, "zq_Speed", speed);
    std::string connected, port;
    const auto mapped = portMap.find(indexText);
    // An entry has the form object id, colon, port index: "sw1:7" gives object "sw1" and port 7.
    // An entry with no colon, or with nothing before it, leaves both texts empty, and the address
    // table is not searched as a substitute.
    if (mapped != portMap.end()) {
        const std::size_t colon = mapped->second.find(':');
        if (colon != std::string::npos && colon > 0) {
            const std::string objectId = mapped->second.substr(0, colon);
            const int portIndex = std::atoi(mapped->second.c_str() + colon + 1);
            CCommObj* object = nullptr;
            if (IfDocument().FindCommObj(objectId, object) == 0 && object != nullptr) {
                connected = object->m_strName.view();
                void* key = reinterpret_cast<void*>(-1);
                // The device name is shown even if the key does not open; the port label needs the
                // key. The handle starts at -1 and is closed on either outcome.
                if (OpenKey(host.GetServerAddress(), "ZQSE", objectId, key, 40) == 1)
                    port = object->GetInterfaceLabel(portIndex).GetString();
                CloseCTHandle(key);
            }
        }
    } else {
        // Interfaces that portMap does not list are looked up in the recorded address table, which
        // yields a host but no port text.
        connected = FindConnectedHost(host.GetServerAddress().c_str(), index).GetString();
    }

    Node* group = AddLine(nullptr, host.LoadText(kTextInterface));
    AddLine(group, FillTextPattern(host.LoadText(kTextIndex), indexText));
    AddLine(group, FillTextPattern(host.LoadText(kTextLabel), label));
    AddLine(group,
            FillTextPattern(host.LoadText(kTextSpeed),
                            DecimalText(std::strtoll(speed.c_str(), nullptr, 10) / 1000000)));
    AddLine(group, host.LoadText(kTextConnectedDevice) + connected);
    AddLine(group, host.LoadText(kTextConnectedPort) + port);
    Expand(group, 2);

    Node* commands = AddLine(nullptr, host.LoadText(kTextCommands));
    for (const auto& [kind, text] :
         {std::pair<int, std::string>{CMenuData::kPortCommandFirst,
                                      host.LoadText(kTextFirstCommand)},
          {CMenuData::kPortCommandSecond, host.LoadText(kTextSecondCommand)}}) {
        // m_commands owns the records and the tree items hold raw pointers. Since the vector
        // stores unique_ptr, its growth does not move the records, but they have to outlive the
        // items.
        m_commands.push_back(std::make_unique<CMenuData>(kind, text.c_str()));
        AddLine(commands, text, m_commands.back().get());
    }
    Expand(commands, 2);

    AddMonitorGroup(deviceId, logServer);
}

// Adds the monitor of this interface with its latest values. If the document has no such monitor,
// the group heading stays without children.
void CIfTreeCtrl::AddMonitorGroup(const std::string& deviceId, const CString& logServer) {
    CDataHost& host = GetDataHost();
    Node* group = AddLine(nullptr, host.LoadText(kTextMonitor));
    char id[512];
    // The id is derived, not searched for: device "d1" with index 3 gives
    // "d1.SubMonitor.networkinterface_3". Both lookups below need exactly this form.
    std::snprintf(id, sizeof id, "%s.SubMonitor.%s_%d", deviceId.c_str(), "networkinterface",
                  m_nIndex);
    CCommObj* monitor = nullptr;
    TreeData* node = nullptr;
    if (IfDocument().FindCommObj(id, monitor) != 0 || monitor == nullptr ||
        IfDocument().FindTreeData(id, node) != 0 || node == nullptr)
        return;
    const CString name = node->GetName();
    const CString icon = GetEntityIconKey(node, false, false, false);
    Node* item = AddLine(group, name.GetString(), nullptr, icon.GetString());
    std::list<CReturn*> definitions;
    GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), definitions,
                         host.GetLocalTreeFile());
    const bool single = host.IsSingleServer();
    for (const CReturn* field : definitions) {
        // A single server supplies the value through its address and web port; otherwise it comes
        // from the log server that FillInterface determined.
        const CString value =
            single ? monitor->GetLatestValueText(field->m_strName, host.GetServerAddress().c_str(),
                                                 host.GetWebPort())
                   : monitor->GetLatestValue(field->m_strName, logServer);
        char line[1024];
        // A line reads like "Load(%) = 12"; text beyond 1023 characters is cut off.
        std::snprintf(line, sizeof line, "%s(%s) = %s",
                      CPluginLabelCache::TranslateName(host.GetPluginLabelCache(),
                                                       field->m_strLabel.GetString())
                          .c_str(),
                      field->m_strUnit.GetString(), value.GetString());
        AddLine(item, line, nullptr, icon.GetString());
    }
    // The outputs belong to the plug-in data cache: the list only borrows them.
    const int state = monitor->m_nState;
    // States 0, 1 and 5 show no thresholds; any other state adds both lines below the values.
    if (state != 0 && state != 1 && state != 5) {
        CString first, second;
        monitor->GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
        monitor->GetSecondThresholdText(second, host.GetPluginLabelCache(),
                                        host.GetLocalTreeFile());
        AddLine(item, FillTextPattern(host.LoadText(kTextErrorThreshold), first.GetString()),
                nullptr, icon.GetString());
        AddLine(item, FillTextPattern(host.LoadText(kTextWarningThreshold), second.GetString()),
                nullptr, icon.GetString());
    }
    Expand(item, 2);
    Expand(group, 2);
}

// Scans the "IpMac" records for the switch address of the stored device and the given port, and
// returns a display text for the first match in cursor order. No device, a failed open or no match
// gives an empty string.
CString CIfTreeCtrl::FindConnectedHost(const CString& server, int port) {
    if (m_pDevice == nullptr) return CString();
    const std::string switchIp = m_pDevice->GetTargetIp().GetString();
    void* db = reinterpret_cast<void*>(-1);
    void* set = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
    CString found;
    // The steps depend on one another, and && stops at the first failure, so a later call does not
    // receive a handle that was not opened.
    if (OpenDB(server.GetString(), "zqdb", "", "", db, 1) == 1 &&
        SelectAllRecord(db, set, "IpMac") == 1 && GetCursor(set, cursor) == 1) {
        std::map<std::string, vorn::VariableData> row;
        std::int64_t recordId = 0;
        vorn::TimeFace time;
        while (CursorNext(cursor, row, recordId, time) == 1) {
            const auto portValue = row.find("Port");
            // The port must be present as well as equal; a record without one would otherwise have
            // no value to compare.
            if (RowText(row, "SwitchIp") == switchIp && portValue != row.end() &&
                portValue->second.GetInt() == port) {
                const std::string ip = RowText(row, "Ip"), name = RowText(row, "PCName");
                // The text uses the best data the record has: the Mac if there is no Ip, the Ip
                // alone if there is no name, and otherwise "Ip(PCName)".
                if (ip.empty())
                    found = RowText(row, "Mac").c_str();
                else if (name.empty())
                    found = ip.c_str();
                else
                    found = (ip + "(" + name + ")").c_str();
                break;
            }
            // Emptied before the next read so that a field absent from the next record cannot keep
            // this record's value.
            row.clear();
        }
    }
    // Closed in reverse order of opening on every outcome; handles that were not opened still hold
    // -1.
    CloseCRHandle(cursor);
    CloseRSHandle(set);
    CloseDBHandle(db);
    return found;
}

void CIfTreeCtrl::OnKillFocus(CWnd*) {
    HWND popup = ::GetParent(m_hWnd);
    if (m_bClosing || popup == nullptr || !::IsWindowVisible(popup)) return;
    // Set before the destroy call, because destroying the pop-up can move the focus and bring
    // control back into this handler.
    m_bClosing = true;
    ::DestroyWindow(popup);
}

void CIfTreeCtrl::OnLButtonDblClk(UINT, CPoint point) {
    // The scroll origin is passed along so that the hit test matches the visible position of the
    // lines.
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    if (item == nullptr || item->pData == nullptr) return;
    const auto* command = static_cast<const CMenuData*>(item->pData);
    // Other command kinds leave the pop-up open.
    if (command->kind != CMenuData::kPortCommandFirst &&
        command->kind != CMenuData::kPortCommandSecond)
        return;
    HWND popup = ::GetParent(m_hWnd);
    if (popup == nullptr || !::IsWindowVisible(popup)) return;
    const UINT message = command->kind == CMenuData::kPortCommandFirst ? kFirstCommandMessage
                                                                       : kSecondCommandMessage;
    // The tree goes with the pop-up: nothing of it is read afterwards.
    CWnd* owner = m_pOwner;
    const int index = m_nIndex;
    // Keeps OnKillFocus from destroying the pop-up a second time while it is going down.
    m_bClosing = true;
    ::DestroyWindow(popup);
    // Sent after the pop-up is gone, so whatever the owner opens does not compete with it.
    // SendMessage returns once the owner has handled the command; the interface index travels in
    // lParam.
    if (owner != nullptr && owner->m_hWnd != nullptr)
        owner->SendMessage(message, 0, static_cast<LPARAM>(index));
}
