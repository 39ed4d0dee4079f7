# The left frame and its monitored-objects pane over a real document of 10k and 100k objects
# (tree build on 2056, a state change, the pane switch of event 10, the pane's drawing) against
# the 16 ms frame budget.
if(TARVEX_BENCH AND TARGET console_navigation AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_frame_left_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_left_bench.cpp
        LIBS console_navigation tarvex_dataserver TarvexPlatformDisplay)
    target_compile_definitions(console_frame_left_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_frame_left_bench Skinpack Textpack)
endif()
