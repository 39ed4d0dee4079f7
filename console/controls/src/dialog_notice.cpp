#include "console/controls/dialog_notice.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

void TellOperator(const DialogTeller& tell, unsigned textId) {
    const std::string text = GetDataHost().LoadText(static_cast<int>(textId));
    if (tell)
        tell(text);
    else
        ShowNoticeBox(text);
}
