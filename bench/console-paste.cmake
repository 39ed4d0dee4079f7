# The console's device paste: a device of 200 monitors pasted into a group (the server's copy,
# the fetch of the new objects, their registration and states) against the fetch of the same
# device's records alone; the stand-in data server and web service in process.
if(TARGET console_core AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(console_paste_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_paste_bench.cpp
        LIBS console_core tarvex_dataserver tarvex_webservice Datalane)
endif()
