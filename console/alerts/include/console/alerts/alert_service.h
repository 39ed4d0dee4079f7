// The alert service's requests, HTTP GETs to the web service of the console's server at the
// login's web port (the data host's GetServerAddress and GetWebPort):
//   /getgroup.se?server=127.0.0.1          the groups ("m_lstGroupData is empty", "error", JSON)
//   /getlist.all?server=<server>           the rules ("m_lstAlert is empty", "", "error", JSON)
//   /addgroup.se?content=<group JSON>      a new group: its id, or "error"
//   /addgroup.se?groupid=<id>              deletes the group: "error" or anything else
//   /changestate.all?groupid=&alertid=&state=   switches a rule off (1) or on (0)
// A request fails when it cannot be sent, its reply cannot be read, or the reply is "error".
// The group list's query is always the literal text: it means "this server" to the service.
//
// Requests block the calling (user-interface) thread for the HTTP client's time-outs.
#pragma once

#include <string>

namespace alerts {

class CAlert;

// Sends "http://<server>:<web port>" + `pathAndQuery`; true with the reply's text when it was
// sent and read (whatever it says). A positive `readTimeout` (seconds) replaces the HTTP client's
// own bound on the reply.
bool AskAlertService(const std::string& server, const std::string& pathAndQuery, std::string& reply,
                     int readTimeout = 0);
// Creates a group named by the carrier's Label; the new id (also set into the carrier's AlertId
// and GroupId), or -1 when the service refused or could not be reached. A reply that does not
// start with a number gives 0.
int AddAlertGroup(CAlert& carrier);
// The group JSON the create request carries, percent-encoded for the query.
std::string EncodedGroupJson(const std::string& name);
// The leading decimal number of a reply (0 when it does not start with one).
int ReplyNumber(const std::string& reply);

}  // namespace alerts
