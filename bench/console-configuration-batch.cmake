# The monitor configuration dialogs at scale: the batch threshold dialog's type view over 100k
# generated objects against Qt 5's QTreeWidget on the offscreen platform, the parameter dialog
# of a 60-field type, and the stand-in web service's batch interval change of 10k monitors
# against the same writes through Datalane one by one (stand-ins in process). Qt is looked for
# only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_configuration AND TARGET tarvex_webservice)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_configuration_batch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_configuration_batch_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_configuration_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_configuration tarvex_skin TarvexPlatformDisplay tarvex_dataserver
             tarvex_webservice Datalane Qt5::Widgets)
    target_compile_definitions(console_configuration_batch_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_configuration_batch_bench Skinpack Textpack)
endif()
