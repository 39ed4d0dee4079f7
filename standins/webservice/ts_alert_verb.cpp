/*
 * Answers two command verbs on one alert record, reading it from or writing it to the data
 * server's key trees. A get gathers the record from two settings keys and two receiver folders and
 * packs it; a save unpacks the request body into a local record and starts to write only when all
 * of it was read. The packing and the unpacking walk the fields in the same order, so a field
 * added to one must go at the same place in the other. Saves share one lock, which covers the
 * making of missing keys as well as the writes.
 */
#include "ts_alert_verb.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <mutex>

#include "store_handles.h"
#include "verb_support.h"

namespace standins::web {

namespace {

const char* const kTsAlertIni = "ZQ_INI";
const char* const kTsAlertFlagsKey = "Config\\TS\\TsAlert";
const char* const kTsAlertStandin = "_STANDIN";
const char* const kTsAlertRestKey = "TsAlert";
// The position of a name here is its index in TsAlertRecord::flags; the text names below pair with
// texts in the same way.
const char* const kTsAlertFlagNames[3] = {"sound", "email", "smsg"};
const char* const kTsAlertTextNames[4] = {"soundAddress", "soundText", "emailText", "smsText"};

// A save reads nothing back, but two saves must not interleave their properties.
std::mutex g_tsAlertLock;

// An integer property as it may be stored: an integer, or the decimal text the key-change
// page writes.
bool AlertInt(void*& handle, const char* name, int& out) {
    vorn::VariableData value;
    // On false `out` is left as it was, so a caller's default survives a missing or unusable
    // property.
    if (GetKeyProperty(handle, name, value) != 1) return false;
    if (value.GetType() == vorn::VariableData::kInt) {
        out = value.GetInt();
        return true;
    }
    if (value.GetType() != vorn::VariableData::kString) return false;
    const std::string text = value.GetString();
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12" passes, "12x" stops at the x and fails. Empty text
    // needs its own test, as strtol then also ends at the terminator. The range is checked before
    // the cast, since a long may be wider than an int.
    if (text.empty() || *end != '\0' || number < INT32_MIN || number > INT32_MAX) return false;
    out = static_cast<int>(number);
    return true;
}

// Takes string values only, with no conversion from other kinds, and leaves `out` alone on false.
bool AlertText(void*& handle, const char* name, std::string& out) {
    vorn::VariableData value;
    if (GetKeyProperty(handle, name, value) != 1 || value.GetType() != vorn::VariableData::kString)
        return false;
    out = value.GetString();
    return true;
}

// Works upwards by recursion until a level opens, then adds the missing ones on the way back. With
// only Config present, "Config\TS\TsAlert" recurses to "Config", which opens; TS is added below
// it, then TsAlert.
bool OpenOrMakeAlertKey(const std::string& host, const char* mainKey, const std::string& path,
                        ScopedKey& out) {
    if (OpenKey(host, mainKey, path, out.handle, kPathMode) == 1) return true;
    const std::size_t slash = path.rfind('\\');
    ScopedKey up;
    // A path without a backslash hangs from the root, which has no parent to recurse to.
    if (slash == std::string::npos) {
        if (OpenKey(host, mainKey, "", up.handle, kPathMode) != 1 &&
            OpenKey(host, mainKey, "", up.handle, 1) != 1)
            return false;
    } else if (!OpenOrMakeAlertKey(host, mainKey, path.substr(0, slash), up)) {
        return false;
    }
    // The parent handle gets just the last part of the path, while the opens take the full path.
    std::string child = slash == std::string::npos ? path : path.substr(slash + 1);
    if (AppendSubKey(up.handle, child) != 1) return false;
    return OpenKey(host, mainKey, path, out.handle, kPathMode) == 1;
}

// The old value is read merely to learn whether the property exists, which decides between an edit
// and an append.
bool PutAlertValue(void*& handle, const char* name, vorn::VariableData value) {
    vorn::VariableData old;
    if (GetKeyProperty(handle, name, old) == 1) return EditProperty(handle, name, value) == 1;
    return AppendProperty(handle, name, value) == 1;
}

// The receivers of one kind as choices: id member to name member, records without an integer
// id left out.
void ReadAlertChoices(const std::string& host, const std::string& folder, const char* idName,
                      const char* textName, std::map<std::int32_t, std::string>& out) {
    ScopedKey key;
    // A folder that does not open or list adds no choices, so the record carries an empty list.
    if (OpenKey(host, kTsAlertIni, folder, key.handle, kPathMode) != 1) return;
    std::list<std::string> names;
    if (SelectSubKeys(key.handle, names) != 1) return;
    for (const std::string& name : names) {
        // The handle that listed the folder is moved to each record in turn; the names were
        // collected before, so the loop does not depend on it. The path is given in full from the
        // tree's root.
        if (ReopenSubKey(key.handle, folder + "\\" + name, kPathMode) != 1) continue;
        int id = 0;
        std::string text;
        if (!AlertInt(key.handle, idName, id)) continue;
        // A record without a name text still counts as a choice, with empty text.
        AlertText(key.handle, textName, text);
        // emplace keeps the first record when two share an id.
        out.emplace(id, text);
    }
}

// Starts from the defaults of TsAlertRecord and overwrites what is found, so a tree with nothing
// stored still gives a complete record: flags 0, both choices -1, address 127.0.0.1.
TsAlertRecord ReadStoredAlert(const std::string& host) {
    TsAlertRecord record;
    ScopedKey flags;
    if (OpenKey(host, kTsAlertIni, kTsAlertFlagsKey, flags.handle, kPathMode) == 1)
        for (int i = 0; i < 3; ++i) AlertInt(flags.handle, kTsAlertFlagNames[i], record.flags[i]);
    ScopedKey rest;
    if (OpenKey(host, kTsAlertStandin, kTsAlertRestKey, rest.handle, kPathMode) == 1) {
        AlertInt(rest.handle, "emailChoice", record.emailChoice);
        AlertInt(rest.handle, "smsChoice", record.smsChoice);
        for (int i = 0; i < 4; ++i) AlertText(rest.handle, kTsAlertTextNames[i], record.texts[i]);
    }
    ReadAlertChoices(host, "tongxun\\email\\receive", "receId", "Label", record.choices[0]);
    ReadAlertChoices(host, "tongxun\\SMSCommConfig\\receive", "m_nId", "m_strName",
                     record.choices[1]);
    return record;
}

bool StoreAlert(const std::string& host, const TsAlertRecord& record) {
    // Taken before the keys are opened, so that two first saves do not both try to add the same
    // level.
    std::lock_guard<std::mutex> lock(g_tsAlertLock);
    ScopedKey flags;
    if (!OpenOrMakeAlertKey(host, kTsAlertIni, kTsAlertFlagsKey, flags)) return false;
    // The flags go first, then the choices and texts; the first refused write ends the save, and
    // the values before it stay written.
    for (int i = 0; i < 3; ++i)
        if (!PutAlertValue(flags.handle, kTsAlertFlagNames[i], vorn::VariableData(record.flags[i])))
            return false;
    ScopedKey rest;
    if (!OpenOrMakeAlertKey(host, kTsAlertStandin, kTsAlertRestKey, rest)) return false;
    if (!PutAlertValue(rest.handle, "emailChoice", vorn::VariableData(record.emailChoice)) ||
        !PutAlertValue(rest.handle, "smsChoice", vorn::VariableData(record.smsChoice)))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!PutAlertValue(rest.handle, kTsAlertTextNames[i],
                           vorn::VariableData(record.texts[i].c_str())))
            return false;
    return true;
}

}  // namespace

