// The cells of a notification page's row: each a text, the value the column sort compares (the
// same text unless a number is named) and, for the receivers' status, an image.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

class CEmail;
class CEmailAddr;
class CSms;
class UserAddressBook;

struct NotificationCell {
    std::string text;
    vorn::VariableData sort;
    int image = -1;  // -1: the list's default
};

using NotificationTextFn = std::function<std::string(int id)>;

// Admin names, sender address, mail server, user name, port (sorted as a number), encryption.
// An empty encryption shows as "No", and the sender takes "No" too.
std::vector<NotificationCell> SenderCells(CEmail& sender);
// Name, addresses with the users' (UserAddressBook::AddressCell), status (text 33020 with image
// 0 when disabled, 34802 with image 1 when enabled; sorted 1 / 0), schedule text.
std::vector<NotificationCell> ReceiverCells(const CEmailAddr& receiver, UserAddressBook& users,
                                            const NotificationTextFn& text);
// Label, port, code, bits per second, data bits, parity, stop bits (shown as "1", "1.5", "2" for
// the codes 0, 1, 2, sorted by the code), description.
std::vector<NotificationCell> ModemCells(const CSms& modem);
// Label, library file name, parameter.
std::vector<NotificationCell> LibraryCells(const CSms& library);

// The stop bits of a stored code ("0" "1" "2"); another code as it stands.
std::string StopBitsText(const std::string& code);
// The stored code of a shown stop-bits choice ("1" "1.5" "2"); another text as it stands.
std::string StopBitsCode(const std::string& shown);
