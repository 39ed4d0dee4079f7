# The console data code's readers of record replies:
#   console_records_fuzz  the record-list text, the passive-log XML, the current-states reply and
#                         data lines in value and definition form.
tarvex_add_fuzz(console_records_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_records_fuzz.cpp
    LIBS console_data
    LABEL console)
