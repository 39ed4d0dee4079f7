// CMonitorComboEx: the combo tree. A skinned combo whose drop-down is a pop-up ("COMBOTREE",
// owned by the combo) holding a tree of the data document's groups, devices and monitors
// (CMonitorTreeEx), with check boxes and an OK button where the dialog asks for them. Dialogs pick
// one object (the current node, committed by OK or a double click as 2116 to the combo's parent)
// or a set (the ticked items, collected by ApplySelection into the result lists when the pop-up
// closes, then 2117 to the owner window).
//
// Ownership: the combo owns its pop-up, the tree in it and the OK button; the result lists point
// at document nodes, which live as long as the document. The dialog reads the lists after the
// pop-up closed. User-interface thread only; the document is read through its lookups.
//
// Variants (the pop-up at the combo's bottom-left corner):
//   CreateCheckDropTree   combo width x 450, OK, optional root item, any mask and kind
//   CreateStatisDropTree  the same, only monitors of one type (and what leads to them); compact
//   CreateNetJobDropTree  devices with network configuration and their groups, ticked; OK
//   CreateSearchDropTree  230 x 349, OK, compact
//   CreateDropTree        combo width x 450, no OK, no check boxes, every kind
//   CreateViewDropTree    combo width x 450, no OK, devices and groups ticked
//   CreateLineDropTree    OK and the root item only: the dialog adds its objects
// Compact pop-ups open 230 x 300 and refill the tree when the first object's state or icon has
// changed since the last fill.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
class CDynEvtButton;
class CMonitorTreeEx;
struct TreeData;

class CMonitorComboEx : public CDSComboBox {
public:
    static constexpr UINT kOkButtonId = 9000;
    static constexpr UINT kTreeId = 145582;
    static constexpr UINT kCommitMessage = 2112;  // from the OK button
    static constexpr UINT kChosenMessage = 2116;  // lParam: the node id, valid during the call
    static constexpr UINT kAppliedMessage = 2117;
    static constexpr int kTextOk = 33181;
    static constexpr int kTextRoot = 33217;
    static constexpr int kTextNothing = 33793;
    static constexpr int kTextSeveral = 34303;
    static constexpr int kDropHeight = 450;
    static constexpr int kCompactWidth = 230;
    static constexpr int kCompactHeight = 300;
    static constexpr int kSearchHeight = 349;
    static constexpr int kOkHeight = 30;

    // Where the tree's objects come from: the document by default.
    struct Source {
        std::function<TreeData*()> root;
        std::function<TreeData*(const std::string& id)> findNode;
        std::function<CCommObj*(const std::string& id)> findObject;
        std::function<std::string(TreeData* node)> iconKey;
    };
    static Source DocumentSource();

    CMonitorComboEx();
    explicit CMonitorComboEx(Source source);
    ~CMonitorComboEx() override;

    BOOL CreateCheckDropTree(int rootItem, int minKind, DWORD mask);
    BOOL CreateStatisDropTree(const char* monitorType, int rootItem, DWORD mask);
    BOOL CreateNetJobDropTree();
    BOOL CreateSearchDropTree(DWORD mask, int minKind);
    BOOL CreateDropTree();
    BOOL CreateViewDropTree();
    BOOL CreateLineDropTree();

    // Shows the node under the first top-level item (with its direct children) and expands it.
    void InsertObjectItem(TreeData* node);
    // Empties the tree down to the root item.
    void ResetDropTree();
    // Ticks or clears every item whose node has `id`.
    void CheckItemById(const char* id, BOOL on);
    // Collects the ticked items into the result lists, tells the owner (2117) and shows what was
    // chosen in the combo's face.
    void ApplySelection();
    // Opens the pop-up below the combo (makes the check tree first when it is to be made on
    // first opening).
    void ShowDropDown();
    BOOL PreTranslateMessage(MSG* msg) override;

    CMonitorTreeEx* GetTree() const { return m_pTree.get(); }
    HWND GetPopup() const { return m_hPopup; }
    CDynEvtButton* GetOkButton() const { return m_pOkButton.get(); }

    // Results of ApplySelection.
    std::vector<CString> m_listMonitorIds;
    std::vector<CString> m_listMonitorNames;
    std::vector<TreeData*> m_listMonitorNodes;
    std::vector<CString> m_listDeviceIds;  // devices and groups
    std::vector<TreeData*> m_listDeviceNodes;
    std::vector<TreeData*> m_listTopNodes;  // the highest ticked items
    // Set by the dialog before the fill.
    std::vector<std::string> m_listPresetIds;
    CWnd* m_pNotifyWnd = nullptr;
    TreeData* m_pCurrentNode = nullptr;
    CString m_strPresetCurrentId;
    CString m_strPresetText;
    // The plain drop tree's text until a monitor is picked (an edited window's place).
    CString m_strInitialText;
    // The check tree made on the first opening.
    int m_bCreateOnOpen = 0;
    int m_bRootItem = 0;
    int m_nMinKind = 1;
    DWORD m_dwMask = 7;
    int m_bShowCurrentName = 0;
    int m_bCompact = 0;
    int m_bNetConfig = 0;

protected:
    // How a creation variant differs: the search tree's compact pop-up (230 x 349, its OK button
    // without WS_CLIPSIBLINGS), the border on the tree instead of the pop-up, no OK button, no
    // fill (the root item only), and whether the preset current node is looked up.
    struct Variant {
        bool compact = false;
        bool treeBorder = false;
        bool ok = true;
        bool fill = true;
        bool lookUpCurrent = true;
    };
    BOOL MakeVariant(const Variant& variant, int rootItem, int minKind, DWORD mask);
    // The pop-up, its OK button and the empty tree; FALSE (and nothing made) on failure.
    BOOL MakePopup(int width, int height, DWORD popupStyle, bool okButton, bool okClips,
                   DWORD treeBorder);
    // The shared end of the creation variants: layout, focus, and the preset current node.
    void FinishCreation(bool lookUpCurrent);
    void LayOutPopup();
    CDSTreeCtrl::Node* InsertRootItem();
    void Fill(TreeData* node, CDSTreeCtrl::Node* parent);
    void InsertChildren(TreeData* node, CDSTreeCtrl::Node* item);
    // Inserts below `item` what leads to monitors of the type; whether anything was inserted.
    bool InsertChildrenOfType(TreeData* node, CDSTreeCtrl::Node* item);
    CDSTreeCtrl::Node* InsertNode(TreeData* node, CDSTreeCtrl::Node* parent, const char* imageKey);
    void FillTree();
    bool IsPreset(const std::string& id) const;
    void ShowFirst(const CString& text);
    std::string IconKeyOf(TreeData* node) const;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    LRESULT OnCommit(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeChosen(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    Source m_source;
    std::unique_ptr<CMonitorTreeEx> m_pTree;
    std::unique_ptr<CDynEvtButton> m_pOkButton;
    HWND m_hPopup = nullptr;
    // The monitor type of a statistic tree (refills keep to it); empty for the others.
    std::string m_strMonitorType;
};
