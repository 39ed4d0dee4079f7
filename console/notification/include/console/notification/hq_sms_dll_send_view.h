// CHqSmsDllSendView: the page of the SMS sending libraries (page code 73), one of the
// notification settings pages. Beyond the family it adds and edits libraries through the
// library dialog and tells the alert service of each change ("SMSCustAdd", "SMSCustEdit" with
// the library's id). A library is listed, and an edit replaces it, only once the server accepted
// the save; an edit keeps the library's id whatever the answer names.
#pragma once

#include "console/notification/hq_notification_page.h"

class CHqSmsDllSendView : public CHqNotificationPage {
public:
    static constexpr int kPageCode = 73;
    CHqSmsDllSendView();

    void AddLibrary();
    void EditLibrary();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
