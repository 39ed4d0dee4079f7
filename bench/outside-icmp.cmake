# The echo functions of ICMP.DLL: 1,000 loopback echoes one after another against iputils' ping
# doing the same (ping -c 1000 -i 0 -q 127.0.0.1, started by the program and timed whole).
if(TARVEX_BENCH AND TARGET ICMP)
    tarvex_add_bench(outside_icmp_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/outside_icmp_bench.cpp
        LIBS ICMP TarvexPlatformSystem)
endif()
