# The command-bar registry: looking up every catalogue bar by key, against std::unordered_map.
if(TARGET console_frame)
    tarvex_add_bench(console_frame_bars_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_frame_bars_bench.cpp
        LIBS console_frame)
endif()
