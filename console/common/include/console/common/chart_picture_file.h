// ChartPictureFile: the file a page saves its chart picture to before an export puts the
// picture into a workbook: a new name in the operator's private temporary folder
// (private_temp_folder.h), never a fixed name in a shared place, removed again when the object
// goes (after the export read it). The name is made by the console, never from a node's name.
//
// Made and dropped on the page's thread.
#pragma once

#include <string>

class ChartPictureFile {
public:
    // Picks the path (empty when the private folder is refused: the page then exports no
    // picture). `extension` without its dot ("png").
    explicit ChartPictureFile(const std::string& extension = "png");
    ~ChartPictureFile();  // removes the file when one was written there
    ChartPictureFile(const ChartPictureFile&) = delete;
    ChartPictureFile& operator=(const ChartPictureFile&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
