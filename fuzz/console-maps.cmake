# The console's map models' readers of stored forms:
#   console_maps_fuzz  "KeyObj", the 32-byte font record and stored faces, a quota's data line,
#                      an update.ini stamp, an IP line's property list and a chart archive
#                      (only the chart's own entry is taken); from first byte 0xF0 on the
#                      network-management service's traffic replies and port-state lists;
#                      from 0xE0 to 0xEF the Visio pages' shape data file, fill markers,
#                      quoted navigation values, page conversion and sub-path split.
tarvex_add_fuzz(console_maps_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_maps_fuzz.cpp
    LIBS console_maps
    LABEL console)
