#include "console/notification/sms_modem_form.h"

#include "console/notification/notification_cells.h"
#include "console/notification/sms.h"

namespace {

constexpr const char* kPorts[] = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6"};
constexpr const char* kBitsPerSecond[] = {"75",    "110",   "134",   "150",   "300",    "600",
                                          "1200",  "1800",  "2400",  "4800",  "7200",   "9600",
                                          "14400", "19200", "38400", "57600", "115200", "128000"};
constexpr const char* kDataBits[] = {"4", "5", "6", "7", "8"};
constexpr const char* kParities[] = {"Even", "Odd", "None", "Mark", "Space"};
constexpr const char* kStopBitChoices[] = {"1", "1.5", "2"};
constexpr const char* kCodes[] = {"0086"};

std::string OrStart(const std::string& value, const char* start) {
    return value.empty() ? std::string(start) : value;
}

}  // namespace

SmsModemForm SmsModemForm::FromModem(const CSms& modem) {
    SmsModemForm form;
    form.label = modem.m_strLabel;
    form.name = OrStart(modem.m_strName, "COM1");
    form.bitsPerSecond = OrStart(modem.m_strBitsPerSec, "9600");
    form.dataBits = OrStart(modem.m_strDataBits, "8");
    form.parity = OrStart(modem.m_strParity, "None");
    form.stopBits = modem.m_strStopBits.empty() ? "1" : StopBitsText(modem.m_strStopBits);
    form.code = OrStart(modem.m_strCode, "0086");
    form.description = modem.m_strDes;
    return form;
}

void SmsModemForm::ToModem(CSms& modem) const {
    modem.m_strLabel = label;
    modem.m_strName = name;
    modem.m_strBitsPerSec = bitsPerSecond;
    modem.m_strDataBits = dataBits;
    modem.m_strParity = parity;
    modem.m_strStopBits = StopBitsCode(stopBits);
    modem.m_strCode = code;
    modem.m_strDes = description;
}

int CheckSmsModemForm(const SmsModemForm& form) {
    if (form.label.empty()) return kTextNoModemLabel;
    if (form.name.empty()) return kTextNoModemPort;
    return 0;
}

std::span<const char* const> ModemPorts() { return kPorts; }
std::span<const char* const> ModemBitsPerSecond() { return kBitsPerSecond; }
std::span<const char* const> ModemDataBits() { return kDataBits; }
std::span<const char* const> ModemParities() { return kParities; }
std::span<const char* const> ModemStopBits() { return kStopBitChoices; }
std::span<const char* const> ModemCodes() { return kCodes; }
