// Application's members on the in-process instance.
#include <tresk/export/objectmodel/Application.h>

#include <tresk/export/objectmodel/ExcelObjects.h>

using tresk::automation::Target;
using tresk::excel::ApplicationObject;

// Forwards the Application driver's calls to the ApplicationObject behind its dispatch pointer,
// whose session is shared with the workbook objects made from it. The two switches are plain flags
// of that session, read and written directly here, so their accessors call CheckRunning
// themselves. GetWorkbooks and Quit leave that check to the code they call.
LPDISPATCH Application::GetWorkbooks() { return Target<ApplicationObject>(m_lpDispatch).Workbooks(); }

BOOL Application::GetScreenUpdating() {
    const auto& state = Target<ApplicationObject>(m_lpDispatch).State();
    state->CheckRunning();
    return state->screenUpdating ? TRUE : FALSE;
}

void Application::SetScreenUpdating(BOOL updating) {
    const auto& state = Target<ApplicationObject>(m_lpDispatch).State();
    state->CheckRunning();
    state->screenUpdating = updating != FALSE;
}

BOOL Application::GetDisplayAlerts() {
    const auto& state = Target<ApplicationObject>(m_lpDispatch).State();
    state->CheckRunning();
    return state->displayAlerts ? TRUE : FALSE;
}

void Application::SetDisplayAlerts(BOOL alerts) {
    const auto& state = Target<ApplicationObject>(m_lpDispatch).State();
    state->CheckRunning();
    state->displayAlerts = alerts != FALSE;
}

void Application::Quit() { Target<ApplicationObject>(m_lpDispatch).Quit(); }
