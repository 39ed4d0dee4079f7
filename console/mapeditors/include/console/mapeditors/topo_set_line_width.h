// CTopoSetLineWidth: the width rule by traffic of topology maps (template 4086): the maps to
// write it into (check tree 900 of the tree of maps, the current map checked), the kind (radios
// 4137 input, 4138 output, 4184 width), the thresholds (edits 4134, 4135 input; 4136, 4007
// output; 4008 bandwidth) and the widths (combos 4067-4069, 4070-4072, 4073-4074, 1 to 5).
// OK refuses values out of range (text 33931); the opener then calls SaveAndReport, which writes
// the rule into every checked map (text 32793, or 34194 when a write failed). A right click on a
// map that has a rule offers to show it (text 32982, command 110: CLoopTopoWidth).
#pragma once

#include <array>
#include <functional>
#include <list>
#include <string>

#include "console/mapeditors/width_rule_form.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CTopoTree;

class CTopoSetLineWidth : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4086;
    static constexpr int kMapTree = 900;
    static constexpr int kInput1 = 4134;
    static constexpr int kInput2 = 4135;
    static constexpr int kOutput1 = 4136;
    static constexpr int kOutput2 = 4007;
    static constexpr int kBandwidth = 4008;
    static constexpr int kKindInput = 4137;
    static constexpr int kKindOutput = 4138;
    static constexpr int kKindWidth = 4184;
    static constexpr std::array<int, 8> kWidthCombos{4067, 4068, 4069, 4070,
                                                     4071, 4072, 4073, 4074};
    static constexpr int kShowRuleCommand = 110;
    static constexpr int kTextMapsRoot = 33772;
    static constexpr int kTextOutOfRange = 33931;
    static constexpr int kTextWritten = 32793;
    static constexpr int kTextWriteFailed = 34194;
    static constexpr int kTextShowRule = 32982;

    explicit CTopoSetLineWidth(CWnd* parent = nullptr);
    ~CTopoSetLineWidth() override;

    std::string m_strServer;
    std::string m_strCurrentMap;
    CTopoTree* m_pTree = nullptr;
    WidthRuleForm m_form;
    std::list<std::string> m_allMaps;
    std::list<std::string> m_checkedMaps;
    // Maps whose "kind" is set: their right-click menu shows the rule.
    std::list<std::string> m_mapsWithRule;
    // Opens the rule display of a map; CLoopTopoWidth unless a test sets another.
    std::function<void(const std::string& mapId)> m_showRule;

    BOOL OnInitDialog() override;
    // Writes the rule into every checked map and reports; true when every write succeeded.
    bool SaveAndReport();

    CDSTreeCtrl m_tree;
    std::array<CDSComboBox, 8> m_cbWidths;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void CreateMapTree();
    void AddMaps(CTopoTree* node, CDSTreeCtrl::Node* parent);
    void CollectMaps(CDSTreeCtrl::Node* item);
    int CheckedKind() const;
    std::string m_strMenuMap;
    std::list<std::string> m_itemKeys;  // the key texts behind the items' data
};
