// Archives the tests and benchmarks make for themselves: zip archives written
// with minizip's zip writer, cabinets made by the gcab program, and a helper
// that rewrites bytes in place (for names the writers refuse to store, and
// damaged data). Programs that include this link minizip
// (tresk_use_archive_fixtures in CMake).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace tresk::testing {

// A DOS date and time: the date in the high 16 bits, the time in the low 16.
constexpr unsigned long DosDateTime(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<unsigned long>((year - 1980) << 9 | month << 5 | day) << 16 |
           static_cast<unsigned long>(hour << 11 | minute << 5 | second / 2);
}

// The default time of the tests' entries: 15 July 2021, 14:30:10.
inline constexpr unsigned long kJuly15 = DosDateTime(2021, 7, 15, 14, 30, 10);

struct ZipMember {
    ZipMember(std::string memberName, std::string memberContent, unsigned long memberDosDateTime = kJuly15,
              unsigned long memberFlags = 0, int memberMethod = Z_DEFLATED, unsigned long memberAttributes = 0,
              std::string memberComment = {}, bool storeWrongCrc = false)
        : name(std::move(memberName)),
          content(std::move(memberContent)),
          dosDateTime(memberDosDateTime),
          flags(memberFlags),
          method(memberMethod),
          externalAttributes(memberAttributes),
          comment(std::move(memberComment)),
          wrongCrc(storeWrongCrc) {}

    std::string name;
    std::string content;
    // Date in the high 16 bits, time in the low 16.
    unsigned long dosDateTime;
    // Bit 11: the name is UTF-8.
    unsigned long flags;
    int method;
    unsigned long externalAttributes;
    std::string comment;
    // Stores a wrong CRC-32 (the content is stored raw).
    bool wrongCrc;
};

inline void WriteZip(const std::filesystem::path& archive, const std::vector<ZipMember>& members, int level = 6) {
    std::filesystem::create_directories(archive.parent_path());
    zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip) std::abort();
    for (const ZipMember& member : members) {
        zip_fileinfo info{};
        info.dosDate = member.dosDateTime;
        info.external_fa = member.externalAttributes;
        const bool raw = member.wrongCrc;
        if (zipOpenNewFileInZip4_64(zip, member.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                    member.comment.empty() ? nullptr : member.comment.c_str(),
                                    raw ? 0 : member.method, level, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                    nullptr, 0, 20, member.flags, 0) != ZIP_OK ||
            zipWriteInFileInZip(zip, member.content.data(), static_cast<unsigned>(member.content.size())) != ZIP_OK) {
            std::abort();
        }
        const int closed = raw ? zipCloseFileInZipRaw64(zip, member.content.size(), 0x12345678)
                               : zipCloseFileInZip(zip);
        if (closed != ZIP_OK) std::abort();
    }
    if (zipClose(zip, nullptr) != ZIP_OK) std::abort();
}

// Runs a program with its arguments (found on PATH) in the current folder or
// in `folder`; its exit status.
inline int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder = {}) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A cabinet (MSZIP-compressed) of the files `members` below `folder`, each
// stored by its path relative to the folder ("sub\\x.dat" for "sub/x.dat").
inline void MakeCabinet(const std::filesystem::path& cabinet, const std::filesystem::path& folder,
                        const std::vector<std::string>& members) {
    std::filesystem::create_directories(cabinet.parent_path());
    std::vector<std::string> arguments{"gcab", "--create", "--zip", std::filesystem::absolute(cabinet).string()};
    arguments.insert(arguments.end(), members.begin(), members.end());
    if (RunProgram(arguments, folder) != 0) std::abort();
}

// A cabinet of the given files stored by their names alone.
inline void MakeFlatCabinet(const std::filesystem::path& cabinet, const std::vector<std::filesystem::path>& files) {
    std::filesystem::create_directories(cabinet.parent_path());
    std::vector<std::string> arguments{"gcab", "--create", "--zip", "--nopath", cabinet.string()};
    for (const std::filesystem::path& file : files) arguments.push_back(file.string());
    if (RunProgram(arguments) != 0) std::abort();
}

// Replaces every occurrence of `from` in the file by `to`, of the same length.
inline void ReplaceBytes(const std::filesystem::path& file, std::string_view from, std::string_view to) {
    if (from.size() != to.size()) std::abort();
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool found = false;
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        found = true;
    }
    if (!found) std::abort();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tresk::testing
