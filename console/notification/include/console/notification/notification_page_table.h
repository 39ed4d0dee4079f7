// The five notification settings pages are one family: they differ only by the row of this
// table (class, page code, title, list id, command bar, the store list they show, the right that
// guards their records, their columns and their texts). The family's windows and flows are
// written once against a row.
#pragma once

#include <array>
#include <span>
#include <vector>

enum class NotificationList {
    kEmailSenders,
    kEmailReceivers,
    kSmsModems,
    kSmsLibraries,
    kSmsReceivers
};

struct NotificationColumn {
    int headerText;       // a text id, or 0 with `literal`
    const char* literal;  // a header written as it stands ("COM")
    int width;            // pixels
};

struct NotificationPageRow {
    const char* className;
    int pageCode;
    int titleText;
    int listId;
    const char* barKey;
    NotificationList list;
    bool sms;       // records guarded by "smsmanager" (else "emailmanager")
    bool receiver;  // receiver pages: disable and enable, status column
    int deleteCaption;
    int deleteText;
    int disableText;  // 0 on sender pages
    int enableText;
    int failureText;  // a save or delete the server refused
    int refusalText;  // records the user may not manage
    std::span<const NotificationColumn> columns;
};

extern const std::array<NotificationPageRow, 5> kNotificationPages;

// The row of a page code (70-74), null for another code.
const NotificationPageRow* FindNotificationPage(int pageCode);

// Command-bar positions (separators count): the items that need a selected row, and every item.
std::vector<int> NotificationSelectionItems(const NotificationPageRow& page);
std::vector<int> NotificationAllItems(const NotificationPageRow& page);
// The command-bar positions of the receiver pages' disable and enable items.
constexpr int kDisableItemPosition = 4;
constexpr int kEnableItemPosition = 5;

// Texts of the family beyond its table.
constexpr int kTextReceiverDisabled = 33020;
constexpr int kTextReceiverEnabled = 34802;
constexpr int kTextScheduleHeader = 34713;
constexpr int kTextNoUserKey = 33519;
constexpr int kTextSmsDeviceSaveFailed = 61520;  // a modem or library the server did not take
constexpr int kTextSmsListFailed = 61521;        // an SMS list the server did not give
constexpr int kTextCommandNotSent = 61525;       // a change the alert service was not told of
