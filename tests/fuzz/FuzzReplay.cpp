// The main() of a harness in the ordinary build: feeds it each file of the folders given (and each file
// given), in name order, once, as libFuzzer replays a corpus. A harness that no longer reads its seeds
// without a fault crashes or aborts here.
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path &given)
{
    if (!std::filesystem::is_directory(given))
        return {given};
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(given)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    // The harnesses that read a file write it to the temporary folder: this run's own, removed at the end.
    const QTemporaryDir scratch;
    if (!scratch.isValid() || !qputenv("TMPDIR", QFile::encodeName(scratch.path())))
        return 2;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path &file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 2;
            }
            const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::printf("%s\n", file.c_str());
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
            ++count;
        }
    }
    std::printf("%d inputs read\n", count);
    // No input at all would pass without testing anything.
    return count > 0 ? 0 : 2;
}
