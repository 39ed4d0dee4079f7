tarvex_add_bench(taskpack_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/taskpack_bench.cpp
    LIBS TaskPack)
