// The help file of a plug-in dialog: `EntityTemplate\zqhelp\<help id>` property `zqhelpfile` on
// the data server the export was called with. The name is only ever handed to the skinned
// dialog's help setting, whose opener refuses anything but a help file of the help folder.
#pragma once

#include <string>

namespace tarvex::plugins {

// 1 with `out` set to the property's text form; 0 without a server, when the key does not
// open or the property is missing (`out` unchanged).
int ReadMonitorHelpFile(int helpId, std::string& out, const std::string& server);

}  // namespace tarvex::plugins
