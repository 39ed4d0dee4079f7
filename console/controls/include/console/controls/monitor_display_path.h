// How the record export names an object in a state description: "<owner>\<object>" with the
// display names of the document's nodes (the owner is the entity the object's id belongs to);
// for an object the document does not hold, "<owner> 的 <object>" with the names the server's
// ZQSE tree keeps. Empty when a name cannot be had (an owner without node, a key that does not
// open). The server is reached through a leased key handle, returned at the end.
#pragma once

#include <string>

std::string GetMonitorDisplayPath(const std::string& id, const std::string& server);
