// Stands in for the registry tool in the tests of the machine-wide fallback:
// appends its arguments, one a line, then the bytes and the permissions of
// the file its last argument names to the file TRESK_TEST_PROBE_OUTPUT.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const char* output = std::getenv("TRESK_TEST_PROBE_OUTPUT");
    if (!output || argc < 2) return 1;
    std::ofstream record(output, std::ios::binary | std::ios::app);
    for (int index = 1; index < argc; ++index) record << argv[index] << '\n';
    struct stat status;
    if (::lstat(argv[argc - 1], &status) == 0) {
        record << "mode " << std::oct << (status.st_mode & 07777) << std::dec << '\n';
        std::ifstream script(argv[argc - 1], std::ios::binary);
        record << std::string(std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>());
    }
    return 0;
}
