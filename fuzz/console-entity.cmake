# The console's readers of entity data: XML device data, packed entity trees and threshold
# archives.
if(TARGET console_data)
    tarvex_add_fuzz(console_entity_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_entity_fuzz.cpp
        LIBS console_data
        LABEL console)
endif()
# The stand-in web service's readers of object images and request ids.
if(TARGET tarvex_webservice)
    tarvex_add_fuzz(standins_object_verbs_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_object_verbs_fuzz.cpp
        LIBS tarvex_webservice
        LABEL standins)
    target_include_directories(standins_object_verbs_fuzz PRIVATE
        ${CMAKE_SOURCE_DIR}/standins/webservice)
endif()
# The stand-in web service's readers of device data trees, configuration-file records and command
# bodies.
if(TARGET tarvex_webservice)
    tarvex_add_fuzz(standins_device_verbs_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_device_verbs_fuzz.cpp
        LIBS tarvex_webservice
        LABEL standins)
    target_include_directories(standins_device_verbs_fuzz PRIVATE
        ${CMAKE_SOURCE_DIR}/standins/webservice)
endif()
