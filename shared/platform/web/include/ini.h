#pragma once

// The part of inih's interface the settings use, for the browser build, which has no libinih.
// Its behaviour is that of Debian's libinih (ini_stream.cpp).
#ifdef __cplusplus
extern "C" {
#endif

typedef int (*ini_handler)(void* user, const char* section, const char* name, const char* value);
typedef char* (*ini_reader)(char* str, int num, void* stream);

// Parses the lines the reader gives; returns 0, or the number of the first line in error.
int ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user);

#ifdef __cplusplus
}
#endif
