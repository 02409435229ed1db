// The demo's regions: the current region and languages, the edition and the
// revision report of the demo's own modules.
#pragma once

void ShowDemoRegions();
