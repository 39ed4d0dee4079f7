// CHqRuleSetView: what the syslog rule page (code 75) and the SNMP-trap rule page (code 76)
// share. Below the 30-pixel title strip: the rule list (six tenths of the rest), a 3-pixel
// splitter (id 202) and the information panel (id 200) that shows the rule of the last click.
//
// Message 2137 fills the list from the page's rule store (read from the server first while the
// store is empty); a filled list is rebuilt only by the refresh command. Commands (bar message
// 2045, pop-up menu WM_COMMAND) act only while the page is visible: 258 add, 257 edit the
// selected rule, 271 delete the selected rules, 309 refresh, 344 export to Excel. The store
// changes only when the server accepted the change (console/configuration's rule_store.h), and
// the list follows the store: a refused add lists nothing, a refused edit changes no cell, a
// refused delete keeps its row; each failure says so in one message.
//
// Ownership: each row's data is a pointer to a record of the store; the store owns the records.
// The panel's pointer is cleared before the store frees a record (delete, refresh). User-interface
// thread only; the server requests block it.
#pragma once

#include <functional>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"

class CHqRuleInfoView;

class CHqRuleSetView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqRuleSetView)
public:
    static constexpr UINT kFillMessage = 2137;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kSplitterId = 202;
    static constexpr int kColumnWidth = 100;
    enum Command : UINT {
        kCmdEdit = 257,
        kCmdAdd = 258,
        kCmdDelete = 271,
        kCmdRefresh = 309,
        kCmdExport = 344,
    };
    static constexpr int kTextDeleteQuestion = 33686;
    static constexpr int kTextEmptyList = 34557;
    static constexpr int kTextExportTitle = 34709;
    // The console's own texts for what the server refused.
    static constexpr int kTextAddRefused = 61420;
    static constexpr int kTextEditRefused = 61421;
    static constexpr int kTextDeleteRefused = 61422;

    ~CHqRuleSetView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<void(const std::string& title, CDSListCtrl& list)> m_exportExcel;
    std::function<void(POINT at)> m_popupMenu;

    CDSListCtrl& List() { return m_list; }
    CDSSplitter& Splitter() { return m_splitter; }
    virtual CHqRuleInfoView& Panel() = 0;
    int SelectedRow() const { return m_nSelectedRow; }

    // Runs one of the five commands; 1 when it was one of them and the page is visible.
    int RunCommand(UINT command);
    void FillList();
    void RecalcLayout();
    void UpdateCommandBar();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

protected:
    CHqRuleSetView(UINT listId, const char* barKey);

    // ---- What a kind of rule gives ------------------------------------------------------------
    virtual std::string DeleteCaption() const = 0;
    virtual int ColumnCount() const = 0;
    virtual int ColumnText(int column) const = 0;
    // The store: whether it holds no rule, read it from the server, empty it.
    virtual bool StoreEmpty() = 0;
    virtual void ReadStore(const std::string& server, int webPort) = 0;
    virtual void ClearStore() = 0;
    // Appends a row per stored rule, in the store's order.
    virtual void AppendStoredRows() = 0;
    // The row's cells from its rule.
    virtual void SetRowCells(int row, LPARAM rule) = 0;
    virtual int RuleIdOf(LPARAM rule) const = 0;
    // The dialogs and the store's operations: the new record (0 when none was added), whether
    // the edit went through, whether the removal did.
    virtual LPARAM AddRule() = 0;
    virtual bool EditRule(LPARAM rule) = 0;
    virtual bool RemoveRule(LPARAM rule) = 0;
    virtual void ShowInPanel(LPARAM rule) = 0;

    // A row at the end for `rule`, its cells from the rule.
    int AppendRuleRow(LPARAM rule);
    // Says what the server refused (empty caption).
    void SayRefused(const std::string& text);
    // Rewrites the cells of the first row showing a rule with the id of `rule`.
    void UpdateRow(LPARAM rule);
    void RepaintPanel();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnFill(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void EditSelectedRule(int row);
    void DeleteSelectedRules();
    void RefreshRules();
    void ExportRules();
    void ShowRow(int row);

    UINT m_nListId;
    const char* m_pBarKey;
    CDSListCtrl m_list;
    CDSSplitter m_splitter;
    int m_nSelectedRow = -1;
};
