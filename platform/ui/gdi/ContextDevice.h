// What a device context draws onto when it is not the screen, a window or a
// bitmap: a printer or a recording. The device answers the context's
// capabilities; its owner lets the context draw onto a paint device for a
// while (a printed document, a recording). Internal to the library.
#pragma once

#include <QPaintDevice>

#include <memory>

#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::ui {

class ContextDevice {
public:
    virtual ~ContextDevice() = default;
    // GetDeviceCaps of a context on this device.
    virtual int DeviceCaps(int index) const = 0;
};

// A new device context on the device, drawing nothing until BeginDrawing.
HDC AddDeviceContext(std::shared_ptr<ContextDevice> device);
// The device of a context; null for contexts of the screen, windows and
// bitmaps.
std::shared_ptr<ContextDevice> DeviceOf(HDC hdc);
// Lets the context draw onto the paint device (which must outlive the
// drawing) with its present state and mapping; false when the context is
// unknown or a painter cannot begin on the paint device.
bool BeginDrawing(HDC hdc, QPaintDevice& device);
// Ends the drawing begun by BeginDrawing; the context measures only again.
void EndDrawing(HDC hdc);

// The capabilities of the screen and of contexts without a device of their
// own.
int ScreenDeviceCaps(int index);

}  // namespace tresk::ui
