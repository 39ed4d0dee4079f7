# The main frame's notices: one step of the status bar's running text, and 100k state changes
# through message 2047 into the capped notice list, on a 1920 x 1080 desktop against the 16 ms
# frame budget.
if(TARGET console_frame)
    tarvex_add_bench(console_frame_notices_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_notices_bench.cpp
        LIBS console_frame tarvex_skin TarvexPlatformDisplay)
    if(TARGET console_frame_notices_bench)
        target_compile_definitions(console_frame_notices_bench
            PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
        add_dependencies(console_frame_notices_bench Skinpack Textpack)
    endif()
endif()
