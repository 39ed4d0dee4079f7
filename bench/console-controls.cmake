# The console's skinned pop-up menu on a 1920 x 1080 headless desktop against the frame budget a
# user notices: the first frame after the click and the repaint under the moving mouse.
if(TARGET console_frame)
    tarvex_add_bench(console_controls_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_controls_bench.cpp
        LIBS console_frame tarvex_skin TarvexPlatformDisplay)
    if(TARGET console_controls_bench)
        target_compile_definitions(console_controls_bench
            PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
        add_dependencies(console_controls_bench Skinpack Textpack)
    endif()
endif()
