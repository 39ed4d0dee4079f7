// CObjTree: a tree of the document's monitored objects (groups, devices, monitors) that loads an
// item's children when it is first expanded (a "loading" placeholder stands under every item
// whose children are not loaded yet) and lets the operator mark objects, with tri-state check
// boxes or as a single choice. Setting dialogs (device report, TopN, alert settings, task-server
// find) preset the marked objects by id, fill it from the document's root and read the marked
// objects back.
//
// Use: set the public fields, Create (window class "DS_TREECTRL", kStyle), InsertChildren with
// the root node, and on OK CollectCheckedObjects(DSTI_ROOTITEM, list). Items carry their node as
// data; the placeholder has none. Children are loaded once per item; collapsing keeps them.
// Notifications are the base's: 4 after an expand-button click, 6 after a check-box click.
//
// The document and the server whose templates give the icons are the application's unless a
// test gives others (UseDocument). User-interface thread only.
#pragma once

#include <list>
#include <string>

#include "skin/controls/ds_tree_ctrl.h"

class CHqDataDocoment;
struct TreeData;

class CObjTree : public CDSTreeCtrl {
public:
    static constexpr const char* kLoadingText = "loading";
    static constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

    CObjTree() = default;
    ~CObjTree() override;

    void UseDocument(CHqDataDocoment* document, std::string server);

    // The initial fill: `node` as the top item with `text`, checked when m_bCheckAll is set,
    // else in its preset state; then its children of at least `minimumKind`, each in its preset
    // state and (but for monitors) with a placeholder. 1.
    int InsertChildren(TreeData* node, const char* text, int minimumKind);
    // An item under `parent` (null: the top level) with `text` as text and tip, the node's icon
    // and `show` (the item and selection masks unless given), the node as data.
    Node* InsertNode(Node* parent, TreeData* node, const char* text, DWORD show = 0);
    // The marked objects below `item` (DSTI_ROOTITEM: the whole tree) appended to `out`: a
    // checked item gives its node; an indeterminate item whose children are loaded gives what
    // its children give; one whose children are not loaded yet gives each preset object below
    // it that the document holds, once, in preset order.
    void CollectCheckedObjects(Node* item, std::list<TreeData*>& out);

    // The preset state of a node: 4 (checked) when its id is preset; for a device or group
    // whose preset descendants (known to the document) are all its monitors 4, some of them 8;
    // else 0.
    int GetPresetState(TreeData* node);
    // The item checked when its parent item is, else in the preset state of its node.
    void ApplyPresetState(Node* item);
    // A device's children, a group's sum over its children; 0 for anything else.
    static int CountMonitors(TreeData* node);
    // Whether the node has a direct child of `kind` (never when its children-loaded value is
    // negative).
    static bool HasChildOfKind(TreeData* node, int kind);
    // The children of `node` under `item`, as the mode asks (see the source).
    void LoadChildren(TreeData* node, Node* item);
    static bool IsPlaceholder(const Node* item);

    std::list<std::string> m_presetIds;
    DWORD m_dwItemMask = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE;
    DWORD m_dwSelectMask = DSTIS_SHOW_CHECK;
    int m_nTargetKind = 1;
    int m_bCheckAll = 0;
    int m_nExcludedKind = -1;
    Node* m_pSingleItem = nullptr;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CHqDataDocoment& Document();
    std::string Server();
    void AddPlaceholder(Node* item);
    void CollectBelow(Node* first, std::list<TreeData*>& out);

    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
};
