// The PC subnet panel: its list, title, filters, sort, tips and picture.
#include "console/reportpages/total/hq_vlan_total_report.h"

#include <list>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/data_line_text.h"
#include "console/data/value_text.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/vlan_subnet_rules.h"
#include "platform/image.h"

namespace {

// A PC's object state, -1 without an object.
int ObjectStateOf(const TreeData* pc) {
    CCommObj* object = pc != nullptr ? FindNodeObject(pc) : nullptr;
    return object != nullptr ? object->m_nState : -1;
}

std::string AddressOf(LPARAM item, bool* known) {
    CCommObj* object = FindNodeObject(reinterpret_cast<const TreeData*>(item));
    if (object == nullptr) {
        *known = false;
        return std::string();
    }
    return object->GetPropByName("_ipaddress").GetString();
}

int CompareIpAscending(LPARAM a, LPARAM b) {
    bool known = true;
    const std::string first = AddressOf(a, &known), second = AddressOf(b, &known);
    return vlan_subnet::CompareIp(first, second, true, known);
}

int CompareIpDescending(LPARAM a, LPARAM b) {
    bool known = true;
    const std::string first = AddressOf(a, &known), second = AddressOf(b, &known);
    return vlan_subnet::CompareIp(first, second, false, known);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqVlanTotalReport, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(total_report::kNodeMessage, OnNodeMessage)
ON_MESSAGE(total_report::kStateChanged, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorAdded, OnNodeEvent)
ON_MESSAGE(total_report::kMonitorDeleted, OnNodeEvent)
ON_MESSAGE(total_report::kObjectChanged, OnNodeEvent)
END_MESSAGE_MAP()

CHqVlanTotalReport::CHqVlanTotalReport() : m_hooks(total_report::ConsoleHooks()) {
    tipValues = [](TreeData& pc, CCommObj& object) -> std::string {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return std::string();
        CDataHost& host = GetDataHost();
        void* key = nullptr;
        if (object.GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
            CString out;
            return FormatMonitorValues(app->GetPluginLabelCache(), host.GetLocalTreeFile(), object,
                                       out, host.GetServerAddress().c_str(), true)
                .GetString();
        }
        (void)key;
        CCommObj* subnet = pc.m_pParent != nullptr ? FindNodeObject(pc.m_pParent) : nullptr;
        if (subnet == nullptr) return std::string();
        const std::string server = total_report::LogDatabaseServer(*subnet);
        if (server.empty()) return std::string();
        return FormatDataLineTemplate(object, server.c_str(), true).GetString();
    };
    setTitle = [this](const std::string& title) {
        if (auto* page = dynamic_cast<CHqCenterChildView*>(GetParent()))
            page->SetTitleText(title.c_str());
    };
}

CHqVlanTotalReport::~CHqVlanTotalReport() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqVlanTotalReport::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    if (!m_list.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 1, CRect(0, 0, 0, 0),
                       this, kListId))
        return 0;
    m_list.SetItemSize(58, 64);
    m_list.m_bImageInset = 1;
    return 0;
}

void CHqVlanTotalReport::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0 && m_list.m_hWnd != nullptr)
        m_list.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
}

LRESULT CHqVlanTotalReport::OnNodeMessage(WPARAM, LPARAM) {
    m_nFilterMode = 0;
    Refresh();
    return 1;
}

void CHqVlanTotalReport::Refresh() {
    TreeData* node = CurrentNode();
    CCommObj* device = FindNodeObject(node);
    if (device == nullptr) return;
    total_report::ApplyToolBar(node, *device, false, kBarKey);
    m_strDeviceType = device->GetDeviceType().GetString();
    if (m_strDeviceType.rfind(kSubnetType, 0) != 0) return;
    SetSubnetTitle(*device, node);
    HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    FillList();
    ::SetCursor(cursor);
}

void CHqVlanTotalReport::SetSubnetTitle(CCommObj& device, TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    int normal = 0;
    for (const TreeData* child : children) normal += child->m_nState == 1 ? 1 : 0;
    CDataHost& host = GetDataHost();
    const std::string title = vlan_subnet::SubnetTitle(
        device.GetPropByName("_gateway").GetString(), device.GetPropByName("_ipmask").GetString(),
        host.LoadText(34388), host.LoadText(293), host.LoadText(292),
        static_cast<int>(children.size()), normal,
        device.GetPropByName("zqdescription").GetString());
    if (setTitle) setTitle(title);
}

