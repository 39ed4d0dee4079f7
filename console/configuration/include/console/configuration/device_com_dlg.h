// CDeviceComDlg: the common-devices page of the add-device dialog (template 4140): the user's
// list (CCommDeviceSet) as a tree, a top item, the categories under it and the devices in
// them. A device is a choice; a double click on one with a description chooses it at once, and
// its right click offers renaming (257) and deleting (271) it. Device types come in from the
// device-type page (AddCommDevice). Closing the page writes a borrowed list to the user's key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/configuration/comm_device.h"
#include "console/configuration/comm_device_set.h"
#include "console/configuration/comm_device_stores.h"
#include "console/configuration/device_tree.h"
#include "console/frame/custom_menu.h"
#include "platform/geometry.h"
#include "skin/controls/ds_dialog.h"

class CDeviceAddDlg;

class CDeviceComDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4140;
    static constexpr int kEditDevice = 257;
    static constexpr int kDeleteDevice = 271;
    static constexpr int kTextTop = 34823;
    static constexpr int kTextDuplicate = 34822;
    static constexpr int kTextNoTemplates = 32881;
    static constexpr const char* kMenuKey = "TOOL_DEVICECOMDLG_MENU";

    // `stores` (not owned) reaches the two stores; null: the data host's.
    CDeviceComDlg(CDeviceAddDlg* owner, int userId, CommDeviceStores* stores = nullptr);
    ~CDeviceComDlg() override;

    BOOL OnInitDialog() override;
    bool TakeSelection();
    // Takes `device` over: refused (34822) when its type is a common device already, else kept
    // in both stores and shown.
    void AddCommDevice(std::unique_ptr<CDevice> device);
    // Gives the selected device a new name and description (as the name dialog's OK does).
    void RenameSelected(const std::string& name, const std::string& description);
    void OnDeleteDevice();

    const CCommDeviceSet& Set() const { return m_set; }
    CDeviceTree m_tree;
    std::string m_strPath;
    std::string m_strLabel;
    CCustomMenu* LastMenu() const { return m_pMenu.get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    void OnEditDevice();
    DECLARE_MESSAGE_MAP()

private:
    void InsertDeviceItem(CDevice& device);
    CDevice* SelectedDevice() const;
    bool IsDevice(const void* data) const;

    CDeviceAddDlg* m_pOwner;
    CommDeviceStores m_defaultStores;
    CommDeviceStores& m_stores;
    CCommDeviceSet m_set;
    std::vector<std::unique_ptr<CDevice>> m_categories;
    CDeviceTree::Node* m_pTop = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    CRect m_rcReference;
};
