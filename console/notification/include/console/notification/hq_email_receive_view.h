// CHqEmailReceiveView: the page of the e-mail receivers (page code 71), one of the notification
// settings pages; it adds and edits receivers as the receiver pages do.
#pragma once

#include "console/notification/hq_receiver_page.h"

class CHqEmailReceiveView : public CHqReceiverPage {
public:
    static constexpr int kPageCode = 71;
    CHqEmailReceiveView();
};
