# Datalane round trips against the data-server stand-in, compared with redis on loopback.
if(TARGET tarvex_dataserver OR EXISTS ${CMAKE_SOURCE_DIR}/standins/dataserver/include/standins/data_server.h)
    tarvex_add_bench(datalane_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/datalane_bench.cpp
        LIBS Datalane tarvex_dataserver tarvex_testing)
endif()
