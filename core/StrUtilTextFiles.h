// The text-file functions of kovStrUtil: whole files read into a text, with
// the encoding taken from a byte-order mark, a code page or the bytes
// themselves; texts and lists of lines written in a chosen encoding;
// optionally the data-file scrambling on top.
#pragma once

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>

class kovStrUtilTextFiles {
public:
    virtual void preventInstances() = 0;

    // Reading. False only when the file cannot be read; the text or buffer is
    // then left as it was. A buffer is allocated with new[] and terminated.
    static bool readStringBufferFromFile(wchar_t*& buffer, const CString& path, unsigned int codePage,
                                         bool scrambled);
    static bool readStringBufferFromFile(CString& text, const CString& path, unsigned int codePage,
                                         bool scrambled);
    static bool readStringFromFileAuto(CString& text, const wchar_t* path, bool scrambled);
    // Empties `lines`, then adds the lines of the file.
    static bool readStringlistFromFile(CStringList& lines, const CString& path, unsigned int codePage,
                                       bool scrambled);
    // Appends the lines of the file to `lines`.
    static bool readStringlistFromFileAuto(CStringList& lines, const wchar_t* path, bool scrambled);
    // Whether the file starts with a byte-order mark and holds at least three bytes.
    static bool isUnicodeFile(const CString& path, bool scrambled);

    // Writing. A code page a writer does not accept leaves the file untouched.
    static bool writeStringBufferToFile(const CString& text, const CString& path, bool unicode,
                                        unsigned int codePage, bool scrambled);
    static bool writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage);
    static void writeStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage,
                                      bool scrambled);
    static bool appendStringlistToFile(CStringList& lines, const CString& path, unsigned int codePage);
};
