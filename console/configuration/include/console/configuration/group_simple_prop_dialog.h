// CGroupSimplePropDialog (template 4031): a property page of the group dialog, made from one
// page definition of the group template (_Group\Property\SelfGetProperty\<page> in the local
// tree file, zqshowtype 1): one template-driven field per definition below it, saved under the
// definition's key name. Button 4017 is shown only when the definition names both a plug-in
// module and its export (zqdll, zqdllfun); it does nothing of its own. The page swallows Enter
// and Escape.
//
// Ownership: the page owns its fields and the values it collected; the page definition belongs
// to the group dialog's template, the target object to the dialog's caller. User-interface
// thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/configuration/template_fields.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;
class EntityTemplateData;

class CGroupSimplePropDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4031;
    static constexpr int kPluginButton = 4017;

    CGroupSimplePropDialog();
    ~CGroupSimplePropDialog() override;

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    // Takes the page definition and builds the fields from the local tree file (none when the
    // definition lacks its type path or property path, or its key is missing); hides 4017
    // unless the definition names both zqdll and zqdllfun.
    void BuildFields(void*& treeFile, const EntityTemplateData& definition);
    // Makes the fields' rows with ids from `idBase` on: the bottom of the last one.
    int LayoutFields(int idBase) { return LayoutTemplateFields(this, m_fields, idBase); }
    // Shows the target object's stored values; a field without one keeps its default.
    void ShowValues();
    // Reads every field back; false at the first one whose check fails (the values read before
    // it stay in the map).
    bool CollectValues();

    const TemplateFieldList& Fields() const { return m_fields; }
    const std::map<std::string, std::string>& Values() const { return m_values; }

    std::string m_strTitle;
    CCommObj* m_pObject = nullptr;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    TemplateFieldList m_fields;
    std::map<std::string, std::string> m_values;
};
