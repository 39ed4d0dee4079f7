// Installing a picture set for map objects, apart from its dialog (CSelectDevImgDialog): the
// four state pictures the operator chose are checked, then copied with the disable picture into
// each object's folder below the map's picture folder, where the map's picture sets are read
// (CDevImg, console/maps/dev_img.h: <program>/devimg/<map>/<object>/<state>.<extension>, every
// server-given name made one safe file-name component).
#pragma once

#include <string>
#include <vector>

struct DevImgPictures {
    std::string green;
    std::string yellow;
    std::string red;
    std::string gray;
    std::string disable;
};

// Texts of the first picture not given or not an existing file.
constexpr int kTextNoGreenPicture = 112;
constexpr int kTextNoYellowPicture = 34258;
constexpr int kTextNoRedPicture = 33334;
constexpr int kTextNoGrayPicture = 33844;

// The text id for the first of green, yellow, red and gray that is empty or not an existing
// file (a folder does not count); 0 when all four are there.
int FirstMissingDevImgText(const DevImgPictures& pictures);

// The extension the set's files get: what follows the last dot of the green picture's file name
// (not of its folders), when that dot is not the name's first character and what follows is
// letters and digits only; otherwise `previous`.
std::string DevImgExtension(const std::string& greenPath, const std::string& previous);

// For each kind, in order: makes the map's and the kind's folders when missing, then copies
// green, yellow, red, gray and disable over <state>.<extension> there. Returns the files
// copied; a file that cannot be copied is skipped without a message.
int InstallDevImgSet(const std::string& setName, const std::vector<std::string>& kinds,
                     const DevImgPictures& pictures, const std::string& extension);
