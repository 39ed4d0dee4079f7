// EditDeviceRequest: the operator edits a device's settings (address, credentials, the other
// properties of its device type). The dialog is CDeviceSetDlg, or CUnixDeviceDialog for the Unix
// server types, owned by the configuration area. It changes the object in place; the opener
// saves it to the server after IDOK.
#pragma once

#include <string>

class CCommObj;

struct EditDeviceRequest {
    // In: the device's object (the document's; edited in place, never freed), 1 when the user
    // may only look at it, the dialog's title, whether the Unix server dialog is the one, the
    // two flags of the device dialog (the second set for syslog devices), and the entity the
    // dialog's form is made from: the device's key and its type as the template name.
    CCommObj* object = nullptr;
    int viewOnly = 0;
    std::string title;
    bool unixServer = false;
    int firstFlag = 1;
    int syslogFlag = 0;
    std::string entityKey;
    std::string templateName;
};
