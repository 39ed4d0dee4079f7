#include "console/notification/hq_template_msg.h"

#include "console/data/data_host.h"
#include "console/data/message_templates.h"
#include "console/notification/msg_template.h"

IMPLEMENT_DYNAMIC(HqTemplateMsg, HqTemplatePage)

HqTemplateMsg::HqTemplateMsg() : HqTemplatePage(kSmsTemplate, kBarKey) {
    m_runEditor = [this](const std::string& caption, Template& tpl) {
        CMsgTemplate editor(this);
        editor.m_strCaption = caption;
        if (caption != GetDataHost().LoadText(kTextAddCaption)) {
            editor.m_strName = tpl.name;
            editor.m_strContent = tpl.content;
        }
        if (editor.DoModal() != IDOK) return false;
        tpl = {editor.m_strName, std::string(), editor.m_strContent};
        return true;
    };
}

std::unique_ptr<CHqCenterChildView> HqTemplateMsg::Make() {
    return std::make_unique<HqTemplateMsg>();
}

std::string HqTemplateMsg::CaptionText(int id) const {
    return id == kTextAddCaption ? GetDataHost().LoadText(kTextAddCaption)
                                 : GetDataHost().LoadText(kTextEditCaption);
}
