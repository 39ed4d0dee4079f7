# The network-configuration pages' log reader over 10^5 generated backup rows with 4 KiB ZIPs,
# against sqlite3 reading the same rows in the stand-in data server's own table file. The table is
# written straight into the data folder (the data server's table store, table_store.h).
if(TARVEX_BENCH AND TARGET console_netconfig AND TARGET tarvex_dataserver)
    find_package(SQLite3 REQUIRED)
    tarvex_add_bench(console_netconfig_logs_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_logs_bench.cpp
        LIBS console_netconfig tarvex_dataserver tarvex_outside_zip Datalane SQLite::SQLite3)
    target_include_directories(console_netconfig_logs_bench
        PRIVATE ${CMAKE_SOURCE_DIR}/standins/dataserver)
endif()

# The network-configuration tree over 100k managed devices (1k groups of 100) and a group of 10k:
# the nodes filed, the pane built, the big group opened and 100k state changes, against Qt 5's
# QTreeView over a QStandardItemModel of the same nodes on the offscreen platform
# (console_netconfig_tree_peer.cpp: Qt's headers and the platform's never meet in one translation
# unit). Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_netconfig)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_netconfig_tree_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_tree_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_tree_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_netconfig TarvexPlatformDisplay Qt5::Widgets)
    target_compile_definitions(console_netconfig_tree_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_tree_bench Skinpack Textpack)
endif()

# The backup job model over 10k generated jobs in the stand-in data server, against a plain
# Datalane walk of the same keys, and the job list page over them against the frame budget.
if(TARVEX_BENCH AND TARGET console_netconfig AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_netconfig_jobs_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_jobs_bench.cpp
        LIBS console_netconfig tarvex_dataserver Datalane TarvexPlatformDisplay)
    target_compile_definitions(console_netconfig_jobs_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_jobs_bench Skinpack Textpack)
endif()

# The batch command results window over a run on 10k devices with 5 commands each: answers put
# into the tree at the run's start and end, the full tree's repaint and a page down, against the
# frame budget.
if(TARVEX_BENCH AND TARGET console_netconfig)
    tarvex_add_bench(console_netconfig_results_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_results_bench.cpp
        LIBS console_netconfig TarvexPlatformDisplay)
    target_compile_definitions(console_netconfig_results_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_results_bench Skinpack Textpack)
endif()

# The batch command dialog on 1,000 generated devices over the stand-in web service and data
# server, against a bare loop of the same ExcuteCmd requests.
if(TARVEX_BENCH AND TARGET console_netconfig AND TARGET tarvex_webservice)
    tarvex_add_bench(console_netconfig_batch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_batch_bench.cpp
        LIBS console_netconfig tarvex_webservice tarvex_dataserver Datalane TarvexPlatformDisplay)
    target_compile_definitions(console_netconfig_batch_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_batch_bench Skinpack Textpack)
endif()

# The configuration file tree of the manager panel over 10^4 generated file keys: the load from
# the request to the painted tree against the bare request of the list, from the reply to the
# painted tree against the frame budget and Qt 5's QTreeView (console_netconfig_files_peer.cpp
# keeps Qt's headers apart), and its repaint against the frame budget.
if(TARVEX_BENCH AND TARGET console_netconfig AND TARGET tarvex_webservice)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_netconfig_files_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_files_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_netconfig_files_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_netconfig tarvex_webservice tarvex_dataserver Datalane TarvexPlatformDisplay
             Qt5::Widgets)
    target_compile_definitions(console_netconfig_files_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_netconfig_files_bench Skinpack Textpack)
endif()
