// Range's members on the in-process instance.
#include <tresk/export/objectmodel/Range.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::RangeObject;

namespace {

// Forwards the Range driver's calls to the RangeObject behind its dispatch pointer, which does the
// checking. Copy and Select get no result back from it, so both answer with the boolean true that
// Done builds once the call has returned. A failure leaves as an exception before that point, so
// neither of them returns false.
VARIANT Done() {
    VARIANT done;
    done.vt = VT_BOOL;
    done.boolVal = VARIANT_TRUE;
    return done;
}

}  // namespace

VARIANT Range::GetValue() { return Target<RangeObject>(m_lpDispatch).Value(); }

void Range::SetValue(const VARIANT& value) { Target<RangeObject>(m_lpDispatch).SetValue(value); }

VARIANT Range::GetRowHeight() { return Target<RangeObject>(m_lpDispatch).RowHeight(); }

void Range::SetRowHeight(const VARIANT& points) { Target<RangeObject>(m_lpDispatch).SetRowHeight(points); }

VARIANT Range::GetColumnWidth() { return Target<RangeObject>(m_lpDispatch).ColumnWidth(); }

void Range::SetColumnWidth(const VARIANT& characters) {
    Target<RangeObject>(m_lpDispatch).SetColumnWidth(characters);
}

LPDISPATCH Range::GetInterior() { return Target<RangeObject>(m_lpDispatch).Interior(); }

VARIANT Range::Copy(const VARIANT& destination) {
    Target<RangeObject>(m_lpDispatch).Copy(destination);
    return Done();
}

VARIANT Range::Select() {
    Target<RangeObject>(m_lpDispatch).Select();
    return Done();
}
