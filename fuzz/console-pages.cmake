# The monitor and device pages' readers of outside input (one program, the reader chosen by the
# first byte; other pages add their cases after the last one):
#   console_pages_fuzz  progress patterns of the text table, the interval texts, device types
#                       and the device page's tab list, alert and event records, a monitor's
#                       check-error and interval properties, object ids' serial numbers and the
#                       group lists' order by number; history records to slots and buckets,
#                       query ranges aligned to buckets; my-view window items' text form; maintenance date texts.
tarvex_add_fuzz(console_pages_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_pages_fuzz.cpp
    LIBS console_pages
    LABEL console-pages)
