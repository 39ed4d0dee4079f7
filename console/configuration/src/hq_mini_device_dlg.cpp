#include "console/configuration/hq_mini_device_dlg.h"

#include <utility>

#include "console/configuration/device_add_dlg.h"
#include "console/configuration/device_com_dlg.h"
#include "console/configuration/device_com_name_dlg.h"
#include "console/configuration/device_tree_page.h"
#include "console/configuration/device_type_tree.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"

namespace {

constexpr const char* kGroupFont = "FONT_DEVICE_TREE";
constexpr const char* kCategoryFont = "FONT_DEVICE_TREE1";
constexpr const char* kTypeFont = "FONT_COMMOM";

}  // namespace

BEGIN_MESSAGE_MAP(HqMiniDeviceDlg, CDSDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

HqMiniDeviceDlg::HqMiniDeviceDlg(CDeviceAddDlg* owner)
    : CDSDialog(kTemplate, nullptr), m_pOwner(owner) {}

HqMiniDeviceDlg::~HqMiniDeviceDlg() = default;

BOOL HqMiniDeviceDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    GetClientRect(&m_rcReference);
    CreateDeviceTreeOfPage(m_tree, *this);
    if (!Fill()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoTemplates));
        if (m_pOwner) m_pOwner->CancelFromPage();
        return FALSE;
    }
    return TRUE;
}

bool HqMiniDeviceDlg::Fill() {
    CDataHost& host = GetDataHost();
    CPluginLabelCache& labels = host.GetPluginLabelCache();
    std::vector<DeviceTypeGroup> groups;
    const bool read = ReadDeviceTypes(
        host.GetLocalTreeFile(),
        [&](const std::string& text) { return CPluginLabelCache::TranslateName(labels, text); },
        groups);
    if (!read) return false;
    m_tree.DeleteAllItems();
    m_records.clear();
    CDeviceTree::Node* lastGroup = nullptr;
    for (const DeviceTypeGroup& group : groups) {
        lastGroup = m_tree.InsertItemWithFont(nullptr, "", nullptr, lastGroup, DSTIS_SHOW_TEXT,
                                              group.label.c_str(), "", kGroupFont);
        CDeviceTree::Node* lastCategory = nullptr;
        for (const DeviceTypeCategory& category : group.categories) {
            m_records.push_back(std::make_unique<CSimplDeviceType>(category.record));
            lastCategory = m_tree.InsertItemWithFont(
                m_records.back().get(), "", lastGroup, lastCategory, DSTIS_SHOW_TEXT,
                category.record.label.c_str(), "", kCategoryFont);
            CDeviceTree::Node* lastType = nullptr;
            for (const CSimplDeviceType& type : category.types) {
                m_records.push_back(std::make_unique<CSimplDeviceType>(type));
                lastType = m_tree.InsertItemWithFont(
                    m_records.back().get(), type.icon.c_str(), lastCategory, lastType,
                    DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, type.label.c_str(),
                    type.description.c_str(), kTypeFont);
            }
        }
        m_tree.Expand(lastGroup, 2);
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return true;
}

const CSimplDeviceType* HqMiniDeviceDlg::SelectedRecord() const {
    const CDeviceTree::Node* item = m_tree.GetSelectedItem();
    return item != nullptr ? static_cast<const CSimplDeviceType*>(item->pData) : nullptr;
}

bool HqMiniDeviceDlg::TakeSelection() {
    const CSimplDeviceType* record = SelectedRecord();
    // Categories and types have a backslash in their path; a group has no record.
    if (record == nullptr || record->path.find('\\', 1) == std::string::npos) return false;
    m_strPath = record->path;
    m_strLabel = record->label;
    return true;
}

std::unique_ptr<CDevice> HqMiniDeviceDlg::MakeCommonDevice(const std::string& name,
                                                           const std::string& description) const {
    const CSimplDeviceType* record = SelectedRecord();
    if (record == nullptr) return nullptr;
    auto device = std::make_unique<CDevice>();
    device->Label = name;
    device->Des = description;
    device->Path = record->path;
    device->Icon = record->icon;
    const CDeviceTree::Node* item = m_tree.GetSelectedItem();
    if (item->pParent != nullptr && item->pParent->pData != nullptr) {
        const auto* category = static_cast<const CSimplDeviceType*>(item->pParent->pData);
        device->ParentPath = category->path;
        device->ParentLabel = category->label;
    }
    return device;
}

BOOL HqMiniDeviceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kAddToCommon && lParam == 0) {
        OnAddToCommon();
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

void HqMiniDeviceDlg::OnAddToCommon() {
    const CSimplDeviceType* record = SelectedRecord();
    if (record == nullptr) return;
    CDeviceComNameDlg names(this);
    names.m_strName = record->label.c_str();
    names.m_strDescription = record->description.c_str();
    if (names.DoModal() != IDOK) return;
    std::unique_ptr<CDevice> device =
        MakeCommonDevice(names.m_strName.GetString(), names.m_strDescription.GetString());
    if (device && m_pOwner) m_pOwner->CommonDevices().AddCommDevice(std::move(device));
}

BOOL HqMiniDeviceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* record = reinterpret_cast<const NMDSTREE*>(lParam);
    if (wParam != kDeviceTreePageTree || record == nullptr)
        return CDSDialog::OnNotify(wParam, lParam, result);
    if (record->hdr.code == DSTN_DBLCLK && SelectedItemHasTip(m_tree)) {
        if (m_pOwner) m_pOwner->TakeChoice();
    } else if (record->hdr.code == DSTN_RCLICK && SelectedItemHasTip(m_tree)) {
        m_pMenu = std::make_unique<CCustomMenu>();
        if (m_pMenu->Create()) {
            m_pMenu->LoadMenu(kMenuKey);
            m_pMenu->TrackPopupMenu(0, record->pt.x, record->pt.y, this);
        }
    }
    if (result) *result = 0;
    return TRUE;
}

void HqMiniDeviceDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    ReLayDeviceTreeOfPage(m_tree, *this, m_rcReference, cx, cy);
}
