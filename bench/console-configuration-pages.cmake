# The device settings' pages at scale: the property list page over a 10k-row table against Qt 5's
# QTableWidget on the offscreen platform (skin_lists_peer.cpp: Qt's headers and the platform's
# never meet in one translation unit), the first frame of a 60-field device settings dialog, and
# the discovery status question against the stand-in network-management service (in process).
# Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_configuration AND TARGET tarvex_nnmservice)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_configuration_pages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_configuration_pages_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/skin_lists_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_configuration tarvex_skin TarvexPlatformDisplay tarvex_dataserver
             tarvex_nnmservice Datalane Qt5::Widgets)
    target_compile_definitions(console_configuration_pages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_configuration_pages_bench Skinpack Textpack)
endif()
