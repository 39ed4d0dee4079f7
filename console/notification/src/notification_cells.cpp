#include "console/notification/notification_cells.h"

#include <cstdlib>

#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/notification_page_table.h"
#include "console/notification/sms.h"
#include "console/notification/user_address_book.h"

namespace {

NotificationCell TextCell(const std::string& text) {
    NotificationCell cell;
    cell.text = text;
    cell.sort.SetString(text.c_str());
    return cell;
}

NotificationCell NumberCell(const std::string& text, int number, int image = -1) {
    NotificationCell cell;
    cell.text = text;
    cell.sort.SetInt(number);
    cell.image = image;
    return cell;
}

constexpr const char* kStopBits[][2] = {{"0", "1"}, {"1", "1.5"}, {"2", "2"}};

}  // namespace

std::string StopBitsText(const std::string& code) {
    for (const auto& pair : kStopBits)
        if (code == pair[0]) return pair[1];
    return code;
}

std::string StopBitsCode(const std::string& shown) {
    for (const auto& pair : kStopBits)
        if (shown == pair[1]) return pair[0];
    return shown;
}

std::vector<NotificationCell> SenderCells(CEmail& sender) {
    if (sender.m_strEncrption.empty()) sender.m_strEncrption = "No";
    return {TextCell(sender.m_strAdminNames),
            TextCell(sender.m_strEmailAddr),
            TextCell(sender.m_strServerAddr),
            TextCell(sender.m_strUserName),
            NumberCell(std::to_string(sender.m_nPort), sender.m_nPort),
            TextCell(sender.m_strEncrption)};
}

std::vector<NotificationCell> ReceiverCells(const CEmailAddr& receiver, UserAddressBook& users,
                                            const NotificationTextFn& text) {
    const int statusText = receiver.m_bDisabled ? kTextReceiverDisabled : kTextReceiverEnabled;
    return {TextCell(receiver.m_strName),
            TextCell(users.AddressCell(receiver.m_strAddresses, receiver.m_userIds)),
            NumberCell(text ? text(statusText) : std::string(), receiver.m_bDisabled ? 1 : 0,
                       receiver.m_bDisabled ? 0 : 1),
            TextCell(receiver.m_strSchedule)};
}

std::vector<NotificationCell> ModemCells(const CSms& modem) {
    return {TextCell(modem.m_strLabel),
            TextCell(modem.m_strName),
            TextCell(modem.m_strCode),
            TextCell(modem.m_strBitsPerSec),
            TextCell(modem.m_strDataBits),
            TextCell(modem.m_strParity),
            NumberCell(StopBitsText(modem.m_strStopBits), std::atoi(modem.m_strStopBits.c_str())),
            TextCell(modem.m_strDes)};
}

std::vector<NotificationCell> LibraryCells(const CSms& library) {
    return {TextCell(library.m_strLabel), TextCell(library.m_strDllName),
            TextCell(library.m_strParam)};
}
