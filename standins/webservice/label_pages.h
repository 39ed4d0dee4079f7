// The configuration label pages of the web service:
//   GetLabel.cfg?ID=<id>   the labels of the object `id` and of every object below it, as XML:
//                          <labels><label id= Label= Comment= nIndex= CreateTime=/>...</labels>
//                          with each attribute value percent-encoded (nIndex left out when the
//                          label has none)
//   SetLabel.cfg?ID=<id>&label=<label>&comment=<comment>
//                          a new label of the device `id`: the key "<id>.Label.<n>" (n the next
//                          free number below "<id>.Label") with Label, Comment, CreateTime (now)
//                          and nIndex (the newest record of the device's configuration log in
//                          "NetDevConfMgrLog" of zqdb, when it has one); answers "ok"
//   GetDeviceVir.cfg?ID=<id>&LABEL=<key>&Host=<host>
//                          the configuration the device's label "<id><key>" names (key
//                          ".Label.<n>"): the "NetDevConfMgrLog" record of its nIndex, when that
//                          record is the device's, its Config unpacked (a ZIP's first entry) or
//                          taken as it stands (a text field); an empty body otherwise. Host
//                          names the log database server; the stand-in has one, its own.
// A label is a device's: SetLabel refuses an id that is no device key, and a label or comment
// with control characters or over 255 bytes ("error" and nothing stored).
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

HttpReply GetLabelPage(const std::map<std::string, std::string>& query, const PageContext& context);
HttpReply DeviceLabelConfigPage(const std::map<std::string, std::string>& query,
                                const PageContext& context);
HttpReply SetLabelPage(const std::map<std::string, std::string>& query, const PageContext& context);

}  // namespace standins::web
