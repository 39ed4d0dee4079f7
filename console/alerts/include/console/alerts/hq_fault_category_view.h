// CHqFaultCategoryView: the fault categories page (centre page 39): one row per category of the
// document's category collection (name, label), added, edited (also by a double click) and
// deleted through CFaultCategoryDlg and the tree of keys. A category is taken into the
// collection, or an edit into its record, only once the server stored it; a delete removes the
// row and the record only once the server deleted the key.
#pragma once

#include <functional>

#include "console/alerts/fault_list_view.h"

namespace alerts {

class CFaultCategory;
class CFaultCategoryDlg;
class CFaultCategoryCollection;

class CHqFaultCategoryView : public CHqFaultListView {
    DECLARE_DYNAMIC(CHqFaultCategoryView)
public:
    static constexpr int kPageCode = 39;
    static constexpr const char* kBarKey = "TOOL_FAULTCATEGORY";
    enum Command : UINT { kCmdAdd = 356, kCmdEdit = 355, kCmdDelete = 357 };

    CHqFaultCategoryView();

    // Runs the dialog modally (DoModal by default).
    std::function<INT_PTR(CFaultCategoryDlg& dialog)> m_runDialog;
    // The collection the page lists (the document's by default).
    std::function<CFaultCategoryCollection*()> m_collection;

    bool RunCommand(UINT command) override;
    CFaultCategory* RowRecord(int row);

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    const char* BarKey() const override { return kBarKey; }
    void AddColumns() override;
    void FillOnce() override;
    void OnRowDoubleClicked(int row) override;

private:
    void AddCategory();
    void EditCategory(int row);
    void DeleteCategories();
    void AppendRow(CFaultCategory& category);
    void WriteRow(int row, const CFaultCategory& category);
};

}  // namespace alerts
