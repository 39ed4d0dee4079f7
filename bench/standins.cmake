# The stand-in servers under slow senders, announced frames and oversized heads (loopback only).
if(TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(standins_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/standins_bench.cpp
        LIBS tarvex_dataserver tarvex_webservice)
endif()
