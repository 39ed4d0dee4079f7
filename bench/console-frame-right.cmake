# The tool-bar view of the right pane with long bars (10k and 100k rows in open groups of 100) on
# a 1920 x 1080 desktop against the 16 ms frame budget, and a Qt 5 list of the same rows on the
# offscreen platform. Qt's side is a file of its own (console_frame_right_peer.cpp).
if(TARVEX_BENCH AND TARGET console_frame)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_frame_right_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_right_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_frame_right_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_frame tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_frame_right_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_frame_right_bench Skinpack Textpack)
endif()
