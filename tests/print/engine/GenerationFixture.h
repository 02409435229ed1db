// What the page generation tests share: mask records written as text, an
// engine whose page files go to a scratch folder, and generated pages read
// back as the objects they hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "support/ScratchFolder.h"

namespace tresk::testing {

// An OBJ record of an object of the type (0 text), Arial 10, black on
// white, 900 wide at left 0.
inline std::string Obj(const std::string& text, const std::string& variable = "STATIC", int height = 10, int top = 0,
                       int fitMode = 0, int autoSize = 0, int type = 0) {
    const std::string t = std::to_string(top);
    return "OBJ(" + std::to_string(type) + "," + text + ",Arial,10,0,0,900," + t + "," + t + "," + t + ",900," +
           std::to_string(height) + ",0,0," + std::to_string(fitMode) + "," + std::to_string(autoSize) +
           ",0,0,0,0,0," + variable + ",0,0,0,255,255,255,0,0,-1,-1,1,0)\r\n";
}

inline std::string Frame(const std::string& name, int height, int repeatHeader = 0, int splittable = 0,
                         const std::vector<std::string>& objects = {}) {
    std::string lines = "FRM(" + name + "," + std::to_string(height) + "," + std::to_string(repeatHeader) + "," +
                        std::to_string(splittable) + ")\r\n";
    for (const std::string& object : objects) lines += object;
    return lines;
}

// A mask for a page 1000 units wide and 1414 high (no output device).
inline std::string Mask(const std::string& pages) { return "VER(2.0)\r\nDOC(1000,0)\r\n" + pages + "PAG(%EOF,0)\r\n"; }

// One object of a generated page.
struct Placed {
    CString text;
    CString variable;
    int type;
    int top;
    int bottom;
    int rtfFirst;
    int rtfEnd;
};

class GenerationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR")) m_oldTmpdir = old;
        ::setenv("TMPDIR", m_scratch.Native().c_str(), 1);
    }
    void TearDown() override {
        CPrintEngine::CloseTempPageFile();
        m_engine.reset();
        CDynamicFont::FreeTempFonts();
        if (m_oldTmpdir.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", m_oldTmpdir.c_str(), 1);
        }
    }

    void UseMask(const std::string& mask) {
        m_scratch.Write("mask.prm", mask);
        ASSERT_EQ(m_engine->SetMaskFilePath(m_scratch.Path("mask.prm")), 1);
    }

    // A child of the tree with the variable "Name".
    static CDataTree* Child(CDataTree& parent, const wchar_t* name) {
        CDataTree* child = parent.AddChild();
        child->AddValue(L"Name", name);
        return child;
    }

    std::vector<Placed> Page(int index) {
        m_engine->SetCurPage(index);
        std::vector<Placed> objects;
        for (POSITION position = m_engine->m_page.objects.GetHeadPosition(); position;) {
            const PRINTOBJ* object = m_engine->m_page.objects.GetNext(position);
            objects.push_back(Placed{object->text, object->variable, object->type, object->rect.top, object->rect.bottom,
                                     object->rtfFirst, object->rtfEnd});
        }
        return objects;
    }

    // The tops of the page's objects whose variable is "Name", in order.
    std::vector<std::pair<CString, int>> Rows(int index) {
        std::vector<std::pair<CString, int>> rows;
        for (const Placed& object : Page(index)) {
            if (object.variable == L"Name") rows.emplace_back(object.text, object.top);
        }
        return rows;
    }

    // The height of a line of Arial 10, measured apart from the engine.
    static int ArialLineHeight() {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        DynamicFontInfo info;
        info.face = L"Arial";
        info.size = 10;
        info.charset = 1;
        info.height = 10;
        CFont* previous = dc.SelectObject(&CDynamicFont::getTempFont(info)->GetFont(&dc, 1));
        const int height = dc.GetTextExtent(CString(L"Wg")).cy;
        dc.SelectObject(previous);
        return height;
    }

    ScratchFolder m_scratch;
    std::string m_oldTmpdir;
    std::unique_ptr<CPrintEngine> m_engine{CPrintEngine::newInstance(nullptr)};
};

}  // namespace tresk::testing
