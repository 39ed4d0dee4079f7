# The network-configuration area's readers of outside input:
#   console_netconfig_fuzz  the web service's label lists, the task servers' refresh answers,
#                           the monitor ids of the configuration log records, the labels the
#                           label export names its files by, the ICMP packets the ping and
#                           trace route match, the devices' ExcuteCmd answers, the backups'
#                           "Config" archives, the versions' contents, the backup jobs'
#                           property lists and their device lists, the configuration-file list
#                           worked into tree items, file stamps and their day folders, a file
#                           dialog's answer of several files, batch scripts cut into lines.
tarvex_add_fuzz(console_netconfig_fuzz
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/console_netconfig_fuzz.cpp
    LIBS console_netconfig tarvex_outside_icmp
    LABEL console)
