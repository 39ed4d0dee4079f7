// TsAlertProp: how the task servers report their own failures (sound, e-mail, SMS), the record
// the web service's command channel exchanges with "GetTsAlertProp" and "SaveTsAlertProp".
//
// Wire form: packed values back to back (tag 3 and a 32-bit little-endian integer, or tag 1 and
// a NUL-terminated text): the three flags, the e-mail and SMS choices, the sound address, the
// three texts, then each choice list as its entry count and, per entry in key order, its key
// and its text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TsAlertProp {
    std::int32_t soundEnabled = 0;
    std::int32_t emailEnabled = 0;
    std::int32_t smsEnabled = 0;
    std::int32_t emailChoice = -1;  // a key of emailChoices
    std::int32_t smsChoice = -1;    // a key of smsChoices
    std::string soundAddress = "127.0.0.1";
    std::string soundText;
    std::string emailText;
    std::string smsText;
    std::map<std::int32_t, std::string> emailChoices;
    std::map<std::int32_t, std::string> smsChoices;

    bool operator==(const TsAlertProp&) const = default;
};

constexpr int kTsAlertPropRead = 1;
constexpr int kTsAlertPropCutOff = 5001;

// The record's wire form, exactly as long as its values. A text is written up to its first
// NUL, the wire having no room for one inside a text.
std::vector<std::uint8_t> PackTsAlertProp(const TsAlertProp& prop);

// Reads the wire form into `prop`, both choice lists emptied first. 1 when every field was
// read; 5001 when the data ends before the next value, a value is of another kind than its
// field, or an entry count is negative or larger than the bytes left could hold (an entry takes
// 7 bytes at least). The fields read before the failure stay in `prop`.
int ReadTsAlertProp(const std::uint8_t* data, int length, TsAlertProp& prop);
