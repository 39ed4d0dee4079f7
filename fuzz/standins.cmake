# The stand-in data server's request parser and the request handling behind it.
tarvex_add_fuzz(standins_request_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_request_fuzz.cpp
    LIBS tarvex_dataserver
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/dataserver
    LABEL standins)