// Values follow each other without separators or names; a reader finds the fields by order and
// kind alone.
std::string PackTsAlertRecord(const TsAlertRecord& record) {
    std::string out;
    for (int flag : record.flags) out += PackedInt(flag);
    out += PackedInt(record.emailChoice) + PackedInt(record.smsChoice);
    for (const std::string& text : record.texts) out += PackedText(text);
    // The map is walked in ascending key order, so equal records give equal bytes.
    for (const auto& choices : record.choices) {
        out += PackedInt(static_cast<std::int32_t>(choices.size()));
        for (const auto& [key, text] : choices) out += PackedInt(key) + PackedText(text);
    }
    return out;
}

// On 5001 the record may be partly filled, so a caller must not use it.
int ReadTsAlertBody(const std::string& data, TsAlertRecord& record) {
    ValueCursor cursor(data);
    for (int& flag : record.flags)
        if (!cursor.Int(flag)) return 5001;
    if (!cursor.Int(record.emailChoice) || !cursor.Int(record.smsChoice)) return 5001;
    for (std::string& text : record.texts)
        if (!cursor.Text(text)) return 5001;
    for (auto& choices : record.choices) {
        // Drops entries of a record used before, which would otherwise mix with the ones read.
        choices.clear();
        // The limit is taken from the bytes after the count: with 20 left, 20 / 7 gives 2, so a
        // count of 3 is refused before an entry is read.
        int count = 0;
        // An entry is an integer (5 bytes) and a text (2 at least).
        if (!cursor.Count(count, 7)) return 5001;
        for (int i = 0; i < count; ++i) {
            int key = 0;
            std::string text;
            if (!cursor.Int(key) || !cursor.Text(text)) return 5001;
            // A key that comes twice keeps its last text.
            choices[key] = std::move(text);
        }
    }
    return cursor.AtEnd() ? 0 : 5001;
}

// False means the verb belongs to someone else and `reply` is untouched; true means `reply` is
// set, be it a result or an error.
bool AnswerTsAlertVerb(const std::string& dataHost, const std::string& verb,
                       const std::string& data, std::string& reply) {
    if (verb == "GetTsAlertProp") {
        reply = "ok..=" + PackTsAlertRecord(ReadStoredAlert(dataHost));
        return true;
    }
    if (verb != "SaveTsAlertProp") return false;
    TsAlertRecord record;
    if (ReadTsAlertBody(data, record) != 0) {
        reply = VerbError(5001);
        return true;
    }
    reply = StoreAlert(dataHost, record) ? "ok..=" : VerbError(500);
    return true;
}

}  // namespace standins::web
