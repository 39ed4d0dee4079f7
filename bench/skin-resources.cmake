# The plug-ins' skin lookups (resource manager over the one store) against std::unordered_map.
tarvex_add_bench(skin_resources_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_resources_bench.cpp
    LIBS tarvex_skin_extended)
