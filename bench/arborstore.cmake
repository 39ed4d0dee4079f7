# Arborstore against LMDB and SQLite: appending sub-keys, opening keys by path, reading a
# property, listing sub-keys, exporting and importing a sub-tree, reopening after a forced close.
if(TARGET arborstore_engine)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(ARBORSTORE_BENCH_PEERS REQUIRED IMPORTED_TARGET lmdb sqlite3)
    tarvex_add_bench(arborstore_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/arborstore_bench.cpp
                ${CMAKE_SOURCE_DIR}/arborstore/api/arborstore_exports.cpp
        LIBS arborstore_internals PkgConfig::ARBORSTORE_BENCH_PEERS)
endif()
