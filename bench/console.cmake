# Console data access: packed maps against msgpack-c, and the monitor work stream against a
# reader that only drains its frames, both on loopback in one process.
if(TARGET console_data)
    find_path(MSGPACK_INCLUDE_DIR msgpack.h)
    find_library(MSGPACK_LIBRARY NAMES msgpackc msgpack-c)
    if(MSGPACK_INCLUDE_DIR AND MSGPACK_LIBRARY)
        tarvex_add_bench(console_bench
            SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_bench.cpp
            LIBS console_data ${MSGPACK_LIBRARY})
        if(TARGET console_bench)
            target_include_directories(console_bench PRIVATE ${MSGPACK_INCLUDE_DIR})
        endif()
    endif()
endif()
