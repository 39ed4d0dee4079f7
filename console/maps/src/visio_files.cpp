/*
 * Lays out the files of a Visio drawing below the program folder, fetches its archive from the key
 * store and reads or writes page texts. A drawing folder holds the archive, the main page and a
 * ".files" folder with the data XML and the numbered pages.
 */
#include "console/maps/visio_files.h"

#include <atomic>

#include "console/data/key_handle_pool.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/paths.h"

namespace {

constexpr unsigned kVisioZipKeyMode = 8;
// Atomic, so the limit can be changed while another thread reads a page. It is fetched anew for
// each read, so a change affects later reads.
std::atomic<std::uint64_t> g_visioPageLimit{32ull * 1024 * 1024};

std::string VisioPagesFolder(const std::string& folder, const std::string& page) {
    return tarvex::join_path(folder, page + ".files");
}

}  // namespace

// Cuts at the first dot, not the last: "net.v2.vsd" becomes "net". A name that starts with a dot
// is kept whole, because cutting it would leave nothing.
std::string VisioPageName(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

bool IsSafeVisioPageName(const std::string& page) {
    if (page.empty() || page == "." || page == "..") return false;
    // The length 3 is given because the set contains a null character, at which a plain C string
    // would end. The check matters since the page name goes into paths as it is, unlike drawing
    // names, which pass through MapFileComponent.
    return page.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string VisioFolder() { return tarvex::join_path(tarvex::program_folder(), "vio"); }

std::string VisioDrawingFolder(const std::string& name) {
    return tarvex::join_path(VisioFolder(), MapFileComponent(name));
}

std::string VisioArchivePath(const std::string& folder, const std::string& name) {
    return tarvex::join_path(folder, MapFileComponent(name));
}

std::string VisioMainPagePath(const std::string& folder, const std::string& page) {
    return tarvex::join_path(folder, page + ".htm");
}

std::string VisioDataXmlPath(const std::string& folder, const std::string& page) {
    return tarvex::join_path(VisioPagesFolder(folder, page), "data.xml");
}

// The exported page and the shown page differ only in their extension, "html" against "htm", so
// converting a page leaves its source in place.
std::string VisioExportedPagePath(const std::string& folder, const std::string& page, int n) {
    return tarvex::join_path(VisioPagesFolder(folder, page), "vml_" + std::to_string(n) + ".html");
}

std::string VisioShownPagePath(const std::string& folder, const std::string& page, int n) {
    return tarvex::join_path(VisioPagesFolder(folder, page), "vml_" + std::to_string(n) + ".htm");
}

int ExtractVisioZip(const std::string& server, const std::string& name, const std::string& folder) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return 0;
    if (ReopenSubKey(lease.Key(), "Visio\\" + name, kVisioZipKeyMode) != 1) return 0;
    vorn::VariableData value;
    if (GetKeyProperty(lease.Key(), "zip", value) != 1) return 0;
    // The type is checked before the binary length is asked for, and the length before anything is
    // written to disk.
    if (value.GetType() != vorn::VariableData::kBinary) return 0;
    if (static_cast<std::uint64_t>(value.GetBinaryLength()) > GetMapBlobLimit()) return 0;
    if (!WriteMapFile(VisioArchivePath(folder, name), MapBlobBytes(value))) {
        lease.m_pHandle->Close();
        return 0;
    }
    return 1;
}

void SetVisioPageLimit(std::uint64_t bytes) { g_visioPageLimit = bytes; }
std::uint64_t GetVisioPageLimit() { return g_visioPageLimit; }

int ReadTextFile(const std::string& path, std::string& text) {
    return ReadMapFile(path, text, GetVisioPageLimit()) ? 1 : 0;
}

int WriteTextFile(const std::string& path, const std::string& text) {
    return WriteMapFile(path, text) ? 1 : 0;
}
