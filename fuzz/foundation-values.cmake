tarvex_add_fuzz(variable_data_deserialize
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/variable_data_deserialize.cpp
    LIBS vorn
    LABEL foundation)
