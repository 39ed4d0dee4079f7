# The console data code's readers of what the web service sends:
#   console_values_fuzz          packed values and maps, the records of the monitor stream,
#                                threshold sets, GetAllFileData replies, the stream's head and end
#                                checks, percent-decoding and name=value blocks;
#   console_json_fuzz            the JSON records, the key-change reply, the network-management
#                                status answer and the dotted IPv4 reader;
#   console_channel_socket_fuzz  the command channel's readers fed through a socket pair: reply
#                                frames, a command exchange and the two work streams with their
#                                deserialisers;
#   console_log_view_fuzz        the log views' record readers and reply bodies;
#   console_data_line_text_fuzz  the pieces of a monitor's data-line text and the unit scaling.
foreach(target console_values_fuzz console_json_fuzz console_channel_socket_fuzz
               console_log_view_fuzz console_data_line_text_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS console_data
        LABEL console)
endforeach()
