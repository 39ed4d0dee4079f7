# The multi-pane page with 25 panes: a resize step (layout and repaint) against the 16 ms frame
# budget.
if(TARVEX_BENCH AND TARGET console_frame)
    tarvex_add_bench(console_frame_panes_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_panes_bench.cpp
        LIBS console_frame TarvexPlatformDisplay)
    target_compile_definitions(console_frame_panes_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_frame_panes_bench Skinpack Textpack)
endif()
