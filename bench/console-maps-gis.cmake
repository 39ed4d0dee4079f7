# The GIS map page on the headless desktop over the generated base map: one refresh of 1,000
# items in view (500 points changing state, 500 links reading their begin interface monitors from
# the web service in process) against a bare loop of the same dynamic-data fetches.
if(TARVEX_BENCH AND TARGET console_maps AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(console_maps_gis_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_maps_gis_bench.cpp
        LIBS console_maps tarvex_dataserver tarvex_webservice tarvex_skin TarvexPlatformDisplay
            Datalane tarvex_testing)
    target_compile_definitions(console_maps_gis_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_maps_gis_bench Skinpack Textpack)
    if(TARGET gis_base_map)
        add_dependencies(console_maps_gis_bench gis_base_map)
    endif()
endif()
