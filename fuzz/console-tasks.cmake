# The console core's readers of task-server replies:
#   console_tasks_fuzz  GETERRORTSDEV replies, TalkWithQueue reply bodies and the property
#                       documents merged into a device's data.
tarvex_add_fuzz(console_tasks_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_tasks_fuzz.cpp
    LIBS console_core
    LABEL console)
