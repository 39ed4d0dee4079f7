# The console's map models: a 10k-object map loaded from the data server in process and from a
# local copy against a plain walk of its keys, a 20 MB chart stored and loaded against Info-ZIP's
# zip and unzip, the quota data-line step over 10k quotas, and a Visio drawing's refresh of 99
# pages of 2 MB against Info-ZIP's unzip and a plain copy.
if(TARGET console_maps AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_maps_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_maps_bench.cpp
            ${CMAKE_CURRENT_LIST_DIR}/console_maps_visio_bench.cpp
        LIBS console_maps tarvex_dataserver Datalane Arborstore)
endif()
