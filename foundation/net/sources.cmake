# Sockets, the buffered TCP stream with its byte buffer, and the stream's scrambled mode.
list(APPEND VORN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/socket_errors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/socket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/udp_socket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mem_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tcp_socket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrambled_stream.cpp)
list(APPEND VORN_TEST_SOURCES
    ${CMAKE_SOURCE_DIR}/foundation/tests/socket_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/mem_cache_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/tcp_socket_test.cpp
    ${CMAKE_SOURCE_DIR}/foundation/tests/scrambled_stream_test.cpp)
