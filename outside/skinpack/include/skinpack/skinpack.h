/* Skinpack: the skin's configuration sections and images, served to the skin toolkit.
 *
 * A plain C interface, so that nothing of either side's containers crosses the module boundary:
 * the caller passes a callback and its context, and Skinpack calls it once per entry, in order.
 *
 *   GetResMap: one call per packed image: its resource name (the quoted path of BufferConfig)
 *     and the integer id of its "ZIP" resource in this module.
 *   GetResConfig: one call per (key, value) pair of a section, in file order. Sections are
 *     "StringConfig", "ColorConfig", "BufferConfig", "IconConfig", "CursorConfig", "FontConfig"
 *     (the text file <program folder>/res/<section>.txt) and "ArrayConfig", whose pairs come from
 *     "ArrangeConfig.txt": each model as ("BEGIN_IDD_MODEL_DLG", "<id> x, y, w, h") followed by
 *     its items as ("<word>", "<id> x, y, w, h"). Returns 1, or 0 for an unknown section or a
 *     file that cannot be read (nothing is delivered then) or a layout file whose item comes
 *     before any model (the pairs before it were delivered).
 */
#ifndef SKINPACK_SKINPACK_H
#define SKINPACK_SKINPACK_H

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*SkinpackNameProc)(void* context, const char* name, int id);
typedef void (*SkinpackPairProc)(void* context, const char* key, const char* value);

typedef void (*GetResMapFn)(SkinpackNameProc proc, void* context);
typedef int (*GetResConfigFn)(SkinpackPairProc proc, void* context, const char* section);

void GetResMap(SkinpackNameProc proc, void* context);
int GetResConfig(SkinpackPairProc proc, void* context, const char* section);

#ifdef __cplusplus
}
#endif

#endif
