# The console data code's readers of record replies:
#   console_records_fuzz  the record-list text, the passive-log XML, the current-states reply,
#                         data lines in value and definition form and sub-tree images.
tarvex_add_fuzz(console_records_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_records_fuzz.cpp
    LIBS console_data
    LABEL console)
