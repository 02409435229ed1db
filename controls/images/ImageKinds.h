// The placement, erase and mapping choices of the image window and the
// sprites.
#pragma once

// 8 centres the image of an image window; every other value places it at
// the top left.
enum Alignment : int {
    eAlignTopLeft = 0,
    eAlignCenter = 8,
};

// What an image window paints behind its image.
enum EraseMode : int {
    eEraseBackground = 1,   // the background colour
    eEraseFace = 2,         // the system's face colour
    eEraseLowerLeft = 3,    // the image's lower-left pixel
};

// Which of the image window's two mapping colours.
enum Mapping : int {
    eMapping0 = 0,
    eMapping1 = 1,
};
