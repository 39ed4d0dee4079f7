#include "console/controls/device_state_tree.h"

#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <string>

#include "console/controls/device_pop_wnd.h"
#include "console/controls/text_pattern.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"

BEGIN_MESSAGE_MAP(CDeviceStateTree, CDSTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// "label(unit) = value" for a field with a unit; else `plain` ("%s = %s" or "%s= %s").
std::string StateValueLine(const CString& label, const CString& unit, const CString& value,
                           const char* plain) {
    char line[1024];
    if (!unit.IsEmpty())
        std::snprintf(line, sizeof line, "%s(%s) = %s", label.GetString(), unit.GetString(),
                      value.GetString());
    else
        std::snprintf(line, sizeof line, plain, label.GetString(), value.GetString());
    return line;
}

void FreeDefinitions(std::list<CReturn*>& list) {
    for (CReturn* definition : list) delete definition;
    list.clear();
}

}  // namespace

bool CDeviceStateTree::IsPlaceholder(const Node* item) {
    return item != nullptr && item->pData == nullptr &&
           std::strcmp(item->szText, kLoadingText) == 0;
}

void CDeviceStateTree::AddValueItem(Node* item, const char* text, const char* icon) {
    InsertItem(text, item, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, text, icon, 0, 0,
               nullptr);
}

void CDeviceStateTree::LoadDetails(TreeData* node, Node* item) {
    if (node == nullptr || m_pOwner == nullptr) return;
    if (node->m_nType == TreeData::kKindMonitor) {
        LoadMonitorValues(node, item);
        return;
    }
    if (node->m_nType != TreeData::kKindDevice) return;
    std::list<TreeData*> monitors;
    TreeData::CopyChildren(node, monitors);
    Node* previous = nullptr;
    for (TreeData* monitor : monitors) {
        const CString name = monitor->GetName();
        const CString icon = GetEntityIconKey(m_pOwner->Document(), m_pOwner->Server(), monitor,
                                              false, false, false);
        previous = InsertItem(name.GetString(), item, previous, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                              0, name.GetString(), icon.GetString(), 0, 0, monitor);
        InsertItem(kLoadingText, previous, nullptr, DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
    }
}

// The latest values of a monitor: by its plug-in's definitions for monitor way 1, else by the
// fields of its newest record; then the thresholds unless its state is 0, 1 or 5.
void CDeviceStateTree::LoadMonitorValues(TreeData* node, Node* item) {
    CDataHost& host = GetDataHost();
    CHqDataDocoment& document = m_pOwner->Document();
    CString logServer;
    CCommObj* device = nullptr;
    if (node->m_pParent != nullptr &&
        document.FindCommObj(node->m_pParent->GetId().GetString(), device) == 0) {
        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        logServer = device->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(),
                                           false, host.GetEntityRootKey());
    }
    CCommObj* monitor = nullptr;
    if (document.FindCommObj(node->GetId().GetString(), monitor) != 0 || monitor == nullptr) return;
    const CString icon = GetEntityIconKey(document, m_pOwner->Server(), node, false, false, false);
    const bool single = host.IsSingleServer();
    const CString server = host.GetServerAddress().c_str();
    const int port = host.GetWebPort();
    std::list<CReturn*> definitions;
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        GetMonitorReturnList(*monitor, host.GetPluginLabelCache(), definitions,
                             host.GetLocalTreeFile());
        for (const CReturn* field : definitions) {
            const CString value = single
                                      ? monitor->GetLatestValueText(field->m_strName, server, port)
                                      : monitor->GetLatestValue(field->m_strName, logServer);
            AddValueItem(item,
                         StateValueLine(field->m_strLabel, field->m_strUnit, value,
                                        single ? "%s = %s" : "%s= %s")
                             .c_str(),
                         icon.GetString());
        }
    } else if (!logServer.IsEmpty()) {
        const std::string table = node->GetId().GetString();
        if (single)
            LoadRecentMonitorDataThHqU(server.GetString(), table, &definitions, port);
        else
            LoadRecentMonitorData(logServer.GetString(), table, &definitions);
        for (const CReturn* field : definitions) {
            const CString value =
                monitor->GetLatestDataText(field->m_strName, single ? server : logServer, port);
            AddValueItem(item,
                         StateValueLine(field->m_strLabel, field->m_strUnit, value,
                                        single ? "%s= %s" : "%s = %s")
                             .c_str(),
                         icon.GetString());
        }
        // The recent records' definitions are this call's; the plug-in's outputs above belong
        // to the plug-in data cache.
        FreeDefinitions(definitions);
    }
    const int state = monitor->m_nState;
    if (state == 0 || state == 1 || state == 5) return;
    CString first, second;
    monitor->GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
    monitor->GetSecondThresholdText(second, host.GetPluginLabelCache(), host.GetLocalTreeFile());
    AddValueItem(item,
                 FillTextPattern(host.LoadText(kTextFirstThreshold), first.GetString()).c_str(),
                 icon.GetString());
    AddValueItem(item,
                 FillTextPattern(host.LoadText(kTextSecondThreshold), second.GetString()).c_str(),
                 icon.GetString());
}

