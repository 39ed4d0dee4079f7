// HqMiniDeviceDlg: the device-type page of the add-device dialog (template 4144): the device
// types of the local copy of the templates as a tree of groups, categories and types (read once,
// when the page is made; never written). A category or a type is a choice; a double click on a
// type with a description chooses it at once, and its right click offers keeping it among the
// common devices (command 258) under a name of the operator's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/configuration/comm_device.h"
#include "console/configuration/device_tree.h"
#include "console/configuration/simpl_device_type.h"
#include "console/frame/custom_menu.h"
#include "platform/geometry.h"
#include "skin/controls/ds_dialog.h"

class CDeviceAddDlg;

class HqMiniDeviceDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4144;
    static constexpr int kAddToCommon = 258;
    static constexpr int kTextNoTemplates = 32881;
    static constexpr const char* kMenuKey = "TOOL_DEVICEALLDLG_MENU";

    explicit HqMiniDeviceDlg(CDeviceAddDlg* owner);
    ~HqMiniDeviceDlg() override;

    BOOL OnInitDialog() override;
    // Takes the selected category or type as the choice; false (the choice kept) otherwise.
    bool TakeSelection();
    // The common device the selected type would become under `name` and `description`, with
    // its category; null when the selection has no record.
    std::unique_ptr<CDevice> MakeCommonDevice(const std::string& name,
                                              const std::string& description) const;

    CDeviceTree m_tree;
    std::string m_strPath;
    std::string m_strLabel;
    // The pop-up of the last right click on a type, null when none was shown.
    CCustomMenu* LastMenu() const { return m_pMenu.get(); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    void OnAddToCommon();
    DECLARE_MESSAGE_MAP()

private:
    bool Fill();
    const CSimplDeviceType* SelectedRecord() const;

    CDeviceAddDlg* m_pOwner;
    std::vector<std::unique_ptr<CSimplDeviceType>> m_records;
    std::unique_ptr<CCustomMenu> m_pMenu;
    CRect m_rcReference;
};
