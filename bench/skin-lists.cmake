# The skinned lists at scale against Qt 5 widgets on the offscreen platform, and the column sort
# engine against a plain sort and the passes. Qt is looked for only when benchmarks are built.
# Its side is a file of its own (skin_lists_peer.cpp): Qt's headers and the platform's never
# meet in one translation unit.
if(TARVEX_BENCH)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(skin_lists_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_lists_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/skin_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS tarvex_skin TarvexPlatformDisplay TarvexPlatformControls Qt5::Widgets)
    target_compile_definitions(skin_lists_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(skin_lists_bench Skinpack)
endif()
