// CFuncRightDlg: the function rights page (template 4118, tab title 34333): one tree (900) of the
// categories "usermanager", "setting", "toolmanager", "OperateLog" and "report", each read from
// the server with its rights; the group record's function-right list.
//
// A tick under a parent group other than "UG" stands only when the parent allows it: a name
// without "op" and "view" must be in the parent's function rights; a name with "op" or "view" is
// allowed when it has no category node above it, or the parent holds its category or the name
// itself. A refused tick is undone and text 33419 shown; unticking is never refused.
#pragma once

#include <string>
#include <vector>

#include "console/administration/right_page_dlg.h"

class CFuncRightDlg : public CRightPageDlg {
public:
    static constexpr UINT kTemplate = 4118;
    static constexpr int kTabText = 34333;
    static constexpr int kRefusedText = 33419;
    static constexpr RECT kTreeRect = {20, 35, 480, 400};
    static constexpr RECT kLabelRect = {20, 10, 100, 30};
    static constexpr const char* kCategories[] = {"usermanager", "setting", "toolmanager",
                                                  "OperateLog", "report"};

    CFuncRightDlg();

    // Ticks what an edited group holds: a listed category with all its rights, else each listed
    // right (with its sub-nodes).
    void MarkFuncRights(const std::vector<std::string>& rights);
    // At OK: per category in order, its name when ticked, else each ticked right below it.
    void CollectFuncRights(std::vector<std::string>& rights);
    // Whether the parent group lets the node be ticked.
    bool ParentAllows(const RightNode* node) const;

protected:
    void LoadPage() override;
    void OnObjectTreeChanged(UINT treeId) override;
};
