#include "console/navigation/device_tree_ctrl.h"

#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line_text.h"
#include "console/data/key_handle_pool.h"
#include "console/data/value_text.h"
#include "console/frame/hq_main_frame.h"
#include "console/navigation/monitor_tip.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_store.h"

BEGIN_MESSAGE_MAP(CDeviceTreeCtrl, CMonitorTreeCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()
// The mark is kept one up in the item's first spare word, so a fresh item (all zero) has none.
void CDeviceTreeCtrl::SetExpandMark(Node* item, int mark) {
    if (item == nullptr || item == DSTI_ROOTITEM || item == DSTI_FIRST || item == DSTI_TOPFIRST)
        return;
    item->nReserved1 = (mark == kShowsButton || mark == kNoButton) ? mark + 1 : 0;
}

int CDeviceTreeCtrl::GetExpandMark(const Node* item) {
    if (item == nullptr || item == DSTI_ROOTITEM || item == DSTI_FIRST || item == DSTI_TOPFIRST ||
        item->nReserved1 == 0)
        return kNoMark;
    return item->nReserved1 - 1;
}

CDSTreeCtrl::Node* CDeviceTreeCtrl::InsertDeviceItem(void* data, const char* imageKey, Node* parent,
                                                     Node* insertAfter, const char* text,
                                                     const char* tip, int mark, int user1,
                                                     int user2) {
    Node* item = InsertItem(text, parent, insertAfter, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, tip,
                            imageKey, user1, user2, data);
    SetExpandMark(item, mark);
    return item;
}

void CDeviceTreeCtrl::DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                               int right, int bottom) {
    // The selected item has the hover background here: it is drawn as the hot item, neither
    // current nor selected, and the tree's own marks are put back at once.
    Node* const current = m_pCurItem;
    Node* const hot = m_pHotItem;
    const DWORD state = item->dwState;
    if (item == current || (state & DSTIS_SELECTED) != 0) {
        m_pCurItem = nullptr;
        m_pHotItem = item;
        item->dwState &= ~DSTIS_SELECTED;
    }
    CMonitorTreeCtrl::DrawItem(dc, item, dx, dy, left, top, right, bottom);
    m_pCurItem = current;
    m_pHotItem = hot;
    item->dwState = state;
    // Children not loaded yet: the collapsed button where the base draws it for a parent.
    if (item->pChild != nullptr || GetExpandMark(item) != kShowsButton) return;
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage("COMMON_FOLD_NOR", &pixels, &info);
    if (info == nullptr) return;
    const int x = left + 8, y = top + (m_cyItem - 9) / 2;
    skin::DrawSkinImage(dc, pixels, info, x, y, x + info->width, y + info->height);
}

void CDeviceTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    // The button of an unopened item (its children not in the tree yet) is the tree's own
    // button to the operator: the click opens the branch as it opens any parent, after the
    // pane has filled it, and selects nothing.
    if (item != nullptr && part == 0 && item->pChild == nullptr &&
        GetExpandMark(item) == kShowsButton && OnUnopenedButton(item, point)) {
        SetExpandMark(item, kNoMark);
        SetFocus();
        const HWND self = m_hWnd;
        m_pClickItem = item;
        if (!NotifyParent(DSTN_EXPANDCLICK, point.x, point.y) || !Alive(self, this)) return;
        // The pane may have rebuilt the branch: the click item is looked up anew. Opened, the
        // pane hears of the click once more, as after any parent's button, and shows the
        // branch's open state (a group's open folder).
        if (m_pClickItem != nullptr && m_pClickItem->pChild != nullptr) {
            Expand(m_pClickItem, 2);
            RecalcLayout();
            RepaintNow();
            if (!NotifyParent(DSTN_EXPANDCLICK, point.x, point.y) || !Alive(self, this)) return;
        }
        return;
    }
    SetExpandMark(item, kNoMark);
    CDSTreeCtrl::OnLButtonDown(flags, point);
}

// Where the base finds a parent's button: from 10 pixels left of the item to one row height
// into it, on the item's first row.
bool CDeviceTreeCtrl::OnUnopenedButton(Node* item, CPoint point) {
    RECT rect;
    if (!LookupItemRect(item, &rect)) return false;
    const int left = rect.left + m_ptOrigin.x, top = rect.top + m_ptOrigin.y;
    return point.x >= left - 10 && point.x < left + m_cyItem && point.y >= top &&
           point.y < top + m_cyItem;
}

