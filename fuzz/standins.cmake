# The stand-in data server's request parser and the request handling behind it.
if(TARGET tarvex_dataserver)
    tarvex_add_fuzz(standins_request_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_request_fuzz.cpp
        LIBS tarvex_dataserver
        LABEL standins)
    target_include_directories(standins_request_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/standins/dataserver)
endif()
