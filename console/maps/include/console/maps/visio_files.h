// Files of a Visio drawing below the program folder: the drawing's folder "vio/<name>", the
// archive written there from the drawing's "zip" and the unpacked export (the main page
// "<page>.htm" and the folder "<page>.files" with the shape data and the VML pages).
//
// Names come from the server, so they never name a path by themselves: the folder and the
// archive are the drawing's name as one file-name component (the maps' MapFileComponent), and
// the page name, which must match the export's own file names, is used only when it is one
// plain component ("", ".", "..", and names with '/', '\' or NUL are refused).
//
// Whole-file reads are bounded by the page limit (GetVisioPageLimit). Any thread: nothing here
// touches windows or shared state but the limit.
#pragma once

#include <cstdint>
#include <string>

// The drawing's page name: its name up to the first '.' when that point stands at position 1
// or later, else the whole name ("net.zip" -> "net", "a.b.zip" -> "a", ".zip" -> ".zip").
std::string VisioPageName(const std::string& name);
// Whether a page name may name files of the export: one component, not "." or "..".
bool IsSafeVisioPageName(const std::string& page);

// <program folder>/vio and <vio>/<component(name)>.
std::string VisioFolder();
std::string VisioDrawingFolder(const std::string& name);
// <drawing folder>/<component(name)>: the archive file.
std::string VisioArchivePath(const std::string& folder, const std::string& name);
// <drawing folder>/<page>.htm, <drawing folder>/<page>.files/data.xml, .../vml_<n>.html (the
// exported page) and .../vml_<n>.htm (the shown one).
std::string VisioMainPagePath(const std::string& folder, const std::string& page);
std::string VisioDataXmlPath(const std::string& folder, const std::string& page);
std::string VisioExportedPagePath(const std::string& folder, const std::string& page, int n);
std::string VisioShownPagePath(const std::string& folder, const std::string& page, int n);

// Writes the "zip" bytes of ZQ_INI "Visio\<name>" on `server` to VisioArchivePath(folder,
// name) through a leased handle. 1 when the file was written (an empty value gives an empty
// file); 0 for no handle, a missing key or "zip", a value that is no blob or above the map blob
// limit, or a file that cannot be written (the leased handle is then closed, so the pool opens
// a fresh one). Shows nothing.
int ExtractVisioZip(const std::string& server, const std::string& name, const std::string& folder);

// The largest page, shape data file or archive read whole (default 32 MiB).
void SetVisioPageLimit(std::uint64_t bytes);
std::uint64_t GetVisioPageLimit();

// Reads the whole file: 1 when it exists, is no larger than the page limit and was read whole;
// 0 otherwise (`text` is then left as it was).
int ReadTextFile(const std::string& path, std::string& text);
// Creates or truncates the file and writes `text`: 1, or 0 on any failure.
int WriteTextFile(const std::string& path, const std::string& text);
