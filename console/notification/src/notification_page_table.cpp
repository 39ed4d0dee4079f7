#include "console/notification/notification_page_table.h"

namespace {

constexpr NotificationColumn kSenderColumns[] = {
    {34617, nullptr, 120}, {34887, nullptr, 200}, {61384, nullptr, 200},
    {34657, nullptr, 120}, {61291, nullptr, 100}, {61292, nullptr, 100},
};
constexpr NotificationColumn kEmailReceiverColumns[] = {
    {34186, nullptr, 120}, {34887, nullptr, 200}, {34481, nullptr, 100}, {34713, nullptr, 100}};
constexpr NotificationColumn kModemColumns[] = {
    {34186, nullptr, 100}, {0, "COM", 100},       {61297, nullptr, 100}, {61293, nullptr, 100},
    {61294, nullptr, 100}, {61295, nullptr, 100}, {61296, nullptr, 100}, {33390, nullptr, 100},
};
constexpr NotificationColumn kLibraryColumns[] = {
    {34186, nullptr, 200}, {34527, nullptr, 200}, {33390, nullptr, 200}};
constexpr NotificationColumn kSmsReceiverColumns[] = {
    {34186, nullptr, 120}, {33740, nullptr, 200}, {34481, nullptr, 100}, {34713, nullptr, 100}};

}  // namespace

const std::array<NotificationPageRow, 5> kNotificationPages = {{
    {"CHqEmailSendView", 70, 34485, 601, "TOOL_EMAIL_SEND", NotificationList::kEmailSenders, false,
     false, 196, 32949, 0, 0, 33707, 34616, kSenderColumns},
    {"CHqEmailReceiveView", 71, 32955, 600, "TOOL_EMAIL_RECEIVE", NotificationList::kEmailReceivers,
     false, true, 196, 33211, 33979, 34369, 33451, 33980, kEmailReceiverColumns},
    {"CHqSmsComSendView", 72, 33454, 603, "TOOL_SMSCOM_SEND", NotificationList::kSmsModems, true,
     false, 197, 32808, 0, 0, kTextSmsDeviceSaveFailed, 32930, kModemColumns},
    {"CHqSmsDllSendView", 73, 34484, 604, "TOOL_SMSDLL_SEND", NotificationList::kSmsLibraries, true,
     false, 197, 32808, 0, 0, kTextSmsDeviceSaveFailed, 32930, kLibraryColumns},
    {"CHqSmsReceiveView", 74, 34376, 602, "TOOL_SMS_RECEIVE", NotificationList::kSmsReceivers, true,
     true, 197, 34345, 33962, 34710, 34346, 32930, kSmsReceiverColumns},
}};

const NotificationPageRow* FindNotificationPage(int pageCode) {
    for (const NotificationPageRow& row : kNotificationPages)
        if (row.pageCode == pageCode) return &row;
    return nullptr;
}

std::vector<int> NotificationSelectionItems(const NotificationPageRow& page) {
    return page.receiver ? std::vector<int>{1, 2, 4, 5} : std::vector<int>{1, 2, 4};
}

std::vector<int> NotificationAllItems(const NotificationPageRow& page) {
    return page.receiver ? std::vector<int>{0, 1, 2, 4, 5, 7} : std::vector<int>{0, 1, 2, 4, 6};
}
