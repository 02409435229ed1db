// The demo's settings: a small tree file beside the host module, read and shown.
#pragma once

// Reads settings.tre from the host module's folder and prints its values;
// 0 when it was read, 1 when not.
int ShowDemoSettings();
