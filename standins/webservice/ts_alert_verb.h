// The command-channel verbs of the task servers' alert settings, one record (TsAlertProp) in
// packed values: the three flags (sound, e-mail, SMS), the e-mail and SMS choices, the sound
// address, the sound, e-mail and SMS texts, then the e-mail and the SMS choice lists (a count,
// then per entry its key and its text, in key order).
//
//   "GetTsAlertProp"   "ok..=" and the record: the flags from ZQ_INI Config\TS\TsAlert (`sound`,
//                      `email`, `smsg`), the rest from _STANDIN TsAlert (`emailChoice`,
//                      `smsChoice`, `soundAddress`, `soundText`, `emailText`, `smsText`), the
//                      choices the e-mail receivers (`receId`, `Label`) and the SMS receivers
//                      (`m_nId`, `m_strName`) of the notification settings
//   "SaveTsAlertProp"  stores a record read whole (its lists are not stored: they are the
//                      receivers'): "ok..="; "error=5001" a body that does not read whole,
//                      "error=500" a write the tree refused
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace standins::web {

struct TsAlertRecord {
    int flags[3] = {0, 0, 0};  // sound, e-mail, SMS
    int emailChoice = -1;
    int smsChoice = -1;
    std::string texts[4] = {"127.0.0.1", "", "", ""};  // address, sound, e-mail, SMS text
    std::map<std::int32_t, std::string> choices[2];    // e-mail, SMS
};

bool AnswerTsAlertVerb(const std::string& dataHost, const std::string& verb,
                       const std::string& data, std::string& reply);

// The record's packed form, and its reader (0 when the body reads whole, else 5001: a cut-off
// value, another kind of value than the field's, a count the bytes left cannot hold, or bytes
// after the record), for the verbs and for fuzzing.
std::string PackTsAlertRecord(const TsAlertRecord& record);
int ReadTsAlertBody(const std::string& data, TsAlertRecord& record);

}  // namespace standins::web
