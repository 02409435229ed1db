// CPrintPage: the page's owned objects.
#include <tresk/print/engine/PrintPage.h>

CPrintPage::~CPrintPage() { RemoveObjects(); }

void CPrintPage::RemoveObjects() {
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}
