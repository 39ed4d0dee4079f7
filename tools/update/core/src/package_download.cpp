/*
 * Downloads a package and hands over its bytes only after they match the server's offer list.
 * DownloadPackage calls FetchUrl twice on one origin, first for the package and then for the list,
 * and compares the digest found there with its own over the bytes received. `bytes` is cleared on
 * entry and filled by the last swap, so it stays empty for every result but kDone.
 */
#include "update/package_download.h"

#include <string>

#include "foundation/http/http_client.h"
#include "update/update_offer.h"

namespace {

// GET of one URL; `status` is the response's status, `body` its bytes when it came whole.
enum class Fetch { kNotSent, kNoHead, kBodyFailed, kRead };

Fetch FetchUrl(const std::string& url, int timeoutSeconds, long long maxBody, int& status,
               std::string& body) {
    vorn::HttpClient client;
    client.m_nTimeout = timeoutSeconds;
    client.SetMaxBodySize(static_cast<int>(maxBody));
    client.m_bFollowRedirects = false;  // the package and its list come from one origin
    if (client.Get(url.c_str()) != 1) return Fetch::kNotSent;
    if (client.ReadResponse() != 1) return Fetch::kNoHead;
    status = client.GetStatusCode();
    // Another status also counts as kRead, with `body` left untouched, so the caller must test
    // `status` before it uses the body.
    if (status != 200) return Fetch::kRead;
    if (client.ReadBody() != 1) return Fetch::kBodyFailed;
    int length = 0;
    const char* data = client.GetBody(&length);
    body.assign(data != nullptr && length > 0 ? data : "", length > 0 ? length : 0);
    return Fetch::kRead;
}

}  // namespace

DownloadResult DownloadPackage(const UpdateArguments& arguments, const UpdateLimits& limits,
                               std::string& bytes) {
    bytes.clear();
    if (arguments.packageSize <= 0 || arguments.packageSize > limits.maxPackageBytes ||
        arguments.packageSize > 0x7fffffff)
        return DownloadResult::kFailed;
    const std::string origin = "http://" + arguments.server + ":" + std::to_string(arguments.port);
    int status = 0;
    std::string package;
    // One byte more than announced is allowed to arrive, so that a longer body is seen as such.
    switch (FetchUrl(origin + arguments.objectPath, limits.httpTimeoutSeconds,
                     arguments.packageSize + 1, status, package)) {
        case Fetch::kNotSent:
            return DownloadResult::kNotSent;
        case Fetch::kNoHead:
        case Fetch::kBodyFailed:
            return DownloadResult::kFailed;
        case Fetch::kRead:
            break;
    }
    if (status == 404) return DownloadResult::kNotFound;
    if (status != 200 || static_cast<long long>(package.size()) != arguments.packageSize)
        return DownloadResult::kFailed;

    std::string list;
    // The list may take at most 1 << 20 = 1048576 bytes. `status` is overwritten here, so the
    // package's own status has to be judged before this call.
    if (FetchUrl(origin + "/get_client_update_info.cud", limits.httpTimeoutSeconds, 1 << 20, status,
                 list) != Fetch::kRead ||
        status != 200)
        return DownloadResult::kFailed;
    std::string digest;
    // The name looked up is the `name` parameter of the download URL, not programName.
    if (!FindOfferDigest(list.data(), list.size(), arguments.version,
                         QueryValue(arguments.objectPath, "name"), arguments.sizeText, digest) ||
        digest != PackageDigest(package))
        return DownloadResult::kFailed;
    bytes.swap(package);
    return DownloadResult::kDone;
}
