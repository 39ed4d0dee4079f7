/*
 * Keeps track of which drawing page is shown and replaces it on navigation, page choice, reload or
 * link. Navigate reads the main page first and changes members only once that worked; for a
 * frameset it then finds the drawing and hands it to ShowPagesOf, which builds the strip and ends
 * in LoadShown. SelectPage and Reload end there too: it checks the file against m_exportFolder,
 * replaces the tree and raises m_generation. m_pages and m_current must be set before LoadShown,
 * since it reads whatever ShownFile gives.
 */
#include "vml_export.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "vml_local_path.h"

namespace {

namespace fs = std::filesystem;

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Gathers frames in document order, those of nested framesets included. The pointers borrow from
// the tree, which must outlive `frames`; Navigate holds it in `main`.
void CollectFrames(const vml::Node& node, std::vector<const vml::Node*>& frames) {
    for (const auto& child : node.children) {
        if (child->name == "frame") frames.push_back(child.get());
        CollectFrames(*child, frames);
    }
}

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The page number of "vml_<n>.htm" (any case), 0 for another name.
int ShownPageNumber(const std::string& file) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole string is the name.
    const std::string name = file.substr(file.rfind('/') + 1);
    int number = 0;
    char tail[8] = {};
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::sscanf(lower.c_str(), "vml_%d.%7s", &number, tail) != 2) return 0;
    if (std::string(tail) != "htm" || number < 1 || number > 99) return 0;
    // sscanf is lenient, so the name is rebuilt and compared: "vml_07.htm" scans as 7 but differs
    // from "vml_7.htm" and gives 0.
    return lower == "vml_" + std::to_string(number) + ".htm" ? number : 0;
}

}  // namespace

CVmlExport::CVmlExport(std::string root) : m_root(std::move(root)) {}

bool CVmlExport::Navigate(const std::string& address, vml::PageResult* why) {
    const std::string file = vml::FileInside(address, m_root);
    if (file.empty()) {
        if (why != nullptr) *why = vml::PageResult::kUnreadable;
        return false;
    }
    auto main = std::make_shared<vml::Node>();
    const vml::PageResult result = vml::LoadPage(file, vml::CurrentPageLimits(), *main);
    if (why != nullptr) *why = result;
    if (result != vml::PageResult::kOk) return false;

    m_address = address;
    m_mainFile = file;
    m_exportFolder = FolderOf(file);
    m_frameName.clear();
    const vml::Node* frameset = main->Find("frameset");
    if (frameset == nullptr) {
        m_pages = {file};
        m_current = 0;
        m_shown = main;
        m_shownResult = result;
        ++m_generation;
        return true;
    }
    std::vector<const vml::Node*> frames;
    CollectFrames(*frameset, frames);
    std::string drawing;
    // Stays the name when no frame matches, so Reload still accepts it; a match replaces it by the
    // page's own spelling.
    m_frameName = "frmDrawing";
    for (const vml::Node* frame : frames) {
        const std::string* name = frame->Attribute("name");
        if (name == nullptr || !SameNoCase(*name, "frmDrawing")) continue;
        m_frameName = *name;
        if (const std::string* src = frame->Attribute("src"))
            drawing = vml::LinkedPageInside(*src, m_exportFolder, m_exportFolder);
        break;
    }
    // No matching frame, or a source that LinkedPageInside refused: "/d/plan.htm" leads to
    // "/d/plan.files/vml_1.htm". If that is missing, LoadShown records kUnreadable and Navigate
    // still returns true.
    if (drawing.empty()) {
        const std::string stem = fs::path(file).stem().string();
        drawing = m_exportFolder + "/" + stem + ".files/vml_1.htm";
    }
    ShowPagesOf(drawing);
    return true;
}

void CVmlExport::ShowPagesOf(const std::string& file) {
    m_pages.clear();
    m_current = 0;
    if (ShownPageNumber(file) > 0) {
        const std::string folder = FolderOf(file);
        for (int n = 1; n <= 99; ++n) {
            const std::string page = folder + "/vml_" + std::to_string(n) + ".htm";
            std::error_code error;
            // The size before the push is the index this page gets: with only 1 and 3 on disk and
            // 3 shown, m_current becomes 1. The next line lists the shown page even when it is
            // missing from disk.
            if (page == file) m_current = m_pages.size();
            if (page == file || fs::is_regular_file(page, error)) m_pages.push_back(page);
        }
    } else {
        m_pages.push_back(file);
    }
    LoadShown();
}

void CVmlExport::LoadShown() {
    auto shown = std::make_shared<vml::Node>();
    const std::string file = ShownFile();
    // A page outside the export (a link in the folder pointing away) is never read.
    std::error_code error;
    const fs::path canonical = fs::canonical(file, error);
    if (!error && vml::IsInside(canonical.string(), m_exportFolder))
        m_shownResult = vml::LoadPage(canonical.string(), vml::CurrentPageLimits(), *shown);
    else
        m_shownResult = vml::PageResult::kUnreadable;
    if (m_shownResult != vml::PageResult::kOk) *shown = vml::Node{};
    // The tree shown before is let go here, so a reference taken from Shown() must not be kept
    // across a load.
    m_shown = std::move(shown);
    ++m_generation;
}

std::string CVmlExport::ShownFile() const {
    return m_current < m_pages.size() ? m_pages[m_current] : std::string();
}

bool CVmlExport::SelectPage(std::size_t index) {
    if (index >= m_pages.size()) return false;
    m_current = index;
    LoadShown();
    return true;
}

bool CVmlExport::Reload(const std::string& frameName) {
    if (m_frameName.empty() || !SameNoCase(frameName, m_frameName)) return false;
    LoadShown();
    return true;
}

bool CVmlExport::Follow(const std::string& target) {
    if (!HasDocument()) return false;
    const std::string shown = ShownFile();
    const std::string from = shown.empty() ? m_exportFolder : FolderOf(shown);
    const std::string file = vml::LinkedPageInside(target, from, m_exportFolder);
    if (file.empty()) return false;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        std::error_code error;
        // Compares file identity rather than spelling; a strip page gone from disk gives false and
        // is passed over.
        if (fs::equivalent(m_pages[i], file, error)) return SelectPage(i);
    }
    // Read before any member changes, so an unreadable target leaves the shown page as it was.
    vml::Node page;
    if (vml::LoadPage(file, vml::CurrentPageLimits(), page) != vml::PageResult::kOk) return false;
    if (page.Find("frameset") != nullptr) return Navigate(file);
    if (m_frameName.empty()) {
        // No frames: the link replaces the page itself, within the same export.
        m_mainFile = file;
        m_address = file;
    }
    ShowPagesOf(file);
    return true;
}
