// Interior's members on the in-process instance.
#include <tresk/export/objectmodel/Interior.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::InteriorObject;

void Interior::SetColor(const VARIANT& color) { Target<InteriorObject>(m_lpDispatch).SetColor(color); }
