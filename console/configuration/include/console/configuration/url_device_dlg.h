// CUrlDeviceDlg (template 21020): the chooser of one URL device, for the URL fault report page,
// which includes it directly. The combo 4001 lists every device (kind 2) whose device type path
// holds "URL" (case-sensitive), by the display name of its tree node (empty without one), the
// object as item data; with none it shows text 33702 (an item without object). OK gives the chosen
// device's id and name, empty when nothing was chosen, and always ends with IDOK.
//
// Ownership: the objects are the data document's; the dialog keeps none. User-interface thread
// only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

class CUrlDeviceDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21020;
    static constexpr int kDeviceCombo = 4001;
    static constexpr int kTextNoDevice = 33702;
    static constexpr const char* kUrlTypeMark = "URL";

    // Where the devices come from: the objects by id, and a node's shown name by id (empty when
    // the tree has no node of the id). The data document's by default.
    struct Source {
        std::function<void(std::vector<std::pair<std::string, CCommObj*>>&)> objects;
        std::function<std::string(const std::string& id)> nodeName;
    };
    static Source DocumentSource();

    explicit CUrlDeviceDlg(CWnd* parent = nullptr);
    CUrlDeviceDlg(Source source, CWnd* parent);
    ~CUrlDeviceDlg() override = default;

    BOOL OnInitDialog() override;

    // Read by the caller after IDOK.
    std::string m_strDeviceName;
    std::string m_strDeviceId;

    CDSComboBox m_cbDevices;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    Source m_source;
    std::vector<std::string> m_ids;  // by combo position
};
