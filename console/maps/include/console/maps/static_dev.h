// A static device: a picture with a caption on a map, bound to no monitored object. Stored as a
// server-named sub-key of "<map>.prop.static" ("text", "updatetime", "format", the blob "img"
// and the read-only "haveimg") and copied to "devimg/<map>/<key>.<extension>", its stamp in
// the section named by its key of "devimg/<map>/update.ini".
#pragma once

#include <list>
#include <memory>
#include <string>

class CMapKeys;

class CStaticDev {
public:
    std::string m_strText;        // "text": caption
    std::string m_strUpdateTime;  // "updatetime"
    int m_bHaveImg = 0;           // "haveimg": 1 only for the stored value 1; never written
    std::string m_strKey;         // full key name; empty until first saved
    std::string m_strImgFile;     // "format": the picture file's path (its copy once saved)
    int m_nEditState = 3;

    void CopyFrom(const CStaticDev& other);

    // Sets the key and reads the texts and "haveimg".
    void Read(CMapKeys& keys, const std::string& key);
    void ReadFromCache(CMapKeys& keys, const std::string& key) { Read(keys, key); }
    // Writes "img" when the picture file can be read whole, and always the three texts; the
    // result is that of the text writes (0 also when the key cannot be reached or the picture
    // cannot be stored).
    int Save(CMapKeys& keys, const std::string& mapId);
    // Makes the key, copies the chosen picture into the map's folder and saves.
    int Create(CMapKeys& keys, const std::string& mapId);

    // The extension of the picture file text: after its last "." ("" when there is none after
    // the first character).
    std::string Extension() const;
    // devimg/<map>/<key>.<extension>
    std::string CopyPath(const std::string& mapId) const;
};

using StaticDevList = std::list<std::unique_ptr<CStaticDev>>;

// Copies a static device from the local copy of the tree into the map's folder unless the copy
// there is current; 1 when the picture is there and current afterwards.
int DownloadDevImgSet(CStaticDev& device, CMapKeys& cacheKeys, const std::string& mapId);

// Brings the picture of a static device shown from a saved chart into the map's folder: a chart
// file keeps no picture from a file, and the "format" it was saved with names the file on the
// machine that saved it. Only a saved, unchanged device (edit state 3) with a stored picture
// ("haveimg" 1) is fetched, through `DownloadDevImgSet` with `keys` (the server's or the local
// copy's); when that fails the picture file text is left as it was. 1 when the copy is there and
// current, 0 otherwise.
int RenewStaticDevPicture(CStaticDev& device, CMapKeys& keys, const std::string& mapId);
