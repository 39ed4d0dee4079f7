# The console's template cache: a cached template looked up by name against a plain
# std::unordered_map, and the local template copy brought up to date from the data server in
# process (5,000 templates) against a plain export and import of the same two main keys, and the
# group cache filled with the top group's sub-tree (10,000 devices) against a plain export and
# import of that sub-tree.
if(TARGET console_core AND TARGET tarvex_dataserver)
    tarvex_add_bench(console_cache_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_cache_bench.cpp
        LIBS console_core tarvex_dataserver Datalane Arborstore)
endif()
