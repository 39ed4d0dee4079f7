/* Textpack: the console's texts by numeric id, in English (thread locale 1033) and Chinese
 * (any other locale), as string resources of libTextpack.so, and its dialog templates.
 *
 * LoadStirng copies text `id` in the calling thread's language into `buffer` (at most size - 1
 * bytes and a NUL, in the process code page) and returns the number of bytes copied; 0 when the
 * text does not exist or the buffer is null or empty. The name is spelled as callers look it up.
 */
#ifndef TEXTPACK_TEXTPACK_H
#define TEXTPACK_TEXTPACK_H

#ifdef __cplusplus
extern "C" {
#endif

typedef int (*LoadStirngFn)(unsigned int id, char* buffer, int size);
int LoadStirng(unsigned int id, char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
