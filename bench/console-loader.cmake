# The console's notices and load: 10,000 "1201" notices through the client-queue listener
# against a plain pop loop, the object tree of 100,000 objects in one pass against the repeated
# passes, and the monitor loader over 10,000 and 100,000 generated objects against a plain
# reader of the same stream; the stand-in data server and web service in process.
if(TARGET console_core AND TARGET tarvex_dataserver AND TARGET tarvex_webservice)
    tarvex_add_bench(console_loader_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_loader_bench.cpp
        LIBS console_core tarvex_dataserver tarvex_webservice Datalane)
endif()
