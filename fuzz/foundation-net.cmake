tarvex_add_fuzz(foundation_http_head_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/foundation_http_head_fuzz.cpp
    LIBS vorn
    LABEL foundation)
tarvex_add_fuzz(foundation_http_chunked_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/foundation_http_chunked_fuzz.cpp
    LIBS vorn
    LABEL foundation)
tarvex_add_fuzz(foundation_url_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/foundation_url_fuzz.cpp
    LIBS vorn
    LABEL foundation)
