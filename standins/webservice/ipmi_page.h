// The IPMI page of the web service: POST IpmiCtrl.mng, whose body is the command line of a
// chassis action, " power <option> -N <address> -U <user> -P <password>", with the options of
// the console's seven actions (-c cycle, -d down, -D soft down, -k cold reset of the controller,
// -o soft reset, -r hard reset, -u up). The stand-in has no controller to reach: its management
// controllers are the keys ZQ_INI\_STANDIN\ipmi\<address>, each with text properties user,
// password and power ("on" or "off"), and an action changes power as the real chassis would.
//
// The body is taken as seven words exactly (anything else, an unknown option, or a word with a
// control character is refused with "Error: invalid command"); a controller that is missing or
// whose login differs answers as an unreachable one would ("Error: Unable to establish IPMI v2
// / RMCP+ session"). The password is compared, never logged or answered.
#pragma once

#include <string>

#include "web_pages.h"

namespace standins::web {

HttpReply IpmiControl(const std::string& body, const PageContext& context);

}  // namespace standins::web
