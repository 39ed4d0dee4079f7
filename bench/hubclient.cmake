# Hubclient calls against the stand-in HqU (one connection per call), compared with
# redis-benchmark's connect-per-request mode on a loopback redis-server.
if(TARGET tarvex_hqu)
    tarvex_add_bench(hubclient_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/hubclient_bench.cpp
        LIBS Hubclient TaskPack Datalane tarvex_hqu tarvex_dataserver tarvex_testing)
endif()
