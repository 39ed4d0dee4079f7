// The folder the site chart panels save their pictures into for the record list's Excel export:
// a sub-folder of the operator's private temporary folder (console/common's
// private_temp_folder.h) named after the monitor's id made safe (letters, digits, '.', '_' and
// '-' kept, anything else '_', no ".."), so an id from the server never names a place outside
// it. Pictures are "<n>.png" from 1 in chart order; only those are ever removed, then the
// folder when nothing else is left in it. Any thread; nothing is locked.
#pragma once

#include <string>
#include <vector>

namespace site_pictures {

// The sub-folder's name for a node id.
std::string FolderName(const std::string& nodeId);

// The folder of `nodeId`'s pictures (no trailing '/'); empty when the private folder is refused.
std::string FolderOf(const std::string& nodeId);

// Makes the folder (0700) or, when it stands already, removes the pictures a former export left
// in it. The folder's path, or empty when it cannot be made (the export then stops).
std::string PrepareFolder(const std::string& nodeId);

// The pictures in the folder ("<n>.png", plain files), in the order of n.
std::vector<std::string> ListPictures(const std::string& folder);

// Removes the listed pictures, then the folder when it is empty. True when the folder is gone.
bool RemovePictures(const std::string& folder, const std::vector<std::string>& pictures);

}  // namespace site_pictures
