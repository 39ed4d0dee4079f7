// Start-up and shutdown of the pixel engine. Nothing of the engine that reads its tables may run
// before InitPixelEngine; everything else in the engine is a pure function of its buffers.
#pragma once

namespace skin::engine {

// Builds the start-up tables (the over-weight table). 1 when they are there, 0 when their
// memory could not be had: then the blend modes that need the table weigh every source with 0.
int InitPixelEngine();
// Releases the tables; idempotent, so the module's one release may call it at every unload.
void FreePixelEngine();

}  // namespace skin::engine
