// CTsFindDlg: picks one device, or one monitor, from the tree of monitored objects (template
// 4132); the cluster page finds the task server that runs it. Combo 4233 chooses devices (level
// 2, at start) or monitors (level 1); the object tree (900) shows the objects of that level as
// leaves and everything above them as items that load their children when first expanded. OK
// takes the selected item's node as the result (null without a selection). User-interface thread.
#pragma once

#include <string>

#include "console/controls/obj_tree.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CHqDataDocoment;
struct TreeData;

class CTsFindDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4132;
    static constexpr int kLevelCombo = 4233;
    static constexpr int kTreeId = 900;
    static constexpr int kDevicesText = 34535;
    static constexpr int kMonitorsText = 34518;

    explicit CTsFindDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The document whose objects are offered (the application's unless a test gives one).
    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;

    int m_nLevel = 2;
    TreeData* m_pResult = nullptr;

    CObjTree& Tree() { return m_tree; }
    CDSComboBox& LevelCombo() { return m_cbLevel; }
    // Fills the tree for `level` (2 devices, 1 monitors).
    void FillTree(int level);
    void OnLevelChange();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CHqDataDocoment* Document();

    CDSComboBox m_cbLevel;
    CObjTree m_tree;

    DECLARE_MESSAGE_MAP()
};
