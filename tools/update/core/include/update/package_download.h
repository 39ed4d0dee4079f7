// Fetching the package: one GET of the download URL, accepted only as status 200 with exactly
// the announced number of bytes, then the offer list of the same host and port
// (/get_client_update_info.cud) must list the version and name with that size and the
// package's digest. Nothing that fails a check is kept.
#pragma once

#include <string>

#include "update/update_arguments.h"
#include "update/update_limits.h"

enum class DownloadResult {
    kDone,
    kNotSent,   // the request could not be sent ("下载失败！")
    kNotFound,  // 404 ("升级文件不存在！")
    kFailed,    // any other status, a short or long body, an unlisted or wrong digest
};

DownloadResult DownloadPackage(const UpdateArguments& arguments, const UpdateLimits& limits,
                               std::string& bytes);