void CDeviceTreeCtrl::OnKillFocus(CWnd*) { m_pTipItem = nullptr; }

void CDeviceTreeCtrl::SetTipSource(DocumentSource document, std::function<std::string()> server) {
    m_documentSource = std::move(document);
    m_serverSource = std::move(server);
}

std::string CDeviceTreeCtrl::GetShownTip() const {
    if (m_toolTip.m_hWnd == nullptr) return std::string();
    CString text;
    m_toolTip.GetText(text, const_cast<CDeviceTreeCtrl*>(this));
    return text.GetString();
}

void CDeviceTreeCtrl::SetTipText(const char* text) {
    // The base clears the tip with an empty text when the pointer leaves.
    if (text == nullptr || text[0] == 0) {
        CDSTreeCtrl::SetTipText(text);
        return;
    }
    const CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if ((app != nullptr && app->m_bWan == 1) || m_pHotItem == m_pTipItem) return;
    m_pTipItem = m_pHotItem;
    if (m_pHotItem == nullptr || m_pHotItem->pData == nullptr) return;
    const auto* node = static_cast<const TreeData*>(m_pHotItem->pData);
    CHqDataDocoment* document = m_documentSource ? m_documentSource() : nullptr;
    if (node->m_nType != TreeData::kKindMonitor || document == nullptr) {
        CDSTreeCtrl::SetTipText(text);
        return;
    }
    CCommObj* monitor = nullptr;
    if (document->FindCommObj(node->GetId().GetString(), monitor) != 0 || monitor == nullptr) {
        CDSTreeCtrl::SetTipText(text);
        return;
    }
    std::string tip;
    if (BuildMonitorTip(*document, m_serverSource ? m_serverSource() : std::string(), *node,
                        *monitor, tip))
        CDSTreeCtrl::SetTipText(tip.c_str());
}

bool CDeviceTreeCtrl::BuildMonitorTip(CHqDataDocoment& document, const std::string& server,
                                      const TreeData& node, CCommObj& object, std::string& tip) {
    CCommObj* monitor = &object;
    document.FetchObjectDynamicData(monitor);
    if (document.IsTemplateLoadRunning()) return false;
    CDataHost& host = GetDataHost();
    MonitorTip parts;
    parts.name = node.GetName().GetString();
    CString values;
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(), *monitor, values,
                            CString(), true);
    } else {
        CCommObj* device = nullptr;
        if (node.m_pParent == nullptr ||
            document.FindCommObj(node.m_pParent->GetId().GetString(), device) != 0 ||
            device == nullptr)
            return false;
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", server) != 1) return false;
        CString logServer;
        {
            std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
            logServer =
                device->GetLogDBServer(server.c_str(), host.GetDataSource(), false, lease.Key());
        }
        if (logServer.IsEmpty()) return false;
        values = FormatDataLineTemplate(*monitor, logServer, true);
    }
    parts.values = values.GetString();
    parts.stateCode = monitor->m_nState;
    if (MonitorTip::ShowsThresholds(parts.stateCode)) {
        CString first, second;
        monitor->GetFirstThresholdText(first, host.GetPluginLabelCache(), host.GetLocalTreeFile());
        monitor->GetSecondThresholdText(second, host.GetPluginLabelCache(),
                                        host.GetLocalTreeFile());
        parts.firstThreshold = first.GetString();
        parts.secondThreshold = second.GetString();
        parts.firstLabel = LoadText(kTextFirstThreshold);
        parts.secondLabel = LoadText(kTextSecondThreshold);
    }
    if (MonitorTip::ShowsStateTimes(parts.stateCode)) {
        const CHqBaseApp* app = CHqBaseApp::PeekInstance();
        const vorn::TimeFace now =
            app != nullptr ? app->GetServerTime() : vorn::TimeFace(host.Now());
        const CommObjParts& dynamic = monitor->PartsView();
        parts.stateSpan = CHqMainFrame::FormatTimeSpan((now - dynamic.m_stateSince).GetTimeSpan());
        parts.latestRecord = dynamic.m_lastCheck.FormatPattern(LoadText(kTextTimePattern));
        parts.stateSpanPattern = LoadText(kTextStateSpan);
        parts.latestRecordPattern = LoadText(kTextLatestRecord);
    }
    tip = parts.Text();
    return true;
}
