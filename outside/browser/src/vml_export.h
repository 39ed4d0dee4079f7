// CVmlExport: the drawing export a viewer shows, apart from the window: the main page
// navigated to, the page shown in its drawing frame, the export's other pages (the strip), and
// the reloads and links that change them. Every file it reads lies inside the export's folder,
// itself inside the drawings folder it was made with. One thread (the viewer's).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vml_page.h"

class CVmlExport {
public:
    // `root`: the folder navigations must stay in (canonical), normally vml::DrawingsFolder().
    explicit CVmlExport(std::string root);

    // Shows the page at `address` (a path or "file:" address inside the root). A frameset shows
    // its frame "frmDrawing" (any case) when that frame's source is a page of the export, else
    // "<main page name>.files/vml_1.htm"; another page shows itself. False (nothing changes)
    // when the address is outside the root or the main page cannot be read; `why` says which.
    bool Navigate(const std::string& address, vml::PageResult* why = nullptr);

    // A link the host did not cancel: shown when it names, relative to the shown page, another
    // page of the export (a page of the strip, another frameset, or another page for the drawing
    // frame). False for anything else (a scheme, an absolute path, a file outside the export).
    bool Follow(const std::string& target);

    // Reads the frame named `frameName` (the drawing frame's name, any case) again from disk.
    // False when no frame of that name is shown.
    bool Reload(const std::string& frameName);

    // The pages of the strip: every "vml_<n>.htm" (n 1 to 99) beside the shown page when it is
    // one of them, else the shown page alone.
    const std::vector<std::string>& Pages() const { return m_pages; }
    std::size_t CurrentPage() const { return m_current; }
    bool SelectPage(std::size_t index);

    bool HasDocument() const { return !m_mainFile.empty(); }
    const std::string& Address() const { return m_address; }
    const std::string& MainFile() const { return m_mainFile; }
    const std::string& ExportFolder() const { return m_exportFolder; }
    // The drawing frame's name; empty when the main page is no frameset.
    const std::string& FrameName() const { return m_frameName; }
    // The shown page's file (empty when the drawing frame names no readable page) and tree.
    std::string ShownFile() const;
    const vml::Node& Shown() const { return *m_shown; }
    vml::PageResult ShownResult() const { return m_shownResult; }
    // Grows at every change of what is shown (a new tree to draw).
    std::uint64_t Generation() const { return m_generation; }

private:
    void ShowPagesOf(const std::string& file);
    void LoadShown();

    std::string m_root;
    std::string m_address;
    std::string m_mainFile;
    std::string m_exportFolder;
    std::string m_frameName;
    std::vector<std::string> m_pages;
    std::size_t m_current = 0;
    std::shared_ptr<vml::Node> m_shown = std::make_shared<vml::Node>();
    vml::PageResult m_shownResult = vml::PageResult::kUnreadable;
    std::uint64_t m_generation = 0;
};
