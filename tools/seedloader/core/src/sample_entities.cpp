/*
 * Writes three entities' properties through one key handle and then announces all three. Passwords
 * pass through the given cipher first and are written only in the form it returns. There is no
 * rollback, so the announcements go out even after a failure, when some properties may already
 * have changed.
 */
#include "seedloader/sample_entities.h"

#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "seedloader/config_track_notifier.h"

namespace {

constexpr unsigned kDottedMode = 40;
// The stored form of a password: two characters per enciphered byte, with its NUL.
constexpr std::size_t kEncipheredRoom = 1024;

// Text made only of blanks becomes empty; blanks inside the text stay.
std::string WithoutBlanks(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

// The entity key handle, closed on every path.
struct SampleKey {
    SampleKey() = default;
    // Copying is deleted because two owners would close the same handle twice.
    ~SampleKey() { CloseCTHandle(handle); }
    SampleKey(const SampleKey&) = delete;
    SampleKey& operator=(const SampleKey&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
};

// Writes one enciphered password; a failed encipherment writes nothing.
bool PutPassword(const std::string& plain, const PasswordCipher& cipher, void*& key) {
    std::string enciphered;
    // An empty std::function is refused here, as calling it would throw. `enciphered` is used only
    // after the cipher reports success.
    if (!cipher || !cipher(plain, enciphered)) return false;
    return PutKeyPropertyString("_password", enciphered, key);
}

// The same handle serves each entity in turn, so each ReopenSubKey must come before the writes
// meant for that entity.
bool WriteEntities(const std::string& server, const SampleEntityValues& v,
                   const PasswordCipher& cipher) {
    SampleKey key;
    if (OpenKey(server, "ZQSE", "1", key.handle, kDottedMode) != 1) return false;
    bool ok = true;
    // If 1.SD.1 does not open, 1.SD.2 is still written, but the result is already false and 1.SD.3
    // is skipped. If it opens and its address cannot be written, the function stops at once.
    if (ReopenSubKey(key.handle, "1.SD.1", kDottedMode) != 1)
        ok = false;
    else if (!PutKeyPropertyString("_target_ip", v.windowsAddress, key.handle))
        return false;

    if (ReopenSubKey(key.handle, "1.SD.2", kDottedMode) != 1) return false;
    // `&=` does not short-circuit: after a failed property the remaining ones are still attempted,
    // and one failure is enough to make the result false.
    ok &= PutKeyPropertyString("_login_name", v.oracleUser, key.handle);
    ok &= PutPassword(v.oraclePassword, cipher, key.handle);
    ok &= PutKeyPropertyString("_port", v.oraclePort, key.handle);
    ok &= PutKeyPropertyString("_sid", v.oracleSid, key.handle);
    ok &= PutKeyPropertyString("_target_ip", v.oracleAddress, key.handle);
    // Also catches a failure carried over from 1.SD.1.
    if (!ok) return false;

    if (ReopenSubKey(key.handle, "1.SD.3", kDottedMode) != 1) return false;
    ok &= PutKeyPropertyString("_java_home", v.javaHome, key.handle);
    ok &= PutKeyPropertyString("_login_name", v.webLogicUser, key.handle);
    ok &= PutPassword(v.webLogicPassword, cipher, key.handle);
    ok &= PutKeyPropertyString("_port", v.webLogicPort, key.handle);
    ok &= PutKeyPropertyString("_target_ip", v.webLogicAddress, key.handle);
    return ok;
}

}  // namespace

// Passwords are trimmed too, so one that really starts or ends with a space is changed.
// WriteSampleEntities does not trim; callers who want this call it first.
SampleEntityValues TrimmedValues(const SampleEntityValues& values) {
    SampleEntityValues t;
    t.windowsAddress = WithoutBlanks(values.windowsAddress);
    t.oracleUser = WithoutBlanks(values.oracleUser);
    t.oraclePassword = WithoutBlanks(values.oraclePassword);
    t.oracleSid = WithoutBlanks(values.oracleSid);
    t.oracleAddress = WithoutBlanks(values.oracleAddress);
    t.oraclePort = WithoutBlanks(values.oraclePort);
    t.webLogicAddress = WithoutBlanks(values.webLogicAddress);
    t.webLogicPort = WithoutBlanks(values.webLogicPort);
    t.webLogicUser = WithoutBlanks(values.webLogicUser);
    t.webLogicPassword = WithoutBlanks(values.webLogicPassword);
    t.javaHome = WithoutBlanks(values.javaHome);
    return t;
}

bool EncipherWithCipherpad(const std::string& plain, std::string& enciphered) {
    // With one byte for the NUL, 1023 characters remain, enough for 511 enciphered bytes at two
    // characters each.
    char room[kEncipheredRoom] = {};
    if (!EncryptText(room, sizeof room, plain.c_str())) return false;
    enciphered = room;
    return true;
}

bool WriteSampleEntities(const std::string& server, const SampleEntityValues& values,
                         const PasswordCipher& cipher) {
    // The write comes first, so that whoever reacts to an update finds the new values. The results
    // of the notifications are ignored; only the write decides what is returned.
    const bool written = WriteEntities(server, values, cipher);
    for (const char* id : {"1.SD.1", "1.SD.2", "1.SD.3"})
        CConfigTrackNotifier::NotifyEntityUpdate(server, id);
    return written;
}
