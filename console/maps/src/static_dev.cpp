/*
 * Loads, stores and creates static device records and moves their pictures between the records and
 * files in a map's picture folder. A record holds the texts and, under "img", the picture bytes;
 * m_strImgFile is the path of the picture file and is stored as "format". Create makes the record
 * and puts the picture in place before Save writes both, while DownloadDevImgSet goes from record
 * to file. RenewStaticDevPicture adds the conditions for a download and undoes the path change
 * when it fails. The steps share m_strKey, which must be set before a save or a download.
 */
#include "console/maps/static_dev.h"

#include <cstdio>
#include <filesystem>

#include "console/maps/dev_img.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "platform/paths.h"

void CStaticDev::CopyFrom(const CStaticDev& other) {
    if (this == &other) return;
    *this = other;
}

void CStaticDev::Read(CMapKeys& keys, const std::string& key) {
    // Set before the record is opened, so the device keeps its key even when reading fails; its
    // other members then stay as they were.
    m_strKey = key;
    MapPropertyList list;
    if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return;
    // One listing, picture ("img") included: a static device's picture is an icon, and its
    // bytes cost less than the three more round trips of reading the texts one by one.
    m_strText = FindMapString(list, "text", "");
    m_strUpdateTime = FindMapString(list, "updatetime", "");
    m_strImgFile = FindMapString(list, "format", "");
    m_bHaveImg = FindMapInt(list, "haveimg", 0) == 1 ? 1 : 0;
}

// Takes the text after the last dot: "icon.png" gives "png". No dot at all, or the last one in
// first place as in ".png", gives an empty string.
std::string CStaticDev::Extension() const {
    const std::size_t dot = m_strImgFile.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::string();
    return m_strImgFile.substr(dot + 1);
}

std::string CStaticDev::CopyPath(const std::string& mapId) const {
    return tarvex::join_path(MapPictureFolder(mapId),
                             MapFileComponent(m_strKey) + "." + MapFileComponent(Extension()));
}

int CStaticDev::Save(CMapKeys& keys, const std::string& mapId) {
    (void)mapId;
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    std::string bytes;
    // When ReadMapFile gives false the block is skipped and the texts are still saved; only a
    // failed put of the bytes ends the save.
    if (!m_strImgFile.empty() && ReadMapFile(m_strImgFile, bytes, GetMapBlobLimit())) {
        const int result = PutMapBlob(keys, "img", bytes);
        if (result != kMapKeyOk) {
            std::printf("error id is %d\n", result);
            std::fflush(stdout);
            return 0;
        }
    }
    const bool written = PutMapString(keys, "text", m_strText) == kMapKeyOk &&
                         PutMapString(keys, "updatetime", m_strUpdateTime) == kMapKeyOk &&
                         PutMapString(keys, "format", m_strImgFile) == kMapKeyOk;
    return written ? 1 : 0;
}

int CStaticDev::Create(CMapKeys& keys, const std::string& mapId) {
    std::string name;
    if (AppendNewMapEntry(keys, mapId + ".prop.static", name) != kMapKeyOk) return 0;
    // CopyPath and Save both work from m_strKey, so the new name must be stored first.
    m_strKey = name;
    if (!m_strImgFile.empty()) {
        const std::string target = CopyPath(mapId);
        MakeMapFolder(MapDevImgFolder());
        MakeMapFolder(MapPictureFolder(mapId));
        std::error_code ec;
        // Copying a file onto itself is an error for copy_file, so a picture already at its target
        // is left alone.
        if (std::filesystem::absolute(m_strImgFile, ec) != std::filesystem::absolute(target, ec))
            std::filesystem::copy_file(m_strImgFile, target,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        m_strImgFile = target;
    }
    return Save(keys, mapId);
}

int DownloadDevImgSet(CStaticDev& device, CMapKeys& cacheKeys, const std::string& mapId) {
    // CopyPath takes the extension from the old m_strImgFile, so only folder and name change. The
    // new path stays in the device even when a later step returns 0.
    device.m_strImgFile = device.CopyPath(mapId);
    const std::string ini = tarvex::join_path(MapPictureFolder(mapId), "update.ini");
    if (ReadPictureStamp(ini, device.m_strKey) == device.m_strUpdateTime &&
        MapFileExists(device.m_strImgFile))
        return 1;
    MakeMapFolder(MapDevImgFolder());
    MakeMapFolder(MapPictureFolder(mapId));
    if (cacheKeys.ReopenSubKey(device.m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    vorn::VariableData value;
    if (cacheKeys.GetKeyProperty("img", value) != kMapKeyOk) return 0;
    if (value.GetType() != vorn::VariableData::kBinary ||
        static_cast<std::uint64_t>(value.GetBinaryLength()) > GetMapBlobLimit())
        return 0;
    if (!WriteMapFile(device.m_strImgFile, MapBlobBytes(value))) return 0;
    // Stamped last: if the file can't be written the old stamp remains, and the next call
    // downloads again.
    return WritePictureStamp(ini, device.m_strKey, device.m_strUpdateTime) ? 1 : 0;
}

int RenewStaticDevPicture(CStaticDev& device, CMapKeys& keys, const std::string& mapId) {
    // A device changed since its last save keeps the picture the operator chose.
    if (device.m_bHaveImg != 1 || device.m_strKey.empty() || device.m_nEditState != 3) return 0;
    // Kept because DownloadDevImgSet replaces the path before it knows whether the picture can be
    // had.
    const std::string before = device.m_strImgFile;
    if (DownloadDevImgSet(device, keys, mapId) == 1) return 1;
    device.m_strImgFile = before;
    return 0;
}
