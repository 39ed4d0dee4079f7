# The device and monitor configuration's readers of outside input:
#   console_configuration_fuzz  the archive form of a threshold condition, rule numbers from
#                               monitor ids, and the syslog and SNMP-trap rule list replies of
#                               the web service (and one rule's JSON of either kind, read and
#                               written back, and the id list splitter), and property check
#                               answers with the page line made from them, and the
#                               disabling's picker text with the window made from it, and
#                               the monitor naming rule over hostile rules, names and values, and
#                               the discovery's stored address texts, and the property list
#                               page's order and edits over random records and data nodes,
#                               and the network-management stand-in's script and record readers,
#                               and the property list page itself as a window on a headless
#                               screen, built from random definitions and data, its items chosen
#                               and edited, resized and printed into client-sized bitmaps, and
#                               the simple property page of random fields over random values.
tarvex_add_fuzz(console_configuration_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_configuration_fuzz.cpp
    LIBS console_configuration tarvex_nnmservice TarvexPlatformDisplay
    LABEL console)
if(TARGET console_configuration_fuzz)
    foreach(module Skinpack Textpack)
        if(TARGET ${module})
            add_dependencies(console_configuration_fuzz ${module})
        endif()
    endforeach()
endif()
