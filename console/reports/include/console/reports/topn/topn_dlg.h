// CTopNDlg (template 4191): makes or edits one TopN definition: the monitor type (the plug-ins of
// the document's monitors that the local tree file describes, then the good and the error share
// of every type), the return value ranked by (numeric ones, then the two ratio texts), the count,
// the label, the show-all flag, first record or average, largest or smallest first, and the
// scope: the objects ticked in a tree of the document's nodes (ticking a node ticks the nodes
// below it).
//
// OK refuses, in this order, an empty label (34212), an empty count (143), no monitor type
// (33047), a count that is not above 0 (61276), no return value (33669) and an empty scope
// (34580), and stays open. On IDOK m_pDefinition holds the entered values: the edited definition
// itself, or a new one the caller owns (add mode). OK is disabled for a user without the
// report right.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/dialog_notice.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CTopNData;
struct TreeData;

class CTopNDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4191;
    static constexpr int kTypes = 4049;
    static constexpr int kParams = 4002;
    static constexpr int kCount = 4193;
    static constexpr int kLabel = 4022;
    static constexpr int kShowAll = 4058;
    static constexpr int kFirstRecord = 4194;
    static constexpr int kAverage = 4195;
    static constexpr int kLargestFirst = 4196;
    static constexpr int kSmallestFirst = 4197;
    static constexpr int kTree = 900;
    static constexpr unsigned kNoLabelText = 34212;
    static constexpr unsigned kNoCountText = 143;
    static constexpr unsigned kNoTypeText = 33047;
    static constexpr unsigned kBadCountText = 61276;
    static constexpr unsigned kNoParamText = 33669;
    static constexpr unsigned kNoScopeText = 34580;
    static constexpr unsigned kAddCaption = 34430;
    static constexpr unsigned kEditCaption = 33158;

    CTopNDlg();
    ~CTopNDlg() override;

    BOOL OnInitDialog() override;

    // Set before DoModal: 1 add, 0 edit (then m_pDefinition is the definition edited).
    int m_bAdd = 1;
    CTopNData* m_pDefinition = nullptr;
    // How the dialog tells the operator; by default the notice box.
    DialogTeller m_tell;
    // Whether the user may change report definitions; the logged-in user's report right by
    // default.
    std::function<bool()> m_canUseReports;

    CDSComboBox m_cbTypes;
    CDSComboBox m_cbParams;
    CDSTreeCtrl m_tree;

    // The plug-in names of the type entries and the return-value names of the parameter
    // entries, by entry index (empty: a ratio text).
    std::vector<std::string> m_typeNames;
    std::vector<std::string> m_paramNames;

    // The count as the dialog reads it: atoi of the text.
    static int CountOf(const std::string& text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    void FillTypes();
    void FillParams();
    void InsertNodes(TreeData* node, CDSTreeCtrl::Node* parent);
    void CheckScope(CDSTreeCtrl::Node* item);
    void CollectChecked(CDSTreeCtrl::Node* item, std::list<std::string>& out);
    void SetRadio(int on, int off);
    bool IsChecked(int id);
    std::string ItemText(int id);

    std::unique_ptr<CTopNData> m_made;
};
