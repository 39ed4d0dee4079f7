# The topology editor on the headless desktop: a map of 1,000 boxes and 2,000 IP lines bound and
# built against the walks as first written, one line redraw, and one refresh pass over the lines
# against a bare loop of dynamic-data fetches from the web service.
if(TARVEX_BENCH AND TARGET console_mapeditors AND TARGET tarvex_dataserver
   AND TARGET tarvex_webservice)
    tarvex_add_bench(console_mapeditors_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_mapeditors_bench.cpp
        LIBS console_mapeditors tarvex_flowchart tarvex_dataserver tarvex_webservice tarvex_skin
            TarvexPlatformDisplay Datalane tarvex_testing)
    target_compile_definitions(console_mapeditors_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_mapeditors_bench Skinpack Textpack)
endif()
