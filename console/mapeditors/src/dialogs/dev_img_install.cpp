#include "console/mapeditors/dev_img_install.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "console/maps/dev_img.h"
#include "console/maps/map_files.h"

int FirstMissingDevImgText(const DevImgPictures& pictures) {
    const std::pair<const std::string*, int> order[] = {
        {&pictures.green, kTextNoGreenPicture},
        {&pictures.yellow, kTextNoYellowPicture},
        {&pictures.red, kTextNoRedPicture},
        {&pictures.gray, kTextNoGrayPicture},
    };
    for (const auto& [path, text] : order)
        if (path->empty() || !MapFileExists(*path)) return text;
    return 0;
}

std::string DevImgExtension(const std::string& greenPath, const std::string& previous) {
    const std::size_t slash = greenPath.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? greenPath : greenPath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return previous;
    const std::string extension = name.substr(dot + 1);
    for (char c : extension)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) return previous;
    return extension;
}

int InstallDevImgSet(const std::string& setName, const std::vector<std::string>& kinds,
                     const DevImgPictures& pictures, const std::string& extension) {
    const std::pair<const char*, const std::string*> files[] = {
        {"green", &pictures.green}, {"yellow", &pictures.yellow},   {"red", &pictures.red},
        {"gray", &pictures.gray},   {"disable", &pictures.disable},
    };
    int copied = 0;
    for (const std::string& kind : kinds) {
        CDevImg set;
        set.m_strId = kind;
        set.m_strFormat = extension;
        MakeMapFolder(MapDevImgFolder());
        MakeMapFolder(MapPictureFolder(setName));
        MakeMapFolder(set.SetFolder(setName));
        for (const auto& [state, source] : files) {
            std::error_code error;
            if (std::filesystem::copy_file(*source, set.StateFile(state, setName),
                                           std::filesystem::copy_options::overwrite_existing,
                                           error))
                ++copied;
        }
    }
    return copied;
}
