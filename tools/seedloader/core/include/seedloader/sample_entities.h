// The connection data of the three sample objects of a new installation and their write into
// the tree of keys: the Windows host "1.SD.1", the Oracle database "1.SD.2" and the WebLogic
// server "1.SD.3" of ZQSE. Passwords are stored enciphered only; a password whose enciphered
// form does not fit (or with no cipher at hand) is not written and the write reports failure.
#pragma once

#include <functional>
#include <string>

struct SampleEntityValues {
    std::string windowsAddress;
    std::string oracleUser, oraclePassword, oracleSid, oracleAddress, oraclePort = "1521";
    std::string webLogicAddress, webLogicPort = "7001", webLogicUser, webLogicPassword, javaHome;
};

// Each value without blanks (spaces, tabs) at either end.
SampleEntityValues TrimmedValues(const SampleEntityValues& values);

// Enciphers a password: true with the stored form, false leaves `enciphered` unspecified.
using PasswordCipher = std::function<bool(const std::string& plain, std::string& enciphered)>;
// Cipherpad through the console's wrapper, into the stored form's room of 1024 bytes.
bool EncipherWithCipherpad(const std::string& plain, std::string& enciphered);

// Writes the values (as they are) to `server`: 1.SD.1, then 1.SD.2, then, only when all went
// well, 1.SD.3. What was written before a failure stays. Whatever the result, "ENTITY:UPDATE"
// of each of the three ids goes to its configuration-track queue. True when every key opened
// and every property was written.
bool WriteSampleEntities(const std::string& server, const SampleEntityValues& values,
                         const PasswordCipher& cipher = EncipherWithCipherpad);
