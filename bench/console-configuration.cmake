# The configuration dialogs at scale on a 1920 x 1080 headless desktop: the object picker and the
# interface chooser at 10k and 100k objects against Qt 5's QTreeWidget on the offscreen platform
# (console_configuration_peer.cpp: Qt's headers and the platform's never meet in one translation
# unit), the statistics dialog's counting over 100k objects, and the test dialog's answers from
# the stand-in data server and task server run in process. Qt is looked for only when
# benchmarks are built.
if(TARVEX_BENCH AND TARGET console_configuration AND TARGET tarvex_taskserver)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_configuration_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_configuration_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_configuration_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_configuration tarvex_skin TarvexPlatformDisplay tarvex_dataserver
             tarvex_taskserver Datalane Qt5::Widgets)
    target_compile_definitions(console_configuration_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_configuration_bench Skinpack Textpack)
endif()
