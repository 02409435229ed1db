// Pages as generation leaves them, for the tests of drawing, printing and
// text output: each page a page file of the engine holding the objects'
// OBJ records, in the private temporary folder of a scratch TMPDIR.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include <tresk/print/engine/PrintEngine.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tresk::testing {

// A text object of the face and size with no background.
inline std::unique_ptr<PRINTOBJ> TextObject(const wchar_t* text, CRect rect, int size = 10) {
    auto object = std::make_unique<PRINTOBJ>();
    object->text = text;
    object->face = L"Arial";
    object->size = size;
    object->backColor = RGB(255, 255, 255);
    object->rect = rect;
    return object;
}

class GeneratedPages {
public:
    GeneratedPages() : m_tmpdir("TMPDIR", m_scratch.Native().string()) {}

    // Writes a page file of the objects and counts the page.
    void Add(CPrintEngine& engine, std::initializer_list<PRINTOBJ*> objects) {
        ASSERT_TRUE(engine.OpenTempPageFile());
        for (PRINTOBJ* object : objects) {
            engine.WriteObjectRecord(CPrintEngine::GetTempPageFile(), *object, 0, 0);
        }
        CPrintEngine::CloseTempPageFile();
        ++engine.m_nPageCount;
    }

    ScratchFolder& Scratch() { return m_scratch; }

private:
    ScratchFolder m_scratch;
    ScopedEnvironment m_tmpdir;
};

}  // namespace tresk::testing
