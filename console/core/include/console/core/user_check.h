// The server's user check: one GET of usercheck.dyn on the web service, whose XML reply names
// the user and carries its rights and groups. Elements are taken by position, never by name:
// inside the root, a status element, the user element, the rights element (children 0-7 by
// position) and the groups element.
#pragma once

#include <string>

class CUser;

// Results of CheckUserOnServer.
constexpr int kUserCheckPassed = 0;
constexpr int kUserCheckNoConnection = 1;  // the request could not be sent
constexpr int kUserCheckRejected = 2;      // rejected, or no usable reply
// An HTTP answer other than 200 ("404 Not Found"): something answers at that port, but not the
// server's web service, so the user name and password were never checked.
constexpr int kUserCheckNoWebService = 3;

// Seconds the user check waits for each read of the reply (the HTTP client's own time-out).
void SetUserCheckTimeout(int seconds);

// The URL of the check: "http://<server>:<port>/usercheck.dyn?username=..&password=..&
// newverion=1&idc=<idc>", user name and digest percent-encoded as UTF-8.
std::string MakeUserCheckUrl(const std::string& userName, const std::string& digest,
                             const std::string& server, int webPort, int idc);

// The lowercase MD5 hex digest of a password: the form sent, and stored in the logged-in user.
std::string PasswordDigest(const std::string& password);

// Sends the check for `userName` with the digest of `password` and fills `user` from the reply
// (rights emptied first; the user's server address and stored password = the digest on
// success). A reply that fails part way may leave `user` partly filled; callers end the login.
int CheckUserOnServer(CUser& user, const std::string& userName, const std::string& password,
                      const std::string& server, int webPort, int idc);

// Fills `user` from the reply body (the part after the HTTP exchange); kUserCheckPassed or
// kUserCheckRejected. Exposed for the tests and the fuzz target.
int ReadUserCheckReply(CUser& user, const char* body, std::size_t length,
                       const std::string& server);
