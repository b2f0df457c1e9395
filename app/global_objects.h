// The application's global interface objects: made first at start-up,
// released by the exit routine after every window is gone.
#pragma once

namespace skelvane {

void CreateGlobalObjects();
void AllocGlobalArrays();
void ReleaseGlobalObjects();
void FreeGlobalArrays();

}  // namespace skelvane
