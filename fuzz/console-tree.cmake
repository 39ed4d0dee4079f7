# The object tree's reader of outside input:
#   console_timed_name_fuzz  a translated layout of a node's timed name (text 168) and the disable
#                            window's start and end texts read from the server.
tarvex_add_fuzz(console_timed_name_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_timed_name_fuzz.cpp
    LIBS console_core
    LABEL console)
