# The console's readers of entity data: XML device data, packed entity trees and threshold
# archives.
tarvex_add_fuzz(console_entity_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_entity_fuzz.cpp
    LIBS console_data
    LABEL console)
