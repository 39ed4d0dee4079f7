# The console's shared controls on a 1920 x 1080 headless desktop: the skinned pop-up menu against
# the frame budget a user notices (the first frame after the click, the repaint under the moving
# mouse), and the report list variants at 100k rows against Qt 5 widgets on the offscreen
# platform. Qt's side is skin_lists_peer.cpp: Qt's headers and the platform's never meet in one
# translation unit. Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_controls)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_controls_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_controls_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/skin_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_controls console_frame tarvex_skin TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_controls_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_controls_bench Skinpack Textpack)
endif()
