// Fuzz target for mask files and the OBJ records in them: every page of the
// mask is read into frames, whose levels must pair up and whose scale must be
// at least 1; the frames are written to a page file and read back, which
// must give one object of the same type for every object written (image
// objects without a path excepted). Malformed records may only raise the
// invalid-argument exception.
//
// Input: one byte of switches (1: the mask is scrambled, 2: a device gives
// the paper size), then the mask file's bytes.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/print/engine/PrintEngine.h>

#include "FuzzInput.h"
#include "ScratchFile.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "mask file fuzz: %s\n", what);
    std::abort();
}

constexpr int kMostPages = 32;

void CheckLevels(const CPrintEngine& engine) {
    const INT_PTR count = engine.m_aFrames.GetSize();
    for (INT_PTR i = 0; i < count / 2; ++i) {
        if (engine.m_aFrames[i].level != i || engine.m_aFrames[count - 1 - i].level != i) Fail("frame levels");
    }
    if (!(engine.m_dScale >= 1.0) || !std::isfinite(engine.m_dScale)) Fail("scale below 1");
}

// Writes the frames to a new page file and reads it back.
void CheckPageFile(CPrintEngine& engine) {
    std::vector<int> types;
    for (INT_PTR i = 0; i < engine.m_aFrames.GetSize(); ++i) {
        for (POSITION position = engine.m_aFrames[i].objects.GetHeadPosition(); position;) {
            const PRINTOBJ* object = engine.m_aFrames[i].objects.GetNext(position);
            if (object->type != PRINTOBJ_IMAGE || !object->text.IsEmpty()) types.push_back(object->type);
        }
    }
    if (!engine.OpenTempPageFile()) return;
    for (INT_PTR i = 0; i < engine.m_aFrames.GetSize(); ++i) {
        engine.WritePagePart(CPrintEngine::GetTempPageFile(), &engine.m_aFrames[i], 0, 10, 1, 0);
    }
    const int page = static_cast<int>(engine.m_aTempFiles.GetSize()) - 1;
    if (engine.ReadPageFromFile(page, nullptr) != 1) Fail("a page file written could not be read");
    if (engine.m_page.objects.GetCount() != static_cast<INT_PTR>(types.size())) Fail("objects lost on the page");
    std::size_t index = 0;
    for (POSITION position = engine.m_page.objects.GetHeadPosition(); position; ++index) {
        const PRINTOBJ* object = engine.m_page.objects.GetNext(position);
        if (object->type != types[index]) Fail("an object came back as another type");
        if (object->rtfStream != 0) Fail("a stream the engine never made");
    }
}

void RemovePageFiles(CPrintEngine& engine) {
    CPrintEngine::CloseTempPageFile();
    for (INT_PTR i = 0; i < engine.m_aTempFiles.GetSize(); ++i) {
        ::unlink(tresk::files::NativePath(engine.m_aTempFiles[i].View()).c_str());
    }
    engine.m_aTempFiles.RemoveAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tresk::fuzzing::ScratchFile scratch;
    tresk::fuzzing::FuzzInput input(data, size);
    const std::uint8_t switches = input.Byte();
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    engine->m_strMaskPath = scratch.Write(input.Rest());
    engine->m_bScrambled = switches & 1;
    engine->m_bTextOutput = 1;
    if (switches & 2) engine->m_sizePaper = CSize(2000, 3000);
    int start = 0;
    for (int pages = 0; pages < kMostPages; ++pages) {
        int next = 0;
        try {
            next = engine->ReadFormFile(start, nullptr);
        } catch (CInvalidArgException* exception) {
            exception->Delete();
            break;
        }
        CheckLevels(*engine);
        CheckPageFile(*engine);
        if (next <= start) break;
        start = next;
    }
    RemovePageFiles(*engine);
    CPrintEngine::ContainsPage(engine->m_strMaskPath, L"P");
    CPrintEngine::GetPrmFileTypeID(engine->m_strMaskPath);
    return 0;
}
