# The console's readers of entity data: XML device data, packed entity trees and threshold
# archives.
tarvex_add_fuzz(console_entity_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_entity_fuzz.cpp
    LIBS console_data
    LABEL console)
# The stand-in web service's readers of object images and request ids.
tarvex_add_fuzz(standins_object_verbs_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_object_verbs_fuzz.cpp
    LIBS tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL standins)
# The stand-in web service's readers of device data trees, configuration-file records and command
# bodies.
tarvex_add_fuzz(standins_device_verbs_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_device_verbs_fuzz.cpp
    LIBS tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL standins)
