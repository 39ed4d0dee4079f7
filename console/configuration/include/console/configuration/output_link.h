// What a link of the property-check output page does. The part of the address after its last
// ":" names the page's own actions; any other link names a file below the program folder by
// the address from its seventh character (after "about:"), which the dialog opens with the
// desktop's document opener. Such a file must stay inside the program folder and must not be a
// program: no absolute path, no "..", no scheme or drive (no ":"), an existing regular file, no
// execute permission and no extension of a program or script.
#pragma once

#include <string>

enum class OutputLinkAction {
    kCheck,           // "check.html": run the checks
    kGetProperties,   // "GetPro.html": fetch the properties again
    kDeviceSettings,  // "DevSet.html": close and edit the device's settings
    kBlank,           // "blank": the navigation goes ahead
    kOpenFile,        // open `file` (a full path inside the program folder)
    kRefused,         // not a file the page may open: text 61249
};

OutputLinkAction ClassifyOutputLink(const std::string& address, const std::string& programFolder,
                                    std::string& file);
