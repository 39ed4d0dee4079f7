# The console core's view collections: the document's management-view list (1,000 groups of 50
# members) against a plain Datalane walk of the same keys, with the stand-in data server in
# process.
if(TARGET console_core AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_core_views_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_core_views_bench.cpp
        LIBS console_core tarvex_dataserver Datalane)
endif()