void CDeviceStateTree::OnLButtonDown(UINT, CPoint point) {
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    if (item == nullptr || part != 1) {
        m_pClickItem = item;
        if (item != nullptr) ClickSelect(item, point.x, point.y);
        return;
    }
    if (item->dwState & DSTIS_EXPANDED) {
        Expand(item, 1);
        RecalcLayout();
        RepaintNow();
        return;
    }
    if (IsPlaceholder(item->pChild)) {
        DeleteItem(item->pChild);
        if (item->pData != nullptr) LoadDetails(static_cast<TreeData*>(item->pData), item);
    }
    Expand(item, 2);
    // Expand lays the tree out itself: a second layout would measure every shown text again.
    if (IsLayoutStale()) RecalcLayout();
    RepaintNow();
    m_pClickItem = item;
    NotifyParent(DSTN_EXPANDCLICK, point.x, point.y);
}

void CDeviceStateTree::OnLButtonDblClk(UINT flags, CPoint point) {
    HWND self = m_hWnd;
    CDSTreeCtrl::OnLButtonDblClk(flags, point);
    if (!Alive(self, this) || m_listSelected.empty()) return;
    Node* item = m_listSelected.front();
    auto* node = static_cast<TreeData*>(item->pData);
    if (node == nullptr) return;
    if (node->m_nType == TreeData::kKindMonitor) {
        if (m_pOwner != nullptr && m_pOwner->m_pOwnerView != nullptr &&
            m_pOwner->m_pOwnerView->m_hWnd != nullptr)
            m_pOwner->m_pOwnerView->PostMessage(kShowMonitorMessage, 0,
                                                reinterpret_cast<LPARAM>(node));
        if (HWND popup = ::GetParent(m_hWnd)) ::ShowWindow(popup, SW_HIDE);
        return;
    }
    Expand(item, (item->pChild == nullptr || (item->dwState & DSTIS_EXPANDED)) ? 1 : 2);
    RecalcLayout();
    RepaintNow();
}

void CDeviceStateTree::OnKillFocus(CWnd*) {
    if (m_bClosing) return;
    m_bClosing = true;
    if (HWND popup = ::GetParent(m_hWnd)) ::DestroyWindow(popup);
}

void CDeviceStateTree::OnSize(UINT type, int cx, int cy) {
    CDSTreeCtrl::OnSize(type, cx, cy);
    HWND popup = ::GetParent(m_hWnd);
    if (popup == nullptr) return;
    RECT window{0, 0, 0, 0};
    ::GetWindowRect(popup, &window);
    const int width = window.right - window.left - 2, height = window.bottom - window.top - 2;
    if (width <= 0 || height <= 0) return;
    RECT own{0, 0, 0, 0};
    ::GetWindowRect(m_hWnd, &own);
    ::MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&own), 2);
    if (own.left != -1 || own.top != -1 || own.right - own.left != width ||
        own.bottom - own.top != height)
        MoveWindow(-1, -1, width, height);
    ShowWindow(SW_SHOW);
}
