// CFaultCategoryDlg: one fault category (template 4073): its label (4022), its name (4013) and
// the monitored objects it covers, checked in an object tree (8001) below them. A checked group
// stands for everything below it. OK checks, in this order, the name (34212), the label (134)
// and that something is checked (34580); the dialog stays open on a refusal. Without the report
// right OK is disabled.
//
// The dialog edits a copy: the category handed in is never written; after IDOK `m_result` holds
// the edited category (the handed one's id, or -1 for a new one) for the caller to store, and to
// take over into its record only once stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/alerts/fault_category.h"
#include "console/controls/obj_tree.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CHqDataDocoment;

namespace alerts {

class CFaultCategoryDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4073;
    static constexpr int kLabelEdit = 4022;
    static constexpr int kNameEdit = 4013;
    static constexpr UINT kTreeId = 8001;

    explicit CFaultCategoryDlg(CWnd* parent = nullptr);

    // The refusal OK gives for these values (a text id), 0 to accept them.
    static int Check(const std::string& name, const std::string& label,
                     const std::vector<std::string>& ids);

    BOOL OnInitDialog() override;

    const CFaultCategory* m_pCategory = nullptr;  // in: the category edited; null for a new one
    CFaultCategory m_result;                      // out after IDOK
    CHqDataDocoment* m_pDocument = nullptr;       // the application's when null
    std::function<void(const std::string& text)> m_refuse;
    std::function<bool()> m_canUseReports;

    CObjTree& Tree() { return m_tree; }
    // The ids of the checked objects, a checked item standing for its subtree, in tree order.
    std::vector<std::string> CheckedIds();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void CreateScopeTree();

    CDSEdit m_edLabel;
    CDSEdit m_edName;
    CObjTree m_tree;
};

}  // namespace alerts
