// Where fault reports are written: the templates below "Report/faultreport/" and the report
// folders below "tmp/<report id>/<build time>" of the program folder (interactive builds) or of
// the installation folder (scheduled ones). Report folders are named only from the numeric id
// and the build time made safe, never from a server's text, and a deletion refuses any folder
// that is not such a report folder.
#pragma once

#include <string>

namespace alerts {

// The program folder (interactive) or the installation folder, ending in a separator; empty
// when the installation folder is unknown.
std::string FaultReportBase(int interactive);
// "<base>Report/faultreport/".
std::string FaultTemplateFolder(int interactive);

// The build time's text (the console's time pattern) with every character other than letters,
// digits, '-' and '_' made '-': "2026-12-30 18:40:00" -> "2026-12-30-18-40-00".
std::string FaultFolderTimeName(const std::string& timeText);

// Makes "<base>tmp/<id>/<name>", or, when that exists, the first of "<name>-2", "<name>-3", ...
// that does not, so two builds in one second never share a folder. True with `folder` set.
bool MakeFaultReportFolder(const std::string& base, int reportId, const std::string& name,
                           std::string& folder);

// Deletes the files of a report folder, then the folder (sub-folders are left, and the folder
// with them). Refuses, deleting nothing, any folder that is not "<base>tmp/<digits>/<name>" of
// the program or the installation folder (resolved, so ".." and links do not lead out). True
// when the folder itself was removed.
bool DeleteReportFolder(const std::string& folder);

}  // namespace alerts
