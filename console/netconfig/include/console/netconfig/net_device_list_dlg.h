// CNetDeviceListDlg: picks network devices for the batch command list (template 21064): a flat
// list of check-box items (tree 61357) under one root (text 61380), one per monitored device whose
// device type ("zqdevicetype") begins with "Network" and which the batch list does not hold yet,
// in depth-first order of the monitored-object tree (groups walked, kind 3). OK needs the root or
// at least one device ticked (else text 61381 and the dialog stays) and gives the ticked devices
// as a map from id to name (the first name of an id kept).
//
// The ids already listed come from the owner's list (column 0) through `ListedIds`. Modal, on the
// user-interface thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CHqDataDocoment;
struct TreeData;

class CNetDeviceListDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21064;
    static constexpr UINT kTreeId = 61357;
    static constexpr DWORD kTreeStyle = 0x113;
    static constexpr int kTreeHeight = 340;
    static constexpr unsigned kRootText = 61380;
    static constexpr unsigned kNothingTickedText = 61381;
    static constexpr const char* kIconKey = "NETCONFIG_SERVER";
    static constexpr const char* kTreeFailedText = "树形控件创建失败!";

    // The ids of the owner's device list, in row order.
    using ListedIds = std::function<std::vector<std::string>()>;

    explicit CNetDeviceListDlg(ListedIds listed, CWnd* parent = nullptr);
    ~CNetDeviceListDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The devices of the document's tree that may be offered: network devices, depth first.
    static std::vector<TreeData*> NetworkDevices(CHqDataDocoment& document);
    // Whether a device type names a network device.
    static bool IsNetworkType(const std::string& type);

    std::map<std::string, std::string> GetPicked() const { return m_picked; }
    bool IsRootTicked() const { return m_bRootTicked; }
    CDSTreeCtrl& Tree() { return m_tree; }

    // Where the dialog's messages go (the message box unless set).
    std::function<void(const std::string& text)> m_notice;

private:
    void Tell(const std::string& text);

    ListedIds m_listed;
    CDSTreeCtrl m_tree;
    CDSTreeCtrl::Node* m_pRoot = nullptr;
    std::vector<std::unique_ptr<std::string>> m_idCopies;
    std::map<std::string, std::string> m_picked;
    bool m_bRootTicked = false;
};
