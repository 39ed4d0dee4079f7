# The console data code's readers of what the web service sends: packed values and maps, the
# records of the monitor stream, threshold sets, GetAllFileData replies, the stream's head and
# end checks, percent-decoding and name=value blocks.
tarvex_add_fuzz(console_values_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_values_fuzz.cpp
    LIBS console_data
    LABEL console)
# The stand-in web service's HTTP head and query parser and its command frames.
tarvex_add_fuzz(standins_web_request_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_web_request_fuzz.cpp
    LIBS tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL standins)
# The console's JSON records, the key-change reply, the network-management status answer and the
# dotted IPv4 reader.
tarvex_add_fuzz(console_json_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_json_fuzz.cpp
    LIBS console_data
    LABEL console)
# The stand-in web service's key-change request decoder.
tarvex_add_fuzz(standins_db_wei_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/standins_db_wei_fuzz.cpp
    LIBS tarvex_webservice
    INCLUDES ${CMAKE_SOURCE_DIR}/standins/webservice
    LABEL standins)
# The command channel's readers fed through a socket pair: reply frames, a command exchange and
# the two work streams with their deserialisers.
tarvex_add_fuzz(console_channel_socket_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_channel_socket_fuzz.cpp
    LIBS console_data
    LABEL console)
