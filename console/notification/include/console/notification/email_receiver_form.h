// The values of the receiver dialog, apart from its windows: what the operator typed and ticked,
// the schedule chosen, the checks of OK, and how the values become a receiver of either kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CEmailAddr;

struct EmailReceiverForm {
    std::string name;
    std::string addresses;  // e-mail addresses or telephone numbers, as one text
    std::string description;
    bool disabled = false;
    std::vector<int> userIds;     // the ticked accounts, in the users tree's order
    bool scheduleChosen = false;  // set by the dialog from its schedule list
    std::int32_t scheduleId = -1;
    std::string scheduleText;  // the chosen schedule's label

    static EmailReceiverForm FromReceiver(const CEmailAddr& receiver);
    // Writes the values into a receiver of kind "sms" (`sms`) or "email", kept on `server`, with
    // the kind's message template `templateText`; its users are replaced, its id is kept.
    void ToReceiver(CEmailAddr& receiver, bool sms, const std::string& server,
                    const std::string& templateText) const;
};

constexpr int kTextNoReceiverName = 34697;
constexpr int kTextNoSmsNumbers = 33183;
constexpr int kTextNoEmailAddresses = 33303;
constexpr int kTextNoReceiverAtSign = 32804;
constexpr int kTextNoSchedules = 34624;
// The message templates a receiver of each kind is saved with.
constexpr int kTextEmailReceiverTemplate = 32803;
constexpr int kTextSmsReceiverTemplate = 34217;

// The text of the first check OK fails (a name; addresses, typed even when users are ticked; on
// an e-mail receiver an at sign anywhere in them), or 0. The schedule is checked apart.
int CheckEmailReceiverForm(const EmailReceiverForm& form, bool sms);
