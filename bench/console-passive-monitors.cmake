# The multiple add of 1,000 passive monitors and their save through the document, against the
# same server calls made directly (console_passive_monitors_bench.cpp).
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(console_passive_monitors_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_passive_monitors_bench.cpp
        LIBS console_alerts tarvex_dataserver tarvex_webservice Datalane tarvex_skin
             TarvexPlatformDisplay tarvex_testing)
    target_compile_definitions(console_passive_monitors_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
                TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(console_passive_monitors_bench Skinpack Textpack)
endif()
