# The console's main window at scale (1920 x 1080, documents of 10k and 100k nodes in groups of
# 100 devices) against the 16 ms frame budget, and the same window in Qt 5 widgets on the
# offscreen platform. Qt's side is a file of its own (console_frame_peer.cpp): Qt's headers and
# the platform's never meet in one translation unit.
if(TARVEX_BENCH AND TARGET console_core)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_frame_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_frame_peer.cpp
        LIBS console_core tarvex_skin TarvexPlatformDisplay TarvexPlatformControls Qt5::Widgets)
    target_compile_definitions(console_frame_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_frame_bench Skinpack Textpack)
endif()
