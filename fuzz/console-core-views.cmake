# The console core's view stores' readers of stored text:
#   console_window_list_fuzz  a view's stored pane order in both forms (my views, hand-tailored
#                             views): at most 25 values taken, every result a pane order.
tarvex_add_fuzz(console_window_list_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_window_list_fuzz.cpp
    LIBS console_core
    LABEL console)
