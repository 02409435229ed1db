// Page files: each generated page goes to a UTF-16 file of its own in the
// user's private temporary folder, made exclusively (never through a link
// or over an existing file), and is read back into the current page.
#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/TemporaryFolder.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/RecordFields.h>
#include <tresk/print/html/Saturated.h>
#include <tresk/print/images/WImage.h>

namespace {

// The one open page file of the process; only one engine generates at a time.
FILE* g_pageFile = nullptr;

// A name taken by another file moves on to the next tick value at once; a
// run of taken names this long means the folder is not ours to fill.
constexpr int kNameAttempts = 4096;

// The tick value after the last page file's name: pages made faster than
// the counter advances take the following names without trying the taken ones.
DWORD g_nextTick = 0;
bool g_named = false;

void WriteText(FILE* file, const CString& text) {
    std::string bytes;
    for (const char16_t unit : tresk::codepage::ToUtf16(text.View())) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

// The new file's stream, or null with errno set.
FILE* CreateExclusively(const CString& path) {
    const int descriptor = ::open(tresk::files::NativePath(path.View()).c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return nullptr;
    FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

bool IsAbsoluteImagePath(const CString& text) {
    return (text.GetLength() > 1 && (text[1] == L':' || text[1] == L'\\')) || (!text.IsEmpty() && text[0] == L'/');
}

}  // namespace

bool CPrintEngine::OpenTempPageFile() {
    CloseTempPageFile();
    const std::optional<std::wstring> folder = tresk::files::PrivateTemporaryFolder();
    if (!folder) return false;
    DWORD tick = GetTickCount();
    // Counted modulo 2^32 like the counter itself.
    if (g_named && static_cast<std::int32_t>(g_nextTick - tick) > 0) tick = g_nextTick;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++tick) {
        CString path;
        path.Format(L"%sKOV%08X.tmp", folder->c_str(), static_cast<unsigned int>(tick));
        FILE* file = CreateExclusively(path);
        if (!file) {
            if (errno == EEXIST) continue;
            return false;
        }
        g_pageFile = file;
        g_nextTick = tick + 1;
        g_named = true;
        m_aTempFiles.Add(path);
        CString header;
        header.Format(L"VER(%f)\r\nDOC(%d,%d)\r\n\r\nPAG(%d,%d)\r\n", 2.0, m_sizePaper.cx, m_bLandscape ? 1 : 0,
                      static_cast<int>(m_aTempFiles.GetSize()), m_nMode);
        std::fwrite("\xFF\xFE", 1, 2, file);
        WriteText(file, header);
        return true;
    }
    return false;
}

void CPrintEngine::CloseTempPageFile() {
    if (g_pageFile) std::fclose(g_pageFile);
    g_pageFile = nullptr;
}

FILE* CPrintEngine::GetTempPageFile() { return g_pageFile; }

void CPrintEngine::WritePagePart(FILE* file, CPagePart* frame, int dx, int dy, int pageNumber, int pageIndex) {
    if (!frame) return;
    UpdateSums(frame);
    if (m_pfnSectionNotify) m_pfnSectionNotify(pageNumber, pageIndex, frame);
    for (POSITION position = frame->objects.GetHeadPosition(); position;) {
        PRINTOBJ* object = frame->objects.GetNext(position);
        if (object->html && object->htmlRenderer) {
            CPagePart expanded;
            ExpandHtmlObject(&expanded, object, object->rect.bottom);
            WritePagePart(file, &expanded, dx, dy, pageNumber, pageIndex);
        } else {
            WriteObjectRecord(file, *object, dx, dy);
        }
    }
}

int CPrintEngine::ReadPageFromFile(int page, CTranslationModule*) {
    CloseTempPageFile();
    m_page.RemoveObjects();
    m_nPageNumber = tresk::html::Saturated(static_cast<long long>(page) + 1);
    if (page < 0 || page > m_aTempFiles.GetSize() - 1) return 0;
    CStringList lines;
    if (!kovStrUtil::readStringlistFromFile(lines, m_aTempFiles[page], 1252, false)) return 0;
    const int streams = static_cast<int>(m_lstRtfStreams.GetCount());
    CString tag;
    CStringArray fields;
    for (POSITION position = lines.GetHeadPosition(); position;) {
        CString line = lines.GetNext(position);
        line.Replace(L'\x80', L'\x20AC');
        if (!tresk::print::SplitRecordLine(line, tag, fields)) continue;
        if (tag == L"VER" && fields.GetSize() == 1) {
            if (tresk::print::RecordNumber(fields[0]) < 2.0) break;
        } else if (tag == L"DOC" && fields.GetSize() == 2) {
            m_page.width = tresk::print::RecordInteger(fields[0]);
            m_page.landscape = tresk::print::RecordInteger(fields[1]);
        } else if (tag == L"PAG" && fields.GetSize() == 2) {
            m_page.name = fields[0];
            m_page.mode = tresk::print::RecordInteger(fields[1]);
        } else if (tag == L"OBJ") {
            auto* object = new PRINTOBJ;
            try {
                ParseObjectRecord(*object, tag, fields, 1.0, nullptr);
            } catch (...) {
                delete object;
                throw;
            }
            // A stream this engine never made is drawn as the plain text.
            if (object->rtfStream < 0 || object->rtfStream > streams) object->rtfStream = 0;
            if (object->type == PRINTOBJ_IMAGE) {
                if (object->text.IsEmpty()) {
                    delete object;
                    continue;
                }
                const CString path = IsAbsoluteImagePath(object->text) ? object->text : m_strMaskFolder + object->text;
                if (!m_bTextOutput) LoadObjectImage(*object, path);
            }
            m_page.objects.AddTail(object);
        }
    }
    return 1;
}

void CPrintEngine::LoadObjectImage(PRINTOBJ& object, const CString& path) {
    delete object.image;
    object.image = nullptr;
    if (!tresk::files::Exists(path.View())) return;
    auto* image = new CWImage;
    image->m_strPath = path;
    object.image = image;
    image->LoadFromPath(path);
}
