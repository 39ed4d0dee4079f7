# The plug-ins at scale (plugins_bench): QueryWatch's reading of a 10k-row test-run reply against
# tinyxml2 and pugixml on the same bytes, the result table's fill and frames, and the definition
# list's, on a 1920 x 1080 headless desktop with the skin; the in-use walk over a generated set of
# 5,000 devices x 20 monitors on the stand-in data server against a plain Datalane walk; a test
# run through the plug-ins' task server stand-in (compiled in) against a bare push and pop. The result table's fill is the page's
# own (plugins/querywatch/src/result_list_fill.cpp, compiled in). InstrumentView's runner reading
# 10 MB of a tool's output against cat into a pipe; its output field with 100k lines against Qt 5's
# QPlainTextEdit on the offscreen platform (plugins_peer.cpp: Qt's headers and the platform's never
# meet in one translation unit).
if(TARVEX_BENCH AND TARGET tarvex_querywatch_core AND TARGET tarvex_dataserver
   AND TARGET tarvex_hqu AND TARGET tarvex_webservice AND TARGET tarvex_instrumentview_core)
    find_package(pugixml REQUIRED)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TARVEX_BENCH_TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
    tarvex_add_bench(plugins_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugins_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/plugins_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
                ${CMAKE_SOURCE_DIR}/plugins/querywatch/src/result_list_fill.cpp
                ${CMAKE_SOURCE_DIR}/plugins/tests/host/task_server_standin.cpp
        LIBS tarvex_querywatch_core tarvex_instrumentview_core tarvex_skin TarvexPlatformDisplay TarvexPlatformControls
             tarvex_dataserver tarvex_webservice tarvex_hqu console_data Hubclient tarvex_testing
             Datalane vorn pugixml::pugixml PkgConfig::TARVEX_BENCH_TINYXML2 Qt5::Widgets)
    target_include_directories(plugins_bench PRIVATE ${CMAKE_SOURCE_DIR}/plugins/querywatch/src
        ${CMAKE_SOURCE_DIR}/plugins/tests/host ${CMAKE_SOURCE_DIR}/standins/webservice)
    target_compile_definitions(plugins_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(plugins_bench Skinpack)
endif()
