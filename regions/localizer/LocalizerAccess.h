// The localiser when one exists, for the library's own questions that must
// not create it. Internal to the library.
#pragma once

class CLocalizer;

namespace tresk::regions {

// The instance, or null while none exists.
const CLocalizer* ExistingLocalizer();

}  // namespace tresk::regions
