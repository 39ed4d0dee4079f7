#include "skin/controls/ds_messages.h"

#include "platform/window.h"

namespace skin {

UINT DsmPaintBackground() {
    static const UINT message = RegisterWindowMessage("DSM_PAINTBACKGROUND");
    return message;
}

UINT DsmBackgroundChanged() {
    static const UINT message = RegisterWindowMessage("DSM_BACKGROUNDCHANGED");
    return message;
}

}  // namespace skin
