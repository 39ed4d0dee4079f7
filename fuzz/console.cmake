# The console data code's readers of what the web service sends: packed values and maps, the
# records of the monitor stream, threshold sets, GetAllFileData replies, the stream's head and
# end checks, percent-decoding and name=value blocks.
if(TARGET console_data)
    tarvex_add_fuzz(console_values_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_values_fuzz.cpp
        LIBS console_data
        LABEL console)
endif()
# The stand-in web service's HTTP head and query parser and its command frames.
if(TARGET tarvex_webservice)
    tarvex_add_fuzz(standins_web_request_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_web_request_fuzz.cpp
        LIBS tarvex_webservice
        LABEL standins)
    target_include_directories(standins_web_request_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/standins/webservice)
endif()
# The console's JSON records, the key-change reply, the network-management status answer and the
# dotted IPv4 reader.
if(TARGET console_data)
    tarvex_add_fuzz(console_json_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_json_fuzz.cpp
        LIBS console_data
        LABEL console)
endif()
# The stand-in web service's key-change request decoder.
if(TARGET tarvex_webservice)
    tarvex_add_fuzz(standins_db_wei_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_db_wei_fuzz.cpp
        LIBS tarvex_webservice
        LABEL standins)
    target_include_directories(standins_db_wei_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/standins/webservice)
endif()
# The command channel's readers fed through a socket pair: reply frames, a command exchange and
# the two work streams with their deserialisers.
if(TARGET console_data)
    tarvex_add_fuzz(console_channel_socket_fuzz
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_channel_socket_fuzz.cpp
        LIBS console_data
        LABEL console)
endif()
