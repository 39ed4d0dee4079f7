# The notification settings' readers of outside input:
#   console_notification_fuzz  the e-mail list replies and records (both forms), the SMS receiver
#                              and list readers, the user id lists, and the stand-in web
#                              service's decoders of the records its four notification paths
#                              take.
tarvex_add_fuzz(console_notification_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_notification_fuzz.cpp
    LIBS console_notification tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL console)
