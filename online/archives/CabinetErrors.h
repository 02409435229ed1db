// The error codes of the cabinet extraction: those of the platform's cabinet
// decompression interface (0 to 11), which the cabinet reader maps
// libmspack's results to, and those of CCabDecompression itself (12 to 16).
// Internal to the library.
#pragma once

namespace tresk::archives {

enum CabinetError : int {
    kCabinetOk = 0,
    kCabinetNotFound = 1,
    kNotACabinet = 2,
    kUnknownCabinetVersion = 3,
    kCorruptCabinet = 4,
    kCabinetOutOfMemory = 5,
    kBadCompressionType = 6,
    kDecompressionFailed = 7,
    kTargetFileFailed = 8,
    kReserveMismatch = 9,
    kWrongCabinet = 10,
    kCabinetUserAbort = 11,
    kContextNotDestroyed = 12,
    kNotExactlyOneFile = 13,
    kNameNotInCabinet = 14,
    kFolderNotCreated = 15,
    kFolderNotRemoved = 16,
};

}  // namespace tresk::archives
