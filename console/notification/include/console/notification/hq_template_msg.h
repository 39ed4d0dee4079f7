// HqTemplateMsg: the SMS template page (centre page 28, bar TOOL_ALERTTEMPLATEMSG): columns
// name and text; the editor CMsgTemplate (captions 34757 add, 34009 edit).
#pragma once

#include <memory>

#include "console/notification/hq_template_page.h"

class HqTemplateMsg : public HqTemplatePage {
    DECLARE_DYNAMIC(HqTemplateMsg)
public:
    static constexpr int kPageCode = 28;
    static constexpr const char* kBarKey = "TOOL_ALERTTEMPLATEMSG";
    static constexpr int kTextAddCaption = 34757;
    static constexpr int kTextEditCaption = 34009;

    HqTemplateMsg();
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    int AddCaption() const override { return kTextAddCaption; }
    int EditCaption() const override { return kTextEditCaption; }
    std::string CaptionText(int id) const override;
};
