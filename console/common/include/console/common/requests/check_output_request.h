// CheckOutputRequest: the report of what the console learns about a device it has just added,
// shown as a page: the answers of the device type's property self-get plug-ins, and on request
// the results of the type's property checks, with a way to the device's settings when what it
// learns shows them wrong. The dialog is COutPutDlg, owned by the configuration area. The opener
// that fetches the self-get properties points their worker at the dialog (message 2118) once it
// runs.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct CheckOutputRequest {
    // In: the device's id (an object of the data document), the self-get requests (DLL,
    // function) of its type, and whether the OK button shows once the first report came.
    std::string deviceId;
    std::vector<std::pair<std::string, std::string>> requests;
    bool showOk = false;
    // Out: 1 when the operator closed the dialog with OK; 0 when it closed itself (a fetch that
    // ended without a report) or was cancelled.
    int operatorOk = 0;
    // Out: true when the operator asked from the page for the device's settings instead (the
    // dialog then closed with IDOK and operatorOk 1): the opener edits the device before its
    // monitors are chosen.
    bool openDeviceSettings = false;
};
