// Memory of loading a settings file, against the file's size: for files of 1 to 16 MiB (the
// largest that is read) and one above the limit, each loaded in a fresh process as the clock
// does it (load, store a value, write back, free), prints the peak resident memory the load
// added and what stays resident once the object is freed, also per MiB of file. Two shapes of
// file: ordinary entries, and the shortest lines, which cost the most per byte.
// Figures only; nothing here passes or fails.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rtl/core/exceptions.h"
#include "platform/rtl/settings/ini_file.h"
#include "platform/rtl/settings/settings_file_io.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// "VmHWM" or "VmRSS" of this process, in KiB.
long StatusKib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    }
    return -1;
}

// A UTF-8 settings file of exactly `size` bytes: sections of forty entries, or lines "a=1".
std::string FileBytes(std::size_t size, bool shortest_lines)
{
    std::string bytes = "\xEF\xBB\xBF";
    bytes.reserve(size + 256);
    for (int section = 0; bytes.size() < size; ++section) {
        bytes += "[Section " + std::to_string(section) + "]\n";
        for (int entry = 0; entry < 40 && bytes.size() < size; ++entry) {
            bytes += shortest_lines ? std::string("a=1\n")
                                    : "Key" + std::to_string(entry) + "=value of entry " +
                                          std::to_string(section * 40 + entry) + "\n";
        }
    }
    bytes.resize(size, '\n');
    return bytes;
}

// The child: loads `path` once as the clock does and prints its figures on one line.
int LoadOnce(const char* path)
{
    const double mib = static_cast<double>(std::filesystem::file_size(path)) / kMiB;
    const long before = StatusKib("VmRSS");
    long load_peak = 0;
    std::string outcome = "loaded";
    try {
        rtl::TIniFile ini(rtl::FromUtf8(path));
        load_peak = StatusKib("VmHWM");
        ini.WriteInteger(u"Form", u"X", 10);
        ini.Free();
    } catch (const rtl::Exception& error) {
        outcome = "refused: " + std::string(error.ClassName());
    }
    const long peak = StatusKib("VmHWM");
    const long after = StatusKib("VmRSS");
    const auto added = [&](long kib) { return static_cast<double>(std::max(kib - before, 0L)) / 1024.0; };
    std::printf(
        "  %6.2f MiB  %-20s  load peak +%6.1f MiB (%4.1f/MiB)  with write-back +%6.1f MiB "
        "(%4.1f/MiB)  after free +%5.1f MiB\n",
        mib, outcome.c_str(), added(load_peak), added(load_peak) / mib, added(peak), added(peak) / mib,
        added(after));
    return 0;
}

void MeasureInFreshProcess(const std::string& self, const std::string& path)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl(self.c_str(), self.c_str(), "--load-once", path.c_str(), static_cast<char*>(nullptr));
        std::perror("execl");
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--load-once") == 0) return LoadOnce(argv[2]);

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::string directory = (std::filesystem::temp_directory_path() / "vorrel-ini-memory-XXXXXX").string();
    if (mkdtemp(directory.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = directory + "/Vorrel.ini";
    std::printf("limit: %zu bytes; resident memory added by one load, write-back and free\n",
                rtl::ini::kSettingsFileSizeLimit);
    for (const bool shortest_lines : {false, true}) {
        std::printf("%s:\n", shortest_lines ? "shortest lines (a=1)" : "ordinary entries");
        for (const std::size_t size : {kMiB, 4 * kMiB, 8 * kMiB, rtl::ini::kSettingsFileSizeLimit,
                                       rtl::ini::kSettingsFileSizeLimit + 1, 64 * kMiB}) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << FileBytes(size, shortest_lines);
            MeasureInFreshProcess(self, path);
        }
    }
    std::filesystem::remove_all(directory);
    return 0;
}
