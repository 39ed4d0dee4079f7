# Datalane's reply parsers: every block a data server sends back is read by one of these.
foreach(target
        datalane_name_list_fuzz
        datalane_field_list_fuzz
        datalane_value_list_fuzz
        datalane_record_set_fuzz
        datalane_dyn_fuzz
        datalane_queue_message_fuzz
        datalane_property_list_fuzz)
    tarvex_add_fuzz(${target}
        SOURCES ${CMAKE_SOURCE_DIR}/fuzz/${target}.cpp
        LIBS datalane_core
        LABEL datalane)
    # The corpus replays run with the library's tests: building the tests builds them too.
    if(TARGET datalane_test)
        add_dependencies(datalane_test ${target})
    endif()
endforeach()
