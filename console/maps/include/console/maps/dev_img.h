// A picture set: one picture per state replacing a monitored object's pictures on one map.
// Stored as a server-named sub-key of "<map>.prop.devimg" ("id", "updatetime", "format" and one
// blob per state name) and copied to "devimg/<map>/<set id>/<state>.<format>" with the copy's
// stamp in "devimg/<map>/<set id>/update.ini" (section "main", value "updatetime").
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

class CMapKeys;

class CDevImg {
public:
    CDevImg();
    // The editor's form: edit state, object id, format, stamp.
    CDevImg(int editState, const std::string& id, const std::string& format,
            const std::string& updateTime);

    std::string m_strUpdateTime;          // "updatetime"
    std::string m_strId;                  // "id": the object the set is for
    std::string m_strKey;                 // full key name; empty until first saved
    std::string m_strFormat;              // "format": picture extension without the dot
    std::list<std::string> m_stateNames;  // "red", "yellow", "green", "disable", "gray"
    int m_nEditState = 3;

    // Sets the key and reads the texts; true when the key was reached and both the id and the
    // stamp are not empty.
    bool Load(CMapKeys& keys, const std::string& key);
    bool LoadFromCache(CMapKeys& keys, const std::string& key) { return Load(keys, key); }
    // Writes each state picture that can be read whole from its file, then the texts.
    int Save(CMapKeys& keys, const std::string& mapId);
    int Create(CMapKeys& keys, const std::string& mapId);
    // Copies the pictures from the server when the copy's stamp differs; 1 when copied.
    int SyncFiles(CMapKeys& keys, const std::string& mapId);
    // The picture of a display state: "gray" for 0 and 5, "yellow" 2, "red" 3, "green" else.
    std::string GetStateImagePath(int state, const std::string& mapId) const;

    // Folders and files of the set's copy.
    std::string SetFolder(const std::string& mapId) const;
    std::string StateFile(const std::string& state, const std::string& mapId) const;
};

using DevImgMap = std::map<std::string, std::unique_ptr<CDevImg>>;

// <devimg>/<map>, the folder of one map's pictures.
std::string MapPictureFolder(const std::string& mapId);
// The "updatetime" of `section` in an update.ini, read whole ("" when missing).
std::string ReadPictureStamp(const std::string& iniPath, const std::string& section);
bool WritePictureStamp(const std::string& iniPath, const std::string& section,
                       const std::string& stamp);
