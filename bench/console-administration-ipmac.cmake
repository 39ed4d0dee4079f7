# The IP-MAC binding page over 100k generated observations behind 500 switches: its loader
# against sqlite3 reading the observation rows in the stand-in data server's table file (the
# floor), and its list's repaint and line step against Qt 5's QTableView on the offscreen
# platform (console_reportpages_peer.cpp: Qt's headers and the platform's never meet in one
# unit) and the 16 ms frame budget. `--rows N` runs it on a smaller set.
if(TARVEX_BENCH AND TARGET console_administration AND TARGET tarvex_dataserver)
    find_package(SQLite3 REQUIRED)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    tarvex_add_bench(console_administration_ipmac_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_administration_ipmac_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_reportpages_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_administration tarvex_dataserver Datalane SQLite::SQLite3
             TarvexPlatformDisplay Qt5::Widgets)
    target_include_directories(console_administration_ipmac_bench
        PRIVATE ${CMAKE_SOURCE_DIR}/standins/dataserver)
    target_compile_definitions(console_administration_ipmac_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_administration_ipmac_bench Skinpack Textpack)
endif()
