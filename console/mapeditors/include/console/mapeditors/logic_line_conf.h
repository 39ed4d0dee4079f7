// CLogicLineConf: a line of a logic map (template 4177), made or edited: its two ends, chosen
// among the nodes of the editor's chart boxes (combos 1203 and 1068, in chart order from the last
// box), whether it joins two nodes at all (check 4007, set at start) and the monitors it depends
// on (combo tree 4125 and the list 1000 below it). An existing line keeps its ends: both combos
// and the check are disabled.
//
// After IDOK the caller reads m_pSource and m_pDestination (only when the check was set) and
// m_dependencies. OK with the check set refuses an end not chosen (text 32958) and the same node
// at both ends (text 34380), and stays open. Messages go through the notice box with an empty
// caption. The nodes are the editor's; nothing here is owned but the controls.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CLogicDevObj;
class CLogicLineChart;
class CLogicTopoLine;
struct TreeData;

class CLogicLineConf : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4177;
    static constexpr int kSourceCombo = 1203;
    static constexpr int kDestinationCombo = 1068;
    static constexpr int kJoinCheck = 4007;
    static constexpr int kMonitorCombo = 4125;
    static constexpr int kMonitorList = 1000;
    static constexpr int kTextNoEnd = 32958;
    static constexpr int kTextSameNode = 34380;
    static constexpr int kTextDeviceColumn = 33718;
    static constexpr int kTextMonitorColumn = 33575;
    // The first entry of the monitor combo: no dependency.
    static constexpr const char* kNoDependency = "无依靠";

    explicit CLogicLineConf(CWnd* parent = nullptr);
    ~CLogicLineConf() override;

    CLogicLineChart* m_pEditor = nullptr;
    CLogicTopoLine* m_pLine = nullptr;
    CLogicDevObj* m_pSource = nullptr;  // a caller may preset it for a new line
    CLogicDevObj* m_pDestination = nullptr;
    std::list<std::string> m_dependencies;
    CDSComboBox m_cbSource;
    CDSComboBox m_cbDestination;
    int m_bJoin = 1;
    CMonitorComboEx m_cbMonitors;
    CDSListCtrl m_lcMonitors;
    // Where the tree nodes of monitors are found (the application's document when unset).
    std::function<TreeData*(const std::string& id)> m_findNode;

    // What the drop-down tree offers for the chosen ends.
    enum class MonitorOffer {
        kStop,        // the check is set and an end is missing: the tree stays empty
        kEndDevices,  // both ends are devices: their monitors only
        kWholeTree,   // any other pair, or no join with an editor
        kNothing,     // no join and no editor
    };
    static MonitorOffer OfferFor(bool join, const CLogicDevObj* source,
                                 const CLogicDevObj* destination, bool hasEditor);
    // The notice OK shows (0: none, the dialog ends).
    static int RefusalOnOk(bool join, const CLogicDevObj* source, const CLogicDevObj* destination);
    // The rows of the dependency list for the ticked monitor ids: (device name, monitor name),
    // each new row on top, ids without a tree node or without a parent left out.
    static std::vector<std::pair<std::string, std::string>> DependencyRows(
        const std::vector<std::string>& ids,
        const std::function<TreeData*(const std::string& id)>& find);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnEndChanged();
    void OnJoinToggled();
    LRESULT OnDependenciesChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void RefreshMonitorChoices();
    TreeData* FindNode(const std::string& id) const;
};
