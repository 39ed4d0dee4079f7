# Generated record sets: the bulk writer against the same records written through the stand-in
# data server.
if(TARGET tarvex_dataserver AND TARGET Datalane)
    tarvex_add_bench(standins_records_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/standins_records_bench.cpp
        LIBS tarvex_dataserver Datalane vorn)
endif()
