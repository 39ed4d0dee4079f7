// CDeviceSimplePropDialog (template 4040): a property page of the device settings, made from one
// page definition of the device type's template (<type>\Property\SelfGetProperty\<page>, or the
// same below _Comm; zqshowtype 1). One template-driven field per definition below it, bound to
// one branch of the dialog's copy of the device data tree: the branch holds one child per field,
// keyed by the field's key name, whose property of that name is the field's value. Collecting
// changes a child only when its value differs (and marks it changed), and makes a child only for
// a field that is not empty. Button 4017 is shown only when the definition names both a plug-in
// module and its export (zqdll, zqdllfun); it does nothing of its own. The page swallows Enter
// and Escape.
//
// Ownership: the page owns its fields; the branch belongs to the dialog's data copy, the page
// definition to the dialog's template. User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "console/configuration/template_fields.h"
#include "skin/controls/ds_dialog.h"

class EntityTemplateData;
class EntityTreeNode;

class CDeviceSimplePropDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4040;
    static constexpr int kPluginButton = 4017;

    CDeviceSimplePropDialog();
    ~CDeviceSimplePropDialog() override;

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    // Binds the page to `node` and `definition` and builds the fields from the local tree file
    // (none when the definition lacks its type path or property path, or its key is missing);
    // hides 4017 unless the definition names both zqdll and zqdllfun.
    void Bind(void*& treeFile, EntityTreeNode* node, const EntityTemplateData* definition);
    // Makes the fields' rows with ids from `idBase` on: the bottom of the last one (20 without
    // fields).
    int LayoutFields(int idBase) { return LayoutTemplateFields(this, m_fields, idBase); }
    // Shows the branch's values; a field without one keeps its default.
    void ShowValues();
    // Writes the fields into the branch; false at the first field whose check fails (the
    // fields after it are not collected).
    bool CollectValues();
    // Button 4017 to the page's bottom-left corner, after the page was sized.
    void PlacePluginButton();

    const TemplateFieldList& Fields() const { return m_fields; }
    EntityTreeNode* Node() const { return m_pNode; }
    const EntityTemplateData* Definition() const { return m_pDefinition; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    EntityTreeNode* m_pNode = nullptr;
    const EntityTemplateData* m_pDefinition = nullptr;
    TemplateFieldList m_fields;
};
