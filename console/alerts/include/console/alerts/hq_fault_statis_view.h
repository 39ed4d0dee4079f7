// CHqFaultStatisView: the fault report definitions page (centre page 41): one row per definition
// of the document's collection (label, period, make, send, the names of its categories), added,
// edited and deleted through CFaultReportDlg and the tree of keys. A double click opens the
// definition's report on the fault report page (2130 to page 40, its bar, page 40 shown, 2217 to
// the reports tree). The reports tree hears of additions (2140), edits (2139) and deletions
// (2138); a deletion also blanks the fault report page (2141). A definition is taken into the
// collection, or an edit into its record, only once the server stored it.
#pragma once

#include <functional>

#include "console/alerts/fault_list_view.h"

namespace alerts {

class CFaultData;
class CFaultReportDlg;
class CFaultCollection;
class CFaultCategoryCollection;

class CHqFaultStatisView : public CHqFaultListView {
    DECLARE_DYNAMIC(CHqFaultStatisView)
public:
    static constexpr int kPageCode = 41;
    static constexpr const char* kBarKey = "TOOL_FAULTSTATIS";
    static constexpr int kReportPageCode = 40;
    static constexpr int kReportsTreeCode = 9;
    static constexpr UINT kDeletedMessage = 2138;
    static constexpr UINT kEditMessage = 2139;
    static constexpr UINT kAddedMessage = 2140;
    static constexpr UINT kSelectMessage = 2217;
    static constexpr UINT kShowReportMessage = 2130;
    static constexpr UINT kBlankReportMessage = 2141;
    enum Command : UINT { kCmdAdd = 359, kCmdEdit = 358, kCmdDelete = 360 };

    CHqFaultStatisView();

    std::function<INT_PTR(CFaultReportDlg& dialog)> m_runDialog;
    std::function<CFaultCollection*()> m_definitions;
    std::function<CFaultCategoryCollection*()> m_categories;
    // Shows page 40 with the definition's label as its title and the report page's bar.
    std::function<void(const std::string& title)> m_showReportPage;

    bool RunCommand(UINT command) override;
    CFaultData* RowRecord(int row);
    // The cells of a definition's row, in column order.
    std::vector<std::string> RowTexts(const CFaultData& definition);

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    const char* BarKey() const override { return kBarKey; }
    void AddColumns() override;
    void FillOnce() override;
    void OnRowClicked() override;
    void OnRowDoubleClicked(int row) override;
    LRESULT OnDefinitionDeleted(WPARAM wParam, LPARAM lParam);
    LRESULT OnEditDefinition(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void AddDefinition();
    // Edits `record`; true when the dialog ended with OK.
    bool EditDefinition(CFaultData* record);
    void DeleteDefinitions();
    void AppendRow(CFaultData& definition);
    void WriteRow(int row, const CFaultData& definition);
    void RemoveRowsOf(const CFaultData* definition, bool log);
};

}  // namespace alerts
