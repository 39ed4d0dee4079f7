// The values of the SMS modem dialog, apart from its windows: the choices it offers, what a new
// modem starts with, and the checks of OK.
#pragma once

#include <span>
#include <string>

class CSms;

struct SmsModemForm {
    std::string label;
    std::string name = "COM1";  // the serial port
    std::string bitsPerSecond = "9600";
    std::string dataBits = "8";
    std::string parity = "None";
    std::string stopBits = "1";  // as shown: "1", "1.5", "2"
    std::string code = "0086";
    std::string description;

    // A stored modem's values; an empty member shows the start value.
    static SmsModemForm FromModem(const CSms& modem);
    // Writes the values into a modem; the stop bits become their stored code.
    void ToModem(CSms& modem) const;
};

constexpr int kTextNoModemLabel = 34679;
constexpr int kTextNoModemPort = 33668;

// The text of the first check OK fails (label, port, in that order), or 0.
int CheckSmsModemForm(const SmsModemForm& form);

std::span<const char* const> ModemPorts();
std::span<const char* const> ModemBitsPerSecond();
std::span<const char* const> ModemDataBits();
std::span<const char* const> ModemParities();
std::span<const char* const> ModemStopBits();
std::span<const char* const> ModemCodes();