void CHqVlanTotalReport::FillList() {
    if (m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    std::list<TreeData*> children;
    TreeData::CopyChildren(CurrentNode(), children);
    for (TreeData* child : children) UpdateItem(-1, child);
    m_list.Relayout();
    m_list.Redraw();
}

bool CHqVlanTotalReport::PassesFilter(TreeData* pc) const {
    return vlan_subnet::PassesFilter(m_nFilterMode, pc->m_nState, ObjectStateOf(pc));
}

std::string CHqVlanTotalReport::ItemLabel(TreeData* pc) const {
    CCommObj* object = FindNodeObject(pc);
    if (object == nullptr) return std::string();
    if (object->m_props.empty())
        object->LoadFromTree(GetDataHost().GetServerAddress().c_str(), object->m_strId.GetString(),
                             object->m_nDisabled);
    if (m_nLabelMode == 0) return object->GetPropByName("_user").GetString();
    return vlan_subnet::LastNumberText(object->GetPropByName("_ipaddress").GetString());
}

void CHqVlanTotalReport::UpdateItem(int index, TreeData* pc) {
    if (pc == nullptr || !PassesFilter(pc)) return;
    const std::string icon = vlan_subnet::VaDarieIconKey(pc->m_nState, ObjectStateOf(pc));
    const std::string caption = ItemLabel(pc);
    if (index < 0)
        m_list.AddItem(2, caption.c_str(), "", icon.c_str(), pc);
    else
        m_list.SetItem(index, 2, caption.c_str(), "", icon.c_str(), pc);
}

void CHqVlanTotalReport::ToggleSort() {
    const int direction = m_nSortDirection == 0 ? 2 : m_nSortDirection;
    if (direction == 2) {
        m_list.SortItems(CompareIpAscending);
        m_nSortDirection = 1;
    } else {
        m_list.SortItems(CompareIpDescending);
        m_nSortDirection = 2;
    }
}

LRESULT CHqVlanTotalReport::OnNodeEvent(WPARAM, LPARAM lParam) {
    if (!total_report::IsEventOfShownDevice(lParam) || FindNodeObject(CurrentNode()) == nullptr ||
        m_strDeviceType.rfind(kSubnetType, 0) != 0)
        return 0;
    auto* pc = reinterpret_cast<TreeData*>(lParam);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemData(i) == pc) {
            UpdateItem(i, pc);
            break;
        }
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return 1;
}

BOOL CHqVlanTotalReport::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible() || CurrentNode() == nullptr) return FALSE;
    if (lParam != 0) return CWnd::OnCommand(wParam, lParam);
    const int label = m_nLabelMode, filter = m_nFilterMode;
    switch (LOWORD(wParam)) {
        case kCmdSort:
            ToggleSort();
            break;
        case kCmdLabelUser:
            m_nLabelMode = 0;
            break;
        case kCmdLabelAddress:
            m_nLabelMode = 1;
            break;
        case kCmdShowAll:
            m_nFilterMode = 0;
            break;
        case kCmdShowIdle:
            m_nFilterMode = 3;
            break;
        case kCmdShowFaulty:
            m_nFilterMode = 1;
            break;
        case kCmdShowNormal:
            m_nFilterMode = 2;
            break;
        default:
            total_report::RunCommand(
                *this, wParam, lParam, m_hooks, [this] { Refresh(); }, [this] { ExportPicture(); });
            break;
    }
    if (label != m_nLabelMode || filter != m_nFilterMode) Refresh();
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CHqVlanTotalReport::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && m_list.m_hWnd != nullptr && m_list.IsWindowVisible() &&
        header->hwndFrom == m_list.m_hWnd && header->code == CDSImgListCtrl::kNotifyTip) {
        const int hover = m_list.GetHoverItem();
        if (hover >= 0 && hover < m_list.GetItemCount())
            m_list.SetToolTipText(
                BuildToolTip(static_cast<TreeData*>(m_list.GetItemData(hover))).c_str());
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

std::string CHqVlanTotalReport::BuildToolTip(TreeData* pc) {
    CCommObj* object = FindNodeObject(pc);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (object == nullptr || app == nullptr) return std::string();
    app->GetDataDocument().FetchObjectDynamicData(object);
    vlan_subnet::ToolTipParts parts;
    parts.name = pc->GetName().GetString();
    parts.values = tipValues ? tipValues(*pc, *object) : std::string();
    parts.state = object->m_nState;
    CDataHost& host = GetDataHost();
    if (parts.state != 0 && parts.state != 1 && parts.state != 5) {
        CString first, second;
        object->GetFirstThresholdText(first, app->GetPluginLabelCache(), host.GetLocalTreeFile());
        object->GetSecondThresholdText(second, app->GetPluginLabelCache(), host.GetLocalTreeFile());
        parts.thresholdLine = host.LoadText(34536) + first.GetString() + host.LoadText(34422) +
                              second.GetString() + "\r\n";
    }
    if (parts.state != 0 && parts.state != 5) {
        const CommObjParts& data = object->PartsView();
        const std::int64_t since = (app->GetServerTime() - data.m_stateSince).GetTotalSeconds();
        parts.timeLines =
            FormatText(host.LoadText(33902), {CHqMainFrame::FormatTimeSpan(since)}) +
            FormatText(host.LoadText(34055), {data.m_lastCheck.FormatPattern(host.LoadText(185))});
    }
    return vlan_subnet::AssembleToolTip(parts);
}

void CHqVlanTotalReport::ExportPicture() {
    std::string path;
    if (!m_hooks.choosePicture || !m_hooks.choosePicture(&path)) return;
    WritePicture(path);
}

bool CHqVlanTotalReport::WritePicture(const std::string& path) {
    CImage picture;
    if (!m_list.DrawList(picture)) return false;
    return picture.Save(path.c_str()) >= 0;
}
