# The configuration comparison over 5k- and 50k-line running configurations with scattered
# changes: CompareText and ShowDiffColored into the two gutter panes, drawn, against GNU
# diff --minimal on the same files (diffutils), and the panes' repaint and scrolling against the
# frame budget and Qt 5's QPlainTextEdit on the offscreen platform
# (console_netconfig_compare_peer.cpp keeps Qt's headers apart).
if(TARVEX_BENCH AND TARGET console_netconfig)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_netconfig_compare_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_compare_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_compare_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_netconfig LineDiff TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_netconfig_compare_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_compare_bench Skinpack Textpack)
endif()
