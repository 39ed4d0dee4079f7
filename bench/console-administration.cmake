# The range-schedule page's plan list of 10,000 generated plans (each member a plan's JSON text
# with seven day texts), read into range records with their half-hour cells, against
# nlohmann-json reading the same body into the same records.
if(TARGET console_administration)
    find_path(ADMIN_NLOHMANN_INCLUDE_DIR nlohmann/json.hpp)
    if(ADMIN_NLOHMANN_INCLUDE_DIR)
        tarvex_add_bench(console_administration_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_administration_bench.cpp
            LIBS console_administration vorn)
        if(TARGET console_administration_bench)
            target_include_directories(console_administration_bench PRIVATE
                ${ADMIN_NLOHMANN_INCLUDE_DIR})
        endif()
    endif()
endif()
