// CHqTopNListView: the TopN list page (centre page 46): one row per TopN definition of the
// reports tree's collection (label, monitor type, value, calculation, order, count), and the
// add, edit and delete of definitions from the page's bar "TOOL_TOPN_MENU" (581, 582, 583).
//
// The definitions belong to the reports tree's collection (message 2223 hands it over, once:
// the rows are filled by the first 2223 that finds the list empty); rows only point at them. The
// page tells the reports tree (pane 9) of a definition made (2224), edited (2225) or to delete
// (2226, the tree deletes and frees it), and the TopN report page (47) of an edit (2227) and of a
// definition about to go (2226), always the page before the tree. A double click shows the
// report page with the definition. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopNCollection;
class CTopNData;

class CHqTopNListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqTopNListView)
public:
    static constexpr int kPageCode = 46;
    static constexpr int kReportPageCode = 47;
    static constexpr int kReportTreeCode = 9;
    static constexpr UINT kListId = 700;
    static constexpr UINT kFillMessage = 2223;    // lParam: the CTopNCollection
    static constexpr UINT kAddedMessage = 2224;   // to the tree: a definition made
    static constexpr UINT kEditMessage = 2225;    // lParam: edit this definition; to the tree
    static constexpr UINT kRemoveMessage = 2226;  // lParam: the definition's row goes
    static constexpr UINT kShowMessage = 2227;    // to the report page
    static constexpr UINT kSelectMessage = 2217;  // to the tree, posted with wParam 1
    static constexpr const char* kBarKey = "TOOL_TOPN_MENU";
    static constexpr const char* kReportBarKey = "TOOL_TOPN_TCHART_MENU";
    enum Command : UINT { kCmdAdd = 581, kCmdEdit = 582, kCmdDelete = 583 };
    static constexpr unsigned kNotAddedText = 34221;
    static constexpr unsigned kNotSavedText = 33957;
    static constexpr unsigned kDeleteQuestion = 34343;
    static constexpr unsigned kDeleteCaption = 199;

    CHqTopNListView();
    ~CHqTopNListView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    // The definition dialog: IDOK with `definition` filled (add: a new one the caller owns).
    std::function<INT_PTR(bool add, CTopNData*& definition)> m_runDialog;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<bool()> m_canUseReports;
    std::function<bool(CTopNData& definition)> m_store;  // add
    std::function<bool(CTopNData& definition)> m_save;   // edit
    std::function<void(int type, const std::string& label)> m_log;

    void FillList(CTopNCollection* collection);
    void AddDefinition();
    void EditDefinition(CTopNData* definition);
    void DeleteSelected();
    void RemoveDefinitionRow(CTopNData* definition);
    void UpdateMenuState();
    void OpenReport(int row);
    void ClickRow(int row);

    CDSListCtrl& List() { return m_list; }
    int SelectedRow() const { return m_nSelected; }
    CTopNData* RowDefinition(int row);

    void RecalcTitleLayout() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnFill(WPARAM wParam, LPARAM lParam);
    LRESULT OnEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnRemove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // `serverLabel`: the plug-in label from the data server rather than the local tree file.
    void FillRow(int row, const CTopNData& definition, bool serverLabel);
    void AppendRow(CTopNData& definition);
    void ShowBar(const char* key);
    LRESULT SendToView(int code, UINT message, WPARAM wParam, CTopNData* definition);

    CDSListCtrl m_list;
    int m_nSelected = -1;
};
