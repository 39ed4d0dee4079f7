// CGisLineSetDlg: a GIS link's ends (template 4113): combo 4213 the devices of the begin map and
// 4003 the interfaces of the chosen one, combo 1209 the end point (the points given, by label),
// 4004 the devices of the end point's map and 4005 the interfaces of the chosen one. In edit
// mode the link's end point, devices and interfaces are preselected. OK names the first missing
// choice (end point 33092, end device 33095, begin device 33093, end interface 33222, begin
// interface 33997) and stays open; the check button (4214) names a missing device.
//
// Device entries: the navigation name of each object of the map that has a node; interface
// entries: below the device data's "Auto\Interfaces" each row with a "Name" and a "Label" (the
// label shown, the name's number kept), in the order of the labels' numbers, else the rows of the
// device data's "Interfaces" counted 1, 2, 3 ... by their "Name"; last always text 33998 with
// number 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CDGisItem;
class CHqDataDocoment;
class CTopoly;
class CTopoTree;
class EntityTreeNode;
struct TreeData;

class CGisLineSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4113;
    static constexpr int kBeginDeviceCombo = 4213;
    static constexpr int kBeginInterfaceCombo = 4003;
    static constexpr int kEndPointCombo = 1209;
    static constexpr int kEndDeviceCombo = 4004;
    static constexpr int kEndInterfaceCombo = 4005;
    static constexpr int kCheckButton = 4214;
    static constexpr int kTextNoInterface = 33998;
    static constexpr int kTextNoEndPoint = 33092;
    static constexpr int kTextNoEndDevice = 33095;
    static constexpr int kTextNoBeginDevice = 33093;
    static constexpr int kTextNoEndInterface = 33222;
    static constexpr int kTextNoBeginInterface = 33997;

    struct InterfaceEntry {
        std::string text;
        int number = 0;
    };
    // The interface entries of a device's data (null: only the last entry).
    static std::vector<InterfaceEntry> InterfaceEntries(EntityTreeNode* deviceData);
    // The text of the first missing choice in the order OK tests them; 0 when none is missing.
    static int MissingChoiceText(bool endPoint, bool endDevice, bool beginDevice, bool endInterface,
                                 bool beginInterface);
    // The text of a missing choice (one of the ids above).
    static std::string ChoiceText(int text);

    explicit CGisLineSetDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    // In.
    CHqDataDocoment* m_pDocument = nullptr;  // the objects' nodes and device data
    CTopoTree* m_pTree = nullptr;            // where the points' maps are found
    CTopoly* m_pBeginMap = nullptr;
    std::vector<const CDGisItem*> m_points;
    bool m_bEdit = false;
    const CDGisItem* m_pItem = nullptr;  // the begin point (add) or the link (edit)
    // Loads a map whose objects are not loaded yet (the console's: through the local copy).
    std::function<void(CTopoly& map)> m_loadMap;
    // Out.
    const CDGisItem* m_pEndPoint = nullptr;
    TreeData* m_pBeginDevice = nullptr;
    TreeData* m_pEndDevice = nullptr;
    int m_nBeginInterface = -1;
    int m_nEndInterface = -1;

    CDSComboBox m_cbBeginDevice;
    CDSComboBox m_cbBeginInterface;
    CDSComboBox m_cbEndPoint;
    CDSComboBox m_cbEndDevice;
    CDSComboBox m_cbEndInterface;

    BOOL OnInitDialog() override;
    void FillMapDevices(CTopoly* map, CDSComboBox& combo, const std::string& preselect);
    void FillDeviceInterfaces(TreeData* device, CDSComboBox& combo, int number);
    void FillPointList(CDSComboBox& combo, int id);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnBeginDeviceChange();
    void OnEndPointChange();
    void OnEndDeviceChange();
    void OnCheckDevices();
    DECLARE_MESSAGE_MAP()

private:
    TreeData* NodeOf(const std::string& id) const;
    CTopoly* MapOf(const std::string& id) const;
    void Emptied(CDSComboBox& combo);
};
