// CAlertMonitorType: the monitor type page of the alert definition sheet (template 4010): how the
// rule is limited to monitor types (radio group 4030, 4031, 4032 for the conditions 0, 1, 2) and
// a check-box tree (900) of the monitor types the console knows, filled once when the page is
// first shown. The types are the plug-ins of the document's monitors, each once, in the order the
// object tree is first walked; an item shows the type's label (its plug-in data's zqlabel, else
// its plug-in name) and is checked when the rule's type list names it. The tree is enabled only
// for the conditions 1 and 2. A page of a sheet: Enter and Escape are left to the dialog.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
class CHqDataDocoment;
struct TreeData;

namespace alerts {

// A monitor type: its plug-in name and the label shown.
struct AlertMonitorTypeItem {
    std::string plugin;
    std::string label;
};

// The monitor types below `root`: one walk of the object tree, each plug-in of a monitor node
// whose object `find` gives once (a set keeps the test constant), labelled by `label` (an empty
// label shows the plug-in name).
std::vector<AlertMonitorTypeItem> CollectMonitorTypes(
    TreeData* root, const std::function<CCommObj*(const std::string& id)>& find,
    const std::function<std::string(const std::string& plugin)>& label);
// The same over a document, labels from the plug-in data's zqlabel.
std::vector<AlertMonitorTypeItem> DocumentMonitorTypes(CHqDataDocoment& document);

class CAlertMonitorType : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4010;
    static constexpr int kFirstRadio = 4030;
    static constexpr UINT kTreeId = 900;
    static constexpr RECT kTreeRect = {7, 56, 514, 235};
    static constexpr DWORD kTreeStyle = 0x103;

    using TypeSource = std::function<std::vector<AlertMonitorTypeItem>()>;
    // `types`: where the types come from (the application's document when empty).
    explicit CAlertMonitorType(TypeSource types = {});

    BOOL OnInitDialog() override;
    // Fills the tree once (what the sheet does when the tab is first shown).
    void FillOnce();
    // After a fill: the condition from the radio group and the type list from the checked items,
    // in tree order. Nothing before the page was filled.
    void TakeControls();
    CDSTreeCtrl& Tree() { return m_tree; }

    int m_nCondition = 0;              // in and out
    std::vector<std::string> m_types;  // in and out: the rule's TplId
    bool m_bLoaded = false;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void OnConditionAll();
    void OnConditionTypes();
    DECLARE_MESSAGE_MAP()

private:
    TypeSource m_source;
    std::vector<std::string> m_typeNames;  // by the items' nUser1
    CDSTreeCtrl m_tree;
};

}  // namespace alerts
