// The data-file scrambler: whole files or their first 100 bytes shifted by
// the scramble constant, and the descrambled working copy of a data file.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// Scrambles (Codieren) or descrambles (Decodieren) every byte of `source`
// into `target`, which is replaced even when it is read-only. 1 on success,
// 0 when a file cannot be read or written.
TRESK_API int Codieren(const wchar_t* source, const wchar_t* target);
TRESK_API int Decodieren(const wchar_t* source, const wchar_t* target);
// Scrambles when `scramble` is non-zero, else descrambles; a read-only
// target is not replaced.
TRESK_API int Codieren(int scramble, const wchar_t* source, const wchar_t* target);
// Copies `source` over `target` (replacing it even when it is read-only)
// with its first 100 bytes scrambled or descrambled.
TRESK_API int KurzCodieren(const wchar_t* source, const wchar_t* target);
TRESK_API int KurzDecodieren(const wchar_t* source, const wchar_t* target);

// Descrambles the data file of `path`'s folder and name with the extension
// `scrambledExtension` (the whole file when `whole` is non-zero, else its
// first 100 bytes) into `targetFolder` (the data file's folder when empty)
// under the same name with `targetExtension`, and returns the copy's path.
// `plainExtension` has no effect. A missing data file is reported in a
// message; then, and when descrambling fails, the result is empty.
TRESK_API CString getDeCodedFile(const CString& path, int whole, const CString& plainExtension,
                                 const CString& scrambledExtension, const CString& targetExtension,
                                 const CString& targetFolder);
