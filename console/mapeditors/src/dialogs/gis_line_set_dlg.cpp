#include "console/mapeditors/gis_line_set_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/entity_tree_node.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

void GisShowMissing(int text) { ShowNoticeBox(CGisLineSetDlg::ChoiceText(text), std::string(), 0); }

template <class T>
T* GisChosen(const CDSComboBox& combo) {
    const int at = combo.GetCurSel();
    return at >= 0 ? reinterpret_cast<T*>(combo.GetItemData(at)) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CGisLineSetDlg, CDSDialog)
ON_CBN_SELCHANGE(CGisLineSetDlg::kBeginDeviceCombo, OnBeginDeviceChange)
ON_CBN_SELCHANGE(CGisLineSetDlg::kEndPointCombo, OnEndPointChange)
ON_CBN_SELCHANGE(CGisLineSetDlg::kEndDeviceCombo, OnEndDeviceChange)
ON_BN_CLICKED(CGisLineSetDlg::kCheckButton, OnCheckDevices)
END_MESSAGE_MAP()

std::vector<CGisLineSetDlg::InterfaceEntry> CGisLineSetDlg::InterfaceEntries(
    EntityTreeNode* deviceData) {
    std::vector<InterfaceEntry> entries;
    if (deviceData != nullptr) {
        if (EntityTreeNode* automatic = EntityTreeNode::FindPath(*deviceData, "Auto\\Interfaces")) {
            std::vector<std::pair<int, InterfaceEntry>> pairs;
            for (const EntityTreeNode* row : automatic->m_children) {
                std::string name, label;
                if (!EntityTreeNode::GetProp(*row, "Name", name) ||
                    !EntityTreeNode::GetProp(*row, "Label", label))
                    continue;
                pairs.push_back({std::atoi(label.c_str()), {label, std::atoi(name.c_str())}});
            }
            std::stable_sort(pairs.begin(), pairs.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [order, entry] : pairs) entries.push_back(std::move(entry));
        } else if (EntityTreeNode* rows = EntityTreeNode::FindPath(*deviceData, "Interfaces")) {
            int count = 0;
            for (const EntityTreeNode* row : rows->m_children) {
                ++count;
                std::string name;
                if (EntityTreeNode::GetProp(*row, "Name", name) && !name.empty())
                    entries.push_back({name, count});
            }
        }
    }
    entries.push_back({GetDataHost().LoadText(kTextNoInterface), 0});
    return entries;
}

int CGisLineSetDlg::MissingChoiceText(bool endPoint, bool endDevice, bool beginDevice,
                                      bool endInterface, bool beginInterface) {
    if (!endPoint) return kTextNoEndPoint;
    if (!endDevice) return kTextNoEndDevice;
    if (!beginDevice) return kTextNoBeginDevice;
    if (!endInterface) return kTextNoEndInterface;
    if (!beginInterface) return kTextNoBeginInterface;
    return 0;
}

std::string CGisLineSetDlg::ChoiceText(int text) {
    CDataHost& host = GetDataHost();
    switch (text) {
        case kTextNoEndPoint:
            return host.LoadText(kTextNoEndPoint);
        case kTextNoEndDevice:
            return host.LoadText(kTextNoEndDevice);
        case kTextNoBeginDevice:
            return host.LoadText(kTextNoBeginDevice);
        case kTextNoEndInterface:
            return host.LoadText(kTextNoEndInterface);
        case kTextNoBeginInterface:
            return host.LoadText(kTextNoBeginInterface);
        default:
            return std::string();
    }
}

void CGisLineSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBeginDeviceCombo, m_cbBeginDevice);
    DDX_Control(pDX, kBeginInterfaceCombo, m_cbBeginInterface);
    DDX_Control(pDX, kEndPointCombo, m_cbEndPoint);
    DDX_Control(pDX, kEndDeviceCombo, m_cbEndDevice);
    DDX_Control(pDX, kEndInterfaceCombo, m_cbEndInterface);
}

TreeData* CGisLineSetDlg::NodeOf(const std::string& id) const {
    TreeData* node = nullptr;
    if (m_pDocument == nullptr || m_pDocument->FindTreeData(id, node) != 0) return nullptr;
    return node;
}

CTopoly* CGisLineSetDlg::MapOf(const std::string& id) const {
    return m_pTree != nullptr ? CTopoTree::FindTopoly(m_pTree, id) : nullptr;
}

void CGisLineSetDlg::Emptied(CDSComboBox& combo) {
    combo.ResetContent(FALSE);
    combo.SetText("");
}

