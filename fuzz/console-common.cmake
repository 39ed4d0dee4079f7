# The console's common helpers, fed what the data server's keys may hold:
#   console_common_fuzz  the report definitions' readers: scale texts, scope lists, counters and
#                        the property lists of curves, reports and statistic types.
tarvex_add_fuzz(console_common_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_common_fuzz.cpp
    LIBS console_common
    LABEL console)
