# The stand-in HqU's request reader: heads, announced bodies, registration blocks, names.
tarvex_add_fuzz(standins_hqu_request_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_hqu_request_fuzz.cpp
    LIBS tarvex_hqu
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/hqu
    LABEL standins)
