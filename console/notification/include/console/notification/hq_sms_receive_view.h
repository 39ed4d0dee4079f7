// CHqSmsReceiveView: the page of the SMS receivers (page code 74), one of the notification settings
// pages; it adds and edits receivers as the receiver pages do.
#pragma once

#include "console/notification/hq_receiver_page.h"

class CHqSmsReceiveView : public CHqReceiverPage {
public:
    static constexpr int kPageCode = 74;
    CHqSmsReceiveView();
};
