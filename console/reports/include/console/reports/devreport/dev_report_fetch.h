// Fetching a built device report for the report page: the page's index.html and the files it
// links by a plain relative name (its bar picture, a style sheet), read from the login's web
// service only, each within a bounded time and size, into a local folder the browser control
// shows. Nothing the page names can lead elsewhere: an absolute or climbing link, another host
// or scheme is left out, and the report's folder name goes into the address as one component.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dev_report_fetch {

// The names a report page links with src="..." or href="..." that are one plain file name
// (letters, digits, "-_.", not starting with '.'), each once, in the order met.
std::vector<std::string> LinkedFiles(const std::string& html);

// One GET: the HTTP status (200 with `body`) or a negative code when nothing was read.
using Getter = std::function<int(const std::string& url, std::string& body)>;

struct Result {
    bool ok = false;
    std::string indexPath;  // the local index.html
    std::string failedUrl;  // what did not read
    int status = 0;
};

// Reads the report of definition `definition` named `file` from http://server:port into
// `folder` (made when missing; the files there are replaced). ok once index.html was read;
// a linked file that does not read is left out of the folder.
Result FetchReport(const std::string& server, int port, int definition, const std::string& file,
                   const std::string& folder, const Getter& get);

// The console's getter: the foundation's HTTP client, `timeoutSeconds` per read, at most
// `maxBytes` of body, no redirect followed.
Getter HttpGetter(int timeoutSeconds, int maxBytes);

}  // namespace dev_report_fetch
