# The notification settings store's list replies (e-mail senders, SMS modems) of 10,000 records,
# read into records, against RapidJSON and nlohmann-json on the same bytes; the full-mode
# percent-encoding against curl_easy_escape; a test request through the stand-in alert service
# and data server against a bare push and pop of the same bytes; and the settings pages
# of 10k and 100k generated records on a 1920 x 1080 headless desktop against the frame budget,
# with the stand-in data server in process for the receivers' users.
if(TARGET console_notification)
    find_path(NOTIFY_RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    find_path(NOTIFY_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp)
    find_package(CURL)
    if(NOTIFY_RAPIDJSON_INCLUDE_DIR AND NOTIFY_NLOHMANN_INCLUDE_DIR AND CURL_FOUND
       AND TARGET tarvex_alertservice AND TARGET tarvex_dataserver)
        tarvex_add_bench(console_notification_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_notification_bench.cpp
            LIBS console_notification tarvex_alertservice tarvex_dataserver Datalane vorn
                 tarvex_testing CURL::libcurl)
        if(TARGET console_notification_bench)
            target_include_directories(console_notification_bench PRIVATE
                ${NOTIFY_RAPIDJSON_INCLUDE_DIR} ${NOTIFY_NLOHMANN_INCLUDE_DIR})
        endif()
    endif()
endif()
if(TARVEX_BENCH AND TARGET console_notification AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_notification_pages_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_notification_pages_bench.cpp
        LIBS console_notification tarvex_dataserver tarvex_skin TarvexPlatformDisplay Datalane)
    target_compile_definitions(console_notification_pages_bench
        PRIVATE TARVEX_BENCH_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    add_dependencies(console_notification_pages_bench Skinpack Textpack)
endif()
