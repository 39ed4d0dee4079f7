# The main frame's skinned bars on the headless desktop against the goal a user notices: a live
# drag step and a layout with a full repaint within one frame (16 ms) at 1920 x 1080.
tarvex_add_bench(skin_bars_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_bars_bench.cpp
    LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls)
if(TARGET skin_bars_bench)
    target_compile_definitions(skin_bars_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_bars_bench Skinpack)
endif()
