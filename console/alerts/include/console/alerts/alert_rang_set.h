// CAlertRangSet: the scope page of the alert definition sheet (template 4009): the monitored
// objects the rule covers, as a check-box object tree (300, a CObjTree that loads children when
// first expanded). Set up once, when the page is first shown: the root is the node the opener
// preset (a rule made for a selected object, its item starting checked) or else the document's
// root, the rule's scope ids start checked. Collected on OK, only when set up: a checked item
// gives its id (and nothing below it); a partly checked item whose children were never loaded
// keeps the scope's old ids below it; any other item gives what its children give. A page of a
// sheet: Enter and Escape are left to the dialog.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "console/controls/obj_tree.h"
#include "skin/controls/ds_dialog.h"

class CHqDataDocoment;
struct TreeData;

namespace alerts {

class CAlertRangSet : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4009;
    static constexpr UINT kTreeId = 300;
    static constexpr RECT kTreeRect = {7, 27, 527, 270};

    // `document`: the objects shown (the application's when null).
    explicit CAlertRangSet(CHqDataDocoment* document = nullptr)
        : CDSDialog(kTemplate, nullptr), m_pDocument(document) {}

    BOOL OnInitDialog() override;
    // The tree's first fill (what the sheet does when the tab is first shown).
    void SetupOnce();
    // Replaces the scope by the checked objects; nothing before the page was set up.
    void CollectScope();
    CObjTree& Tree() { return m_tree; }

    std::vector<std::string> m_scope;  // in: the rule's Scope; out: the new one
    TreeData* m_pRoot = nullptr;       // the preset root node (null: the document's root)
    int m_bRootPreset = 1;
    bool m_bInit = false;

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    void CollectBelow(CDSTreeCtrl::Node* first, std::vector<std::string>& out) const;

    CHqDataDocoment* m_pDocument;
    CObjTree m_tree;
};

}  // namespace alerts
