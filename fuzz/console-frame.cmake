# The console main frame's readers of stored files:
#   console_frame_layout_fuzz         the docking layout file (Container.par): records kept within
#                                     the bytes there are, rectangles on screen, a whole file
#                                     writes back to bytes that read the same.
#   console_frame_window_layout_fuzz  the main window's placement in section Page (pageInfo,
#                                     WinRect), read directly and through the ini file; what the
#                                     frame writes when it closes reads back equal.
tarvex_add_fuzz(console_frame_layout_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_frame_layout_fuzz.cpp
            ${CMAKE_SOURCE_DIR}/console/frame/tests/container_layout_writer.cpp
    LIBS console_frame
    INCLUDES ${CMAKE_SOURCE_DIR}/console/frame/tests
    LABEL console)
tarvex_add_fuzz(console_frame_window_layout_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_frame_window_layout_fuzz.cpp
    LIBS console_core
    LABEL console)
