// HqTemplateEmail: the e-mail template page (centre page 29, bar TOOL_ALERTTEMPLATEEMIAL):
// columns name, subject line and body; the editor CEmailTemplate (captions 34270 add, 34630
// edit).
#pragma once

#include <memory>

#include "console/notification/hq_template_page.h"

class HqTemplateEmail : public HqTemplatePage {
    DECLARE_DYNAMIC(HqTemplateEmail)
public:
    static constexpr int kPageCode = 29;
    static constexpr const char* kBarKey = "TOOL_ALERTTEMPLATEEMIAL";
    static constexpr int kTextAddCaption = 34270;
    static constexpr int kTextEditCaption = 34630;

    HqTemplateEmail();
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    int AddCaption() const override { return kTextAddCaption; }
    int EditCaption() const override { return kTextEditCaption; }
    std::string CaptionText(int id) const override;
};
