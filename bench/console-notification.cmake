# The notification settings store's list replies (e-mail senders, SMS modems) of 10,000 records,
# read into records, against RapidJSON and nlohmann-json on the same bytes.
if(TARGET console_notification)
    find_path(NOTIFY_RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
    find_path(NOTIFY_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp)
    if(NOTIFY_RAPIDJSON_INCLUDE_DIR AND NOTIFY_NLOHMANN_INCLUDE_DIR)
        tarvex_add_bench(console_notification_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_notification_bench.cpp
            LIBS console_notification)
        if(TARGET console_notification_bench)
            target_include_directories(console_notification_bench PRIVATE
                ${NOTIFY_RAPIDJSON_INCLUDE_DIR} ${NOTIFY_NLOHMANN_INCLUDE_DIR})
        endif()
    endif()
endif()
