goto x
::x:: return 0x7fffffffffffffffLL, 1e400, "\xff\0"
