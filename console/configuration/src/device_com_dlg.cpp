#include "console/configuration/device_com_dlg.h"

#include <algorithm>
#include <utility>

#include "console/configuration/device_add_dlg.h"
#include "console/configuration/device_com_name_dlg.h"
#include "console/configuration/device_tree_page.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace {

constexpr const char* kTopFont = "FONT_DEVICE_TREE";
constexpr const char* kCategoryItemFont = "FONT_DEVICE_TREE1";
constexpr const char* kDeviceFont = "FONT_COMMOM";

}  // namespace

BEGIN_MESSAGE_MAP(CDeviceComDlg, CDSDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDeviceComDlg::CDeviceComDlg(CDeviceAddDlg* owner, int userId, CommDeviceStores* stores)
    : CDSDialog(kTemplate, nullptr),
      m_pOwner(owner),
      m_stores(stores ? *stores : m_defaultStores),
      m_set(userId) {}

CDeviceComDlg::~CDeviceComDlg() { m_set.Close(m_stores); }

BOOL CDeviceComDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    GetClientRect(&m_rcReference);
    CreateDeviceTreeOfPage(m_tree, *this);
    std::unique_ptr<CommDeviceKeys> local = m_stores.OpenLocal();
    if (!local) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoTemplates));
        if (m_pOwner) m_pOwner->CancelFromPage();
        return FALSE;
    }
    const std::string top = GetDataHost().LoadText(kTextTop);
    m_pTop = m_tree.InsertItemWithFont(nullptr, "", nullptr, nullptr, DSTIS_SHOW_TEXT, top.c_str(),
                                       "", kTopFont);
    m_set.Load(*local);
    for (const auto& device : m_set.Devices()) InsertDeviceItem(*device);
    m_tree.Expand(m_pTop, 2);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
    return TRUE;
}

bool CDeviceComDlg::IsDevice(const void* data) const {
    return data != nullptr &&
           std::none_of(m_categories.begin(), m_categories.end(),
                        [&](const auto& category) { return category.get() == data; });
}

void CDeviceComDlg::InsertDeviceItem(CDevice& device) {
    CDeviceTree::Node* category = nullptr;
    for (CDeviceTree::Node* item = m_pTop ? m_pTop->pChild : nullptr; item; item = item->pNext)
        if (static_cast<const CDevice*>(item->pData)->ParentPath == device.ParentPath)
            category = item;
    if (category == nullptr) {
        auto record = std::make_unique<CDevice>();
        record->ParentLabel = device.ParentLabel;
        record->ParentPath = device.ParentPath;
        category = m_tree.InsertItemWithFont(record.get(), "", m_pTop, nullptr, DSTIS_SHOW_TEXT,
                                             device.ParentLabel.c_str(), "", kCategoryItemFont);
        m_categories.push_back(std::move(record));
    }
    device.item = m_tree.InsertItemWithFont(&device, device.Icon.c_str(), category, nullptr,
                                            DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE,
                                            device.Label.c_str(), device.Des.c_str(), kDeviceFont);
}

CDevice* CDeviceComDlg::SelectedDevice() const {
    const CDeviceTree::Node* item = m_tree.GetSelectedItem();
    if (item == nullptr || !IsDevice(item->pData)) return nullptr;
    return static_cast<CDevice*>(item->pData);
}

bool CDeviceComDlg::TakeSelection() {
    const CDevice* device = SelectedDevice();
    if (device == nullptr || device->Path.find('\\', 1) == std::string::npos) return false;
    m_strPath = device->Path;
    m_strLabel = device->Label;
    return true;
}

void CDeviceComDlg::AddCommDevice(std::unique_ptr<CDevice> device) {
    if (!device) return;
    CDevice* shown = device.get();
    switch (m_set.Add(std::move(device), m_stores)) {
        case CCommDeviceSet::AddResult::kDuplicate:
            ShowNoticeBox(GetDataHost().LoadText(kTextDuplicate));
            break;
        case CCommDeviceSet::AddResult::kAdded:
            InsertDeviceItem(*shown);
            m_tree.Expand(m_pTop, 2);
            break;
        case CCommDeviceSet::AddResult::kFailed:
            break;
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

void CDeviceComDlg::RenameSelected(const std::string& name, const std::string& description) {
    CDevice* device = SelectedDevice();
    if (device == nullptr) return;
    if (m_set.Edit(*device, name, description, m_stores)) {
        auto* item = static_cast<CDeviceTree::Node*>(device->item);
        m_tree.SetItemText(item, device->Label.c_str());
        m_tree.SetItemTipText(item, device->Des.c_str());
    }
    m_tree.Invalidate(FALSE);
}

void CDeviceComDlg::OnEditDevice() {
    CDevice* device = SelectedDevice();
    if (device == nullptr) {
        m_tree.Invalidate(FALSE);
        return;
    }
    CDeviceComNameDlg names(this);
    names.m_strName = device->Label.c_str();
    names.m_strDescription = device->Des.c_str();
    if (names.DoModal() != IDOK) return;
    RenameSelected(names.m_strName.GetString(), names.m_strDescription.GetString());
}

void CDeviceComDlg::OnDeleteDevice() {
    CDevice* device = SelectedDevice();
    if (device != nullptr) {
        auto* item = static_cast<CDeviceTree::Node*>(device->item);
        CDeviceTree::Node* category = item->pParent;
        if (std::unique_ptr<CDevice> removed = m_set.Remove(device, m_stores)) {
            m_tree.DeleteItem(item);
            // The category goes with its last device; the top item stays.
            if (category != nullptr && category != m_pTop && category->pChild == nullptr) {
                const void* record = category->pData;
                m_tree.DeleteItem(category);
                std::erase_if(m_categories, [&](const auto& held) { return held.get() == record; });
            }
        }
    }
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

BOOL CDeviceComDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 && LOWORD(wParam) == kEditDevice) {
        OnEditDevice();
        return TRUE;
    }
    if (lParam == 0 && LOWORD(wParam) == kDeleteDevice) {
        OnDeleteDevice();
        return TRUE;
    }
    return CDSDialog::OnCommand(wParam, lParam);
}

BOOL CDeviceComDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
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

void CDeviceComDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    ReLayDeviceTreeOfPage(m_tree, *this, m_rcReference, cx, cy);
}
