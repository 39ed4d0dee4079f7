/*
 * Moves a map's device pictures, one per state, between a key store and local folders. Load reads
 * the three texts that describe a picture set, SyncFiles copies its pictures from the key to disk,
 * and Save or Create sends them the other way. Load and Create set m_strKey, which Save and
 * SyncFiles then reopen. A stamp in update.ini tells SyncFiles whether the files on disk already
 * match the set.
 */
#include "console/maps/dev_img.h"

#include <cstdio>
#include <vector>

#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {
// Each name is both a property of the picture set's key and a file name before its extension, so
// renaming one cuts off pictures already stored under it.
const char* const kStateNames[] = {"red", "yellow", "green", "disable", "gray"};
}  // namespace

std::string MapPictureFolder(const std::string& mapId) {
    return tarvex::join_path(MapDevImgFolder(), MapFolderComponent(mapId));
}

std::string ReadPictureStamp(const std::string& iniPath, const std::string& section) {
    // Grown until the value fits, so a stamp of any length compares whole.
    std::vector<char> buffer(256);
    while (true) {
        const DWORD got =
            GetPrivateProfileStringA(section.c_str(), "updatetime", "", buffer.data(),
                                     static_cast<DWORD>(buffer.size()), iniPath.c_str());
        // A value that was cut off comes back as size minus one, so 255 characters in a buffer of
        // 256 are read again with 1024. Growth ends at 1048576 bytes, where the text is taken as
        // it is. A missing file or entry gives an empty stamp.
        if (got + 1 < buffer.size() || buffer.size() >= (1u << 20))
            return std::string(buffer.data(), got);
        buffer.resize(buffer.size() * 4);
    }
}

bool WritePictureStamp(const std::string& iniPath, const std::string& section,
                       const std::string& stamp) {
    return WritePrivateProfileStringA(section.c_str(), "updatetime", stamp.c_str(),
                                      iniPath.c_str()) != FALSE;
}

CDevImg::CDevImg() : m_stateNames(std::begin(kStateNames), std::end(kStateNames)) {}

CDevImg::CDevImg(int editState, const std::string& id, const std::string& format,
                 const std::string& updateTime)
    : CDevImg() {
    m_nEditState = editState;
    m_strId = id;
    m_strFormat = format;
    m_strUpdateTime = updateTime;
}

std::string CDevImg::SetFolder(const std::string& mapId) const {
    return tarvex::join_path(MapPictureFolder(mapId), MapFolderComponent(m_strId));
}

std::string CDevImg::StateFile(const std::string& state, const std::string& mapId) const {
    return tarvex::join_path(SetFolder(mapId), state + "." + MapFileComponent(m_strFormat));
}

bool CDevImg::Load(CMapKeys& keys, const std::string& key) {
    m_strKey = key;
    if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk) return false;
    // Listing the key would also fetch every picture: the three texts are read one by one.
    m_strId = GetMapString(keys, "id", "");
    m_strUpdateTime = GetMapString(keys, "updatetime", "");
    m_strFormat = GetMapString(keys, "format", "");
    return !m_strId.empty() && !m_strUpdateTime.empty();
}

int CDevImg::Save(CMapKeys& keys, const std::string& mapId) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    for (const std::string& state : m_stateNames) {
        std::string bytes;
        // A state whose file cannot be read is passed over, and its property in the key is not
        // touched.
        if (!ReadMapFile(StateFile(state, mapId), bytes, GetMapBlobLimit())) continue;
        const int result = PutMapBlob(keys, state, bytes);
        if (result != kMapKeyOk) {
            std::printf("error id is %d\n", result);
            std::fflush(stdout);
            return 0;
        }
    }
    // The texts follow the pictures, so a picture that fails to store leaves the old stamp in the
    // key.
    PutMapString(keys, "id", m_strId);
    PutMapString(keys, "updatetime", m_strUpdateTime);
    PutMapString(keys, "format", m_strFormat);
    return 1;
}

int CDevImg::Create(CMapKeys& keys, const std::string& mapId) {
    std::string name;
    if (AppendNewMapEntry(keys, mapId + ".prop.devimg", name) != kMapKeyOk) return 0;
    m_strKey = name;
    return Save(keys, mapId);
}

int CDevImg::SyncFiles(CMapKeys& keys, const std::string& mapId) {
    const std::string ini = tarvex::join_path(SetFolder(mapId), "update.ini");
    // Matching stamps return 0, the same result as a failure; 1 means that the pictures and the
    // stamp were written.
    if (ReadPictureStamp(ini, "main") == m_strUpdateTime) return 0;
    // The program folder may have no picture folder yet: each level is made in turn.
    if (!MakeMapFolder(MapDevImgFolder()) || !MakeMapFolder(MapPictureFolder(mapId)) ||
        !MakeMapFolder(SetFolder(mapId)))
        return 0;
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    for (const std::string& state : m_stateNames) {
        vorn::VariableData value;
        if (keys.GetKeyProperty(state, value) != kMapKeyOk) return 0;
        if (value.GetType() != vorn::VariableData::kBinary ||
            static_cast<std::uint64_t>(value.GetBinaryLength()) > GetMapBlobLimit())
            return 0;
        if (!WriteMapFile(StateFile(state, mapId), MapBlobBytes(value))) return 0;
    }
    // The stamp goes last: after a failure part way the old one is still there, and the next call
    // copies the pictures again.
    return WritePictureStamp(ini, "main", m_strUpdateTime) ? 1 : 0;
}

std::string CDevImg::GetStateImagePath(int state, const std::string& mapId) const {
    const char* name = "green";
    // State 1, state 4 and values not listed give green; the "disable" picture is not chosen here.
    switch (state) {
        case 0:
        case 5:
            name = "gray";
            break;
        case 2:
            name = "yellow";
            break;
        case 3:
            name = "red";
            break;
        default:
            break;
    }
    return StateFile(name, mapId);
}
