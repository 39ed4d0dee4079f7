# The monitored-objects pane over real documents of 10k and 100k objects (the tree built on 2056,
# a burst of 10k state changes, 2057 over the whole tree, a group of 10k devices opened, scroll
# and repaint) against the 16 ms frame budget, and the find dialog's walk over them against a
# plain pre-order walk with strstr.
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_navigation_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_navigation_bench.cpp
        LIBS console_navigation tarvex_dataserver TarvexPlatformDisplay)
    target_compile_definitions(console_navigation_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_navigation_bench Skinpack Textpack)
endif()
