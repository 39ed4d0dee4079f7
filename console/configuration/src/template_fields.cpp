#include "console/configuration/template_fields.h"

#include <list>

#include "arborstore/arborstore.h"
#include "console/controls/control_wnd.h"

namespace {

constexpr int kFirstFieldY = 20;

}  // namespace

void LoadTemplateFields(void*& treeFile, const std::string& pagePath, TemplateFieldList& fields) {
    fields.clear();
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(treeFile, key, "EntityTemplate", pagePath, 8) == 1) {
        std::list<std::string> names;
        ARB_SelectSubKeys(key, names);
        for (const std::string& name : names) {
            auto field = std::make_unique<CControlWnd>();
            field->LoadTemplate(key, (pagePath + "\\" + name).c_str(), "EntityTemplate");
            field->SetSaveName(name.c_str());
            fields.push_back(std::move(field));
        }
    }
    ARB_CloseARBHandle(key);
}

int LayoutTemplateFields(CWnd* page, TemplateFieldList& fields, int idBase) {
    int y = kFirstFieldY;
    int counter = idBase - 1;
    for (const auto& field : fields) {
        y = field->CreateControl(page, y, counter);
        field->SetValue(field->m_strDefault.c_str());
    }
    return y;
}
