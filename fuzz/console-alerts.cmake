# The alert rules' readers of outside input:
#   console_alerts_fuzz  the alert service's group and rule list replies, its reply numbers, the
#                        ";" list texts, the checked text formatter, and the stand-in web
#                        service's key-name filter and group decoder of its alert pages, rule
#                        replies read into the model, the alert-event record readers, and the
#                        stand-in's query decoder and rule check, and send-log records through
#                        the send log's filter, the regular-expression search under its
#                        limits, both log lists' filters over any field map, and the event
#                        log's and the syslog page's record readers over any field map; the
#                        fault scopes and folder names, a fault report section of hostile
#                        texts (escaped), the mail sink's command reader and Parcelo's
#                        recipient, server and subject readers; the fault categories and
#                        definitions read back from keys the input writes into an in-process
#                        data server, the whole report page from hostile texts (well-formed),
#                        and the HTML view laying out, drawing and scrolling a hostile page.
tarvex_add_fuzz(console_alerts_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_alerts_fuzz.cpp
        ${CMAKE_SOURCE_DIR}/fuzz/console_alerts_fault_fuzz.cpp
    LIBS console_alerts tarvex_webservice tarvex_mailsink tarvex_parcelo_message
        tarvex_dataserver tarvex_testing TarvexPlatformDisplay
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL console-alerts)
