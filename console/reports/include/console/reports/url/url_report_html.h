// The pieces of a URL availability report page: a monitor's address as a link (only http and
// https addresses link; one without a scheme is taken as http) and as the shown text, both
// escaped, and a figure cell's text.
#pragma once

#include <string>

// The address the link goes to: the address itself when it begins with "http://" or "https://"
// (any case), "http://" before an address without a scheme, empty for any other scheme.
std::string UrlLinkTarget(const std::string& url);
// The shown text of an address, escaped, with "<br>" before its 20th character when it is
// longer than 20 (moved back to the start of a multi-byte character).
std::string UrlLinkText(const std::string& url);
// The address cell: an anchor to the target, or the text alone when it does not link.
std::string UrlLinkCell(const std::string& url);

// The file name (without ".png") of a monitor's pie: its id with every character other than
// letters, digits, '.', '-' and '_' made '_', and a leading '.' made '_', so a server's id can
// never name a file outside the report folder.
std::string UrlChartName(const std::string& monitorId);
