# The batch dialogs' records of 10k and 100k ids (the interval record and the threshold payload)
# built, against copying the same bytes (the floor).
if(TARGET console_configuration)
    tarvex_add_bench(console_batch_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_batch_bench.cpp
        LIBS console_configuration)
endif()