BOOL CGisLineSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_bEdit) {
        FillMapDevices(m_pBeginMap, m_cbBeginDevice, std::string());
        if (!m_points.empty()) FillPointList(m_cbEndPoint, -1);
        return TRUE;
    }
    if (m_pItem == nullptr) return TRUE;
    const CDGisItem& link = *m_pItem;
    if (!m_points.empty()) FillPointList(m_cbEndPoint, link.m_nEGisId);
    m_pEndPoint = GisChosen<const CDGisItem>(m_cbEndPoint);
    if (CTopoly* begin = MapOf(link.m_strTopId)) {
        FillMapDevices(begin, m_cbBeginDevice, link.m_strDeviceId);
        if (TreeData* device = NodeOf(link.m_strDeviceId))
            FillDeviceInterfaces(device, m_cbBeginInterface, link.m_nBPos);
    }
    if (CTopoly* end = MapOf(link.m_strEndTopId)) {
        FillMapDevices(end, m_cbEndDevice, link.m_strEndDeviceId);
        if (TreeData* device = NodeOf(link.m_strEndDeviceId))
            FillDeviceInterfaces(device, m_cbEndInterface, link.m_nEPos);
    }
    return TRUE;
}

void CGisLineSetDlg::FillMapDevices(CTopoly* map, CDSComboBox& combo,
                                    const std::string& preselect) {
    combo.ResetContent(FALSE);
    if (map == nullptr) return;
    if (!map->m_bLoaded && m_loadMap) m_loadMap(*map);
    for (const auto& [box, key] : map->m_objects) {
        TreeData* node = NodeOf(key);
        if (node == nullptr) continue;
        const int at = combo.AddString(node->GetName().GetString());
        combo.SetItemData(at, reinterpret_cast<DWORD_PTR>(node));
        if (!preselect.empty() && preselect == node->GetId().GetString()) combo.SetCurSel(at);
    }
}

void CGisLineSetDlg::FillDeviceInterfaces(TreeData* device, CDSComboBox& combo, int number) {
    combo.ResetContent(FALSE);
    CCommObj* object = nullptr;
    if (device != nullptr && m_pDocument != nullptr &&
        m_pDocument->FindCommObj(device->GetId().GetString(), object) != 0)
        object = nullptr;
    EntityTreeNode* data = nullptr;
    if (object != nullptr) {
        if (EntityTreeNode::IsEmpty(object->PartsView().m_deviceData.View()))
            object->GetDeviceProperty();
        data = &object->Parts().m_deviceData.Get();
    }
    for (const InterfaceEntry& entry : InterfaceEntries(data)) {
        const int at = combo.AddString(entry.text.c_str());
        combo.SetItemData(at, static_cast<DWORD_PTR>(entry.number));
        if (entry.number == number) combo.SetCurSel(at);
    }
}

void CGisLineSetDlg::FillPointList(CDSComboBox& combo, int id) {
    combo.ResetContent(FALSE);
    for (const CDGisItem* point : m_points) {
        if (point == nullptr) continue;
        const int at = combo.AddString(point->m_strLabel.c_str());
        combo.SetItemData(at, reinterpret_cast<DWORD_PTR>(point));
        if (point->m_nId == id) combo.SetCurSel(at);
    }
}

void CGisLineSetDlg::OnBeginDeviceChange() {
    TreeData* device = GisChosen<TreeData>(m_cbBeginDevice);
    if (device == nullptr) return;
    Emptied(m_cbBeginInterface);
    FillDeviceInterfaces(device, m_cbBeginInterface, -1);
}

void CGisLineSetDlg::OnEndPointChange() {
    const CDGisItem* point = GisChosen<const CDGisItem>(m_cbEndPoint);
    if (point == nullptr) return;
    Emptied(m_cbEndInterface);
    Emptied(m_cbEndDevice);
    m_pEndPoint = point;
    FillMapDevices(MapOf(point->m_strTopId), m_cbEndDevice, std::string());
}

void CGisLineSetDlg::OnEndDeviceChange() {
    TreeData* device = GisChosen<TreeData>(m_cbEndDevice);
    if (device == nullptr) return;
    Emptied(m_cbEndInterface);
    FillDeviceInterfaces(device, m_cbEndInterface, -1);
}

void CGisLineSetDlg::OnCheckDevices() {
    if (GisChosen<TreeData>(m_cbEndDevice) == nullptr) {
        GisShowMissing(kTextNoEndDevice);
    } else if (GisChosen<TreeData>(m_cbBeginDevice) == nullptr) {
        GisShowMissing(kTextNoBeginDevice);
    }
}

void CGisLineSetDlg::OnOK() {
    const CDGisItem* end = GisChosen<const CDGisItem>(m_cbEndPoint);
    TreeData* endDevice = GisChosen<TreeData>(m_cbEndDevice);
    TreeData* beginDevice = GisChosen<TreeData>(m_cbBeginDevice);
    const int endIf = m_cbEndInterface.GetCurSel();
    const int beginIf = m_cbBeginInterface.GetCurSel();
    const int missing = MissingChoiceText(end != nullptr, endDevice != nullptr,
                                          beginDevice != nullptr, endIf >= 0, beginIf >= 0);
    if (missing != 0) {
        GisShowMissing(missing);
        return;
    }
    m_pEndPoint = end;
    m_pEndDevice = endDevice;
    m_pBeginDevice = beginDevice;
    m_nEndInterface = static_cast<int>(m_cbEndInterface.GetItemData(endIf));
    m_nBeginInterface = static_cast<int>(m_cbBeginInterface.GetItemData(beginIf));
    CDSDialog::OnOK();
}
