# The stand-in HqU's request reader: heads, announced bodies, registration blocks, names.
if(TARGET tarvex_hqu)
    tarvex_add_fuzz(standins_hqu_request_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_hqu_request_fuzz.cpp
        LIBS tarvex_hqu
        LABEL standins)
    target_include_directories(standins_hqu_request_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/standins/hqu)
endif()
