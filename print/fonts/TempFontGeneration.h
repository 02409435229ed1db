// How often the cache of temporary fonts has been emptied, so that what keeps
// pointers into it (the HTML renderer's laid-out words) can tell that they
// are gone. Internal to the library.
#pragma once

namespace tresk::print {

// Counts up with every CDynamicFont::FreeTempFonts.
unsigned long long TempFontGeneration();

}  // namespace tresk::print
