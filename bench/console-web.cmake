# The console's command channel and record pages against the stand-in web service (redis and
# nginx as peers), and the key-handle pool under 1, 11 and 50 threads.
if(TARGET console_data AND TARGET tarvex_webservice)
    tarvex_add_bench(console_web_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_web_bench.cpp
        LIBS console_data tarvex_webservice tarvex_dataserver Datalane tarvex_testing)
endif()
if(TARGET console_web_bench)
    target_compile_definitions(console_web_bench PRIVATE TARVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
