# The console's views of monitor data: log-view reply bodies against nlohmann-json.
if(TARGET console_data)
    find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp)
    if(NLOHMANN_JSON_INCLUDE_DIR)
        tarvex_add_bench(console_views_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_views_bench.cpp
            LIBS console_data)
        if(TARGET console_views_bench)
            target_include_directories(console_views_bench PRIVATE ${NLOHMANN_JSON_INCLUDE_DIR})
        endif()
    endif()
endif()
