# The cluster overview page at 1920 x 1080 on the headless desktop over a generated HqU cache of
# 200 task servers and 50 DB servers: the diagram's build with its first frame, a refresh (the
# cache reloaded, every box set up again, drawn) and a full repaint, against the 16 ms budget.
if(TARVEX_BENCH AND TARGET console_administration)
    tarvex_add_bench(console_administration_cluster_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_administration_cluster_bench.cpp
        LIBS console_administration tarvex_flowchart tarvex_skin TarvexPlatformDisplay
            tarvex_testing)
    target_compile_definitions(console_administration_cluster_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_administration_cluster_bench Skinpack Textpack)
endif()
