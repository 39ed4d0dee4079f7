#include "console/notification/hq_template_email.h"

#include "console/data/data_host.h"
#include "console/data/message_templates.h"
#include "console/notification/email_template.h"

IMPLEMENT_DYNAMIC(HqTemplateEmail, HqTemplatePage)

HqTemplateEmail::HqTemplateEmail() : HqTemplatePage(kEmailTemplate, kBarKey) {
    m_runEditor = [this](const std::string& caption, Template& tpl) {
        CEmailTemplate editor(this);
        editor.m_strCaption = caption;
        if (caption != GetDataHost().LoadText(kTextAddCaption)) {
            editor.m_strName = tpl.name;
            editor.m_strTitle = tpl.title;
            editor.m_strContent = tpl.content;
        }
        if (editor.DoModal() != IDOK) return false;
        tpl = {editor.m_strName, editor.m_strTitle, editor.m_strContent};
        return true;
    };
}

std::unique_ptr<CHqCenterChildView> HqTemplateEmail::Make() {
    return std::make_unique<HqTemplateEmail>();
}

std::string HqTemplateEmail::CaptionText(int id) const {
    return id == kTextAddCaption ? GetDataHost().LoadText(kTextAddCaption)
                                 : GetDataHost().LoadText(kTextEditCaption);
}
