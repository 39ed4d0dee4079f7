# The console's map models: a 10k-object map loaded from the data server in process and from a
# local copy against a plain walk of its keys, a 20 MB chart stored and loaded against Info-ZIP's
# zip and unzip, and the quota data-line step over 10k quotas.
if(TARGET console_maps AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_maps_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_maps_bench.cpp
        LIBS console_maps tarvex_dataserver Datalane Arborstore)
endif()
