// The demo's registry settings: the host stores a few values in the
// registry, reads them back and shows where the hives are.
#pragma once

// 0 when every value came back as stored, 1 when not.
int ShowDemoRegistry();
