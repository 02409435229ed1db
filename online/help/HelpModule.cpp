// Reading alias files.
#include <tresk/online/help/HelpModule.h>

#include <optional>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/online/help/HelpIndex.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/system/Files.h>

namespace {

// Reads an alias file into a map from help ids to topic paths inside the compiled help file of the
// same name. ReadAliasFile builds the prefix once with TopicPrefix and puts it before each usable
// line's file and anchor; FindTopic then looks the ids up.
constexpr const wchar_t* kAliasExtension = L".ali";
constexpr const wchar_t* kTopicInFile = L".chm::/html/";

// "/<name>.chm::/html/" of an alias file "<folder>/<name>.ali".
CString TopicPrefix(const CString& path) {
    CString name = path.Mid(path.ReverseFind(L'/') + 1);
    if (name.Find(kAliasExtension) < 0) {
        name += kTopicInFile;
    } else {
        // "/help/main.ali" gives "/main.chm::/html/", so file "a.htm" with anchor "top" becomes
        // "/main.chm::/html/a.htm#top".
        name.Replace(kAliasExtension, kTopicInFile);
    }
    return L"/" + name;
}

}  // namespace

int CHelpModule::ReadAliasFile(const CString& given) {
    CString path = given;
    path.Replace(L'\\', L'/');
    if (!tresk::files::Exists(path.View())) return 0;
    const int slash = path.ReverseFind(L'/');
    m_folder = slash < 0 ? CString() : path.Left(slash);
    m_aliasPath = path;
    if (m_aliasPath.Find(kAliasExtension) < 0) m_aliasPath += kAliasExtension;
    CStringList lines;
    if (!kovStrUtil::readStringlistFromFile(lines, path, 1252, false)) return 0;
    const CString prefix = TopicPrefix(path);
    for (POSITION position = lines.GetHeadPosition(); position;) {
        const std::optional<tresk::help::AliasLine> line = tresk::help::ParseAliasLine(lines.GetNext(position));
        if (!line) continue;
        // A later line with the same id replaces the earlier topic.
        m_topics[line->id] = prefix + line->file + L"#" + line->anchor;
        // The first usable line sets the main topic. Parsed ids start at 1, so 0 can mean that
        // none is set yet.
        if (m_mainTopicId == 0) m_mainTopicId = line->id;
    }
    m_loaded = true;
    return 1;
}

const CString* CHelpModule::FindTopic(UINT id) const {
    const auto found = m_topics.find(id);
    return found == m_topics.end() ? nullptr : &found->second;
}
