// CEditPropertyDialog: the modal editor of one property of a device's entity data (template
// 4039). The caller sets m_pPropData (the entity node, which may be null, and the template record
// of the property) and runs it; the dialog shows one label and one edit per value, rows 25
// pixels apart from y 20, sizes itself to them and, on OK, writes the changed texts into the
// entity nodes (marking each changed node edited) or makes new nodes for values that had none.
//
// By the record's property type (m_nPropType):
//   2  a set of sub-properties: one row per sub-record of type 0, its value the property named by
//      the last path part of the first child of the entity node with the sub-record's path; on OK
//      a changed value is written there, and a filled value without such a child becomes a new
//      node, appended to the entity node's children (or, without entity node, to m_newNodes);
//   1  attributes: only for an entity node that is no table (kind 1): one row per attribute,
//      labelled "<label>(<unit>)" when the attribute has a unit, its value the node's property of
//      the attribute's name;
//   0  one value: the node's property named by its own last path part; filled without an entity
//      node it becomes a new node in m_newNodes.
// The caller takes the nodes of m_newNodes over (it empties the list); what is left is freed
// with the dialog. Generated controls take ids from 1000000 up. User-interface thread only.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/controls/pro_edit_wnd.h"
#include "skin/controls/ds_dialog.h"

class CDevPropData;
class EntityTreeNode;

class CEditPropertyDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4039;
    static constexpr UINT kFirstControlId = 1000000;
    static constexpr int kFirstRowTop = 20;
    static constexpr int kRowStep = 25;
    static constexpr int kHeightBelowRows = 100;
    static constexpr int kButtonsAboveBottom = 17;

    using Rows = std::list<std::unique_ptr<CProEditWnd>>;

    explicit CEditPropertyDialog(CWnd* parent = nullptr);
    ~CEditPropertyDialog() override;

    // The base's set-up, the rows, then centred.
    BOOL OnInitDialog() override;
    // ApplyRows, then the dialog ends with IDOK.
    void OnOK() override;

    // The rows the property gives, in order, without windows; none without a property pair.
    static void CollectRows(const CDevPropData* pair, Rows& rows);
    // Writes the texts (name of the row, text of its edit; in row order) into the property:
    // changed values into the existing nodes (marked edited), filled values without a node into
    // new nodes (see above).
    static void ApplyTexts(const CDevPropData* pair,
                           const std::vector<std::pair<CString, CString>>& texts,
                           std::list<EntityTreeNode*>& newNodes);

    // The rows of the property pair, each with its windows, then FitToRows.
    void BuildRows();
    // The row's label (when not empty) and edit at y; the next row's y (y itself for a hidden
    // row, which gets nothing).
    int AddRow(CProEditWnd& row, int y);
    // Height y + 100 at the same width; OK and Cancel moved to 17 pixels above the bottom edge;
    // centred.
    void FitToRows(int y);
    // ApplyTexts with the rows' edit texts.
    void ApplyRows();

    CDevPropData* m_pPropData = nullptr;
    std::list<EntityTreeNode*> m_newNodes;
    Rows m_rows;

private:
    UINT m_nNextId = kFirstControlId;
};
