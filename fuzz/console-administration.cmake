# The administration area's readers of outside input:
#   console_administration_fuzz  the "userright" property lists read into right categories, right
#                                lists and object keys against parent maps, view-window keys,
#                                the HqU's task-server and DB-server figures made into rows, and
#                                the operation log's records and deletion answers, the task
#                                servers' alert record (the console's reader, the stand-in's),
#                                and the self-check's CheckServer.dyn replies and CheckPorts
#                                settings, the IP-MAC page's zq_alertip ranges and switch keys.
tarvex_add_fuzz(console_administration_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_administration_fuzz.cpp
    LIBS console_administration tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL console)
