# The alert rules: the alert list reply of 2,000 rules of six actions read into records against
# RapidJSON on the same bytes; the monitor index of 100,000 scope entries against a list that
# tests "already listed" by a walk; and a rule of six actions saved into the stand-in data
# server against the same number of key writes made straight through Datalane.
if(TARGET console_alerts AND TARGET tarvex_dataserver)
    find_path(ALERTS_RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    if(ALERTS_RAPIDJSON_INCLUDE_DIR)
        tarvex_add_bench(console_alerts_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_bench.cpp
            LIBS console_alerts tarvex_dataserver Datalane vorn tarvex_testing)
        if(TARGET console_alerts_bench)
            target_include_directories(console_alerts_bench PRIVATE
                ${ALERTS_RAPIDJSON_INCLUDE_DIR})
        endif()
    endif()
endif()
# The definition sheet opened on documents of 10k and 100k objects against the frame budget.
if(TARVEX_BENCH AND TARGET console_alerts)
    tarvex_add_bench(console_alerts_sheet_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_sheet_bench.cpp
        LIBS console_alerts tarvex_skin TarvexPlatformDisplay tarvex_testing)
    target_compile_definitions(console_alerts_sheet_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_alerts_sheet_bench Skinpack Textpack)
endif()
# The alert pages: a rule's percent-encoding against libcurl (also its oracle), a rule of six
# actions written and read against nlohmann::json, and the open events of 10k and 50k generated
# rows read from the stand-in against sqlite3 reading the same rows.
if(TARGET console_alerts AND TARGET tarvex_dataserver)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ALERTS_BENCH_CURL IMPORTED_TARGET libcurl)
    pkg_check_modules(ALERTS_BENCH_SQLITE IMPORTED_TARGET sqlite3)
    find_path(ALERTS_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp)
    if(ALERTS_BENCH_CURL_FOUND AND ALERTS_BENCH_SQLITE_FOUND AND ALERTS_NLOHMANN_INCLUDE_DIR)
        tarvex_add_bench(console_alerts_events_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_events_bench.cpp
            LIBS console_alerts tarvex_dataserver Datalane vorn PkgConfig::ALERTS_BENCH_CURL
                PkgConfig::ALERTS_BENCH_SQLITE)
        if(TARGET console_alerts_events_bench)
            target_include_directories(console_alerts_events_bench PRIVATE
                ${ALERTS_NLOHMANN_INCLUDE_DIR})
        endif()
    endif()
endif()
# The alert pages on a 1920 x 1080 desktop: the alert-event list of 10k and 50k generated events
# from the stand-in (reload against its goals, fill and a scrolled frame against Qt 5's
# QTableWidget with the same texts, console_alerts_pages_peer.cpp) and the send log's reply of
# 100k records read against JsonCpp parsing it. Qt is looked for only when benchmarks are built.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_dataserver)
    find_package(Qt5 REQUIRED COMPONENTS Widgets)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ALERTS_PAGES_JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
    tarvex_add_bench(console_alerts_pages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_pages_bench.cpp
                ${CMAKE_CURRENT_LIST_DIR}/console_alerts_pages_peer.cpp
                ${CMAKE_CURRENT_LIST_DIR}/qt_peer.cpp
        LIBS console_alerts tarvex_dataserver Datalane vorn TarvexPlatformDisplay Qt5::Widgets
            PkgConfig::ALERTS_PAGES_JSONCPP)
    target_compile_definitions(console_alerts_pages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_alerts_pages_bench Skinpack Textpack)
endif()
# The event and log pages on a 1920 x 1080 desktop: the event log of 10k and 100k generated events
# from the stand-in web service against SelectLogViewRecords alone (the floor), with its page and
# wheel steps against the 16 ms budget; the syslog page of 100k records and the device event
# view's thirty days, each against its read alone.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(console_alerts_logs_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_logs_bench.cpp
        LIBS console_alerts tarvex_dataserver tarvex_webservice Datalane vorn
            TarvexPlatformDisplay)
    target_compile_definitions(console_alerts_logs_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_alerts_logs_bench Skinpack Textpack)
endif()
# The fault computation: a day of 1,000,000 records of 20,000 monitors in 50 categories against
# producing the records alone (time, and peak memory in fresh processes), the covered-monitor
# step against the scan of every monitor against every scope id, and Parcelo mailing a report
# with seven pictures to the stand-in mail sink against msmtp (scripts/packages) sending the
# same message.
if(TARVEX_BENCH AND TARGET console_alerts AND TARGET Parcelo AND TARGET tarvex_mailsink)
    tarvex_add_bench(console_alerts_fault_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_alerts_fault_bench.cpp
        LIBS console_alerts Parcelo tarvex_mailsink Datalane vorn)
    target_compile_definitions(console_alerts_fault_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endif()
