// CDevicePropDialog (template 4042): a property list page of the device settings, one per page
// definition of zqshowtype 2 (<type>\Property\SelfGetProperty\<page>, or the same below _Comm),
// filled when its tab is first chosen. It shows one branch of the dialog's copy of the device
// data: on the left a tree (7000) of the definition's parts, on the right a report list (1000) of
// the chosen part's values.
//
// The parts by zqproptype: 0 a single value (the node's property named by the definition's last
// path part), 1 a table (a node of kind 1 holds one row node per row, each with the table's path;
// its columns are the definition's attributes, "<label>(<unit>)" with a unit; a row is titled by
// its zqshowsub property), 2 a group of sub-parts. Top-level tree items are the sub-definitions
// of kinds 1 and 2 (temporary and hidden ones left out); a part without data still gets its item.
// Children of an item sort by the definition's zqsort property (as numbers for "int32"), parts
// of different definitions by their zqindex; equal ones keep their order.
//
// A right click on a part (the tree: its menu TOOL_DEVICE_DROP_EDITNAME, command 300; the list:
// TOOL_DEVICE_DROP_EDIT, 257) edits it with CEditPropertyDialog, never a table container or an
// item without data; what the editor makes is put into the branch, making the missing nodes.
// Button 4017 asks the task server to read the part again (34582: OK confirms what is read,
// Cancel reads all the same without confirming) under a wait box (34721) until the fetch's 2118;
// then the branch is copied anew from the device's own data and the page is loaded again. A
// fetch's error text (2118's heap text, freed by the page) is shown only while the page waits.
//
// Ownership: the page owns its item records; the branch belongs to the dialog's data copy, the
// definition to the dialog's template, the device to the caller. User-interface thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
class CCustomMenu;
class CDevPropData;
class CEditPropertyDialog;
class CWaitDialog;
class EntityTemplateAttr;
class EntityTemplateData;
class EntityTreeNode;
struct PropertyFetchJob;

class CDevicePropDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4042;
    static constexpr int kTree = 7000;
    static constexpr int kList = 1000;
    static constexpr int kFetchButton = 4017;
    static constexpr UINT kFetchDoneMessage = 2118;
    static constexpr int kEditListItem = 257;
    static constexpr int kEditTreeItem = 300;
    static constexpr int kTextName = 33522;
    static constexpr int kTextValue = 34820;
    static constexpr int kTextFetchAsk = 34582;
    static constexpr int kTextFetching = 34721;
    static constexpr int kRowHeight = 15;
    static constexpr const char* kListMenu = "TOOL_DEVICE_DROP_EDIT";
    static constexpr const char* kTreeMenu = "TOOL_DEVICE_DROP_EDITNAME";

    using Node = CDSTreeCtrl::Node;
    // Runs the editor modally (DoModal by default); tests answer it.
    using EditRunner = std::function<INT_PTR(CEditPropertyDialog&)>;
    // Starts the fetch worker on the job, which it then owns (a detached thread by default);
    // false when it could not start.
    using FetchStarter = std::function<bool(std::unique_ptr<PropertyFetchJob>)>;

    CDevicePropDialog();
    ~CDevicePropDialog() override;

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    // (Re)builds the tree over `node` (the branch in the dialog's copy) for `record` and empties
    // the list.
    void Load(CCommObj* object, EntityTreeNode* node, EntityTemplateData* record);
    // Places the button, the tree and the list in the page's client area.
    void LayoutControls();
    // Shows the values of `item` in the list (none for null or an item without data).
    void ShowItemValues(Node* item);
    // Edits the part of `item` (nothing without data).
    void EditItem(Node* item);
    // The order of two items' records: <0 when a goes first.
    static int CompareTreeItems(const CDevPropData* a, const CDevPropData* b);

    bool IsLoaded() const { return m_bLoaded != 0; }
    CDSTreeCtrl& Tree() { return m_tree; }
    CDSListCtrl& List() { return m_list; }
    Node* ShownItem() const { return m_pShownItem; }
    Node* ContextItem() const { return m_pContextItem; }
    EntityTreeNode* DataNode() const { return m_pDataNode; }
    CCustomMenu* Menu() const { return m_pMenu.get(); }

    // Set by the settings dialog.
    std::string m_strKeyPath;
    int m_bLoadedOnce = 0;
    EditRunner m_runEditor;
    FetchStarter m_startFetch;
    // Asks question 34582 (an OK/Cancel box by default) and answers the button.
    std::function<unsigned(const std::string& question)> m_askFetch;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnFetch();
    LRESULT OnFetchDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // What a list row stands for: an item's record, or a node and one of its columns.
    struct Row {
        CDevPropData* data = nullptr;
        EntityTreeNode* node = nullptr;
        const EntityTemplateAttr* field = nullptr;
    };
    Node* AddTreeItem(Node* parent, const std::string& text);
    CDevPropData* Attach(Node* item, EntityTreeNode* node, EntityTemplateData* record);
    void BuildTree();
    void AddColumns(const std::vector<std::pair<std::string, int>>& columns);
    void AddRow(const std::vector<std::string>& cells, Row row);
    void CreateMissingNodes(Node* item);
    bool Editable(const CDevPropData* data) const;
    void ShowMenu(const char* key, POINT at);
    static CDevPropData* DataOf(Node* item);

    int m_bLoaded = 0;
    CWaitDialog* m_pWaitBox = nullptr;
    Node* m_pContextItem = nullptr;
    Node* m_pShownItem = nullptr;
    CCommObj* m_pObject = nullptr;
    std::vector<std::unique_ptr<CDevPropData>> m_records;
    std::vector<Row> m_rows;
    // Tree items of parts the branch has no data for yet, with their records.
    std::map<Node*, EntityTemplateData*> m_bareParts;
    EntityTemplateData* m_pRecord = nullptr;
    EntityTreeNode* m_pDataNode = nullptr;
    std::unique_ptr<CCustomMenu> m_pMenu;
    CDSTreeCtrl m_tree;
    CDSListCtrl m_list;
};
